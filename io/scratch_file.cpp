#include "scratch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "temporary_paths.h"
#include "whole_file.h"

namespace tavrel {

namespace {

namespace fs = std::filesystem;

// libxlsxwriter prints "[ERROR][file.c:123]: ..." on standard error before
// it returns its error code; the program's own message is the one to see.
class StandardErrorSilenced {
public:
    StandardErrorSilenced() {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_saved >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
        ::close(null);
    }
    ~StandardErrorSilenced() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int m_saved = -1;
};

// " (its file system is full)" when it is, the likely cause of a library's
// write stopping short.
std::string FullNote(const std::string& folder) {
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) != 0) return "";
    // A file system without a count of inodes (btrfs) says 0 of 0 free.
    if (space.f_bavail == 0 || (space.f_files > 0 && space.f_favail == 0))
        return " (its file system is full)";
    return "";
}

}  // namespace

std::string BytesWrittenBy(const fs::path& target,
                           const std::function<std::string(const std::string& file)>& write) {
    // $TMPDIR as given, so that a failure names the folder the user chose.
    const char* tmpdir = std::getenv("TMPDIR");
    const fs::path base = tmpdir && *tmpdir ? fs::path(tmpdir) : fs::path("/tmp");
    std::string folder;
    std::string file;
    std::optional<TemporaryPath> folderRegistered;
    std::optional<TemporaryPath> fileRegistered;
    for (int tries = 0;; ++tries) {
        folder = (base / ("tavrel-export." + RandomSuffix())).string();
        file = (fs::path(folder) / "export").string();
        // Registered before they exist, so that no signal finds them unknown.
        fileRegistered.reset();
        folderRegistered.reset();
        folderRegistered.emplace(folder, TemporaryPath::Kind::Folder);
        fileRegistered.emplace(file, TemporaryPath::Kind::File);
        if (::mkdir(folder.c_str(), 0700) == 0) break;
        if (errno != EEXIST || tries == 100)
            throw FileWriteError(target, "",
                                 "no scratch folder can be made in " + base.string() + " (" +
                                     std::strerror(errno) + ")");
    }
    struct Removed {
        std::string folder;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removed{folder};
    const auto fail = [&](const std::string& reason) {
        throw FileWriteError(target, "",
                             reason + " in the scratch folder " + folder + FullNote(folder));
    };

    std::string failure;
    {
        const StandardErrorSilenced silenced;
        failure = write(file);
    }
    if (!failure.empty()) fail(failure);
    ReachWriteStage(WriteStage::ScratchFileWritten);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) fail("the file could not be read back");
    return bytes;
}

}  // namespace tavrel
