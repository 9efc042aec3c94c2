#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tavrel::project {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::string& what) {
    throw ProjectFileError(path.string() + ": " + what);
}

[[noreturn]] void FailWithErrno(const fs::path& path, const std::string& doing) {
    Fail(path, doing + ": " + std::strerror(errno));
}

void WriteAll(int fd, const std::string& text, const fs::path& path) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = error;
            FailWithErrno(path, "cannot write");
        }
        done += std::size_t(written);
    }
}

// Follows symbolic links to the file they name, so that replacing it leaves
// the links as they were.
fs::path FinalTarget(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    Fail(path, "too many symbolic links");
}

}  // namespace

Project LoadProject(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) FailWithErrno(path, "cannot open");
    std::error_code error;
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) > kLargestFile)
        Fail(path, "larger than " + std::to_string(kLargestFile / 1024 / 1024) +
                       " MB, which no project is");
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        if (text.size() > kLargestFile)
            Fail(path, "larger than " + std::to_string(kLargestFile / 1024 / 1024) +
                           " MB, which no project is");
    }
    if (in.bad()) FailWithErrno(path, "cannot read");
    try {
        return ProjectFromText(text);
    } catch (const ProjectError& damaged) {
        Fail(path, damaged.what());
    }
}

void SaveProject(const Project& project, const fs::path& path) {
    const std::string text = ProjectText(project);
    const fs::path target = FinalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode))) {
        // Nothing to replace: a device or a pipe takes the text as it comes.
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) FailWithErrno(path, "cannot open");
        WriteAll(fd, text, path);
        if (::close(fd) != 0) FailWithErrno(path, "cannot write");
        return;
    }
    if (exists && S_ISDIR(old.st_mode)) Fail(path, "is a folder");

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) FailWithErrno(path, "cannot create a new file beside it");
    try {
        WriteAll(fd, text, path);
        // The old file's permissions carry over; a new one gets the usual
        // ones (mkstemp makes it private).
        const mode_t mode = exists ? (old.st_mode & 07777) : mode_t(0666 & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
        ::fchmod(fd, mode);
        if (::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            FailWithErrno(path, "cannot write");
        }
        if (::close(fd) != 0) FailWithErrno(path, "cannot write");
        if (::rename(temporary.c_str(), target.c_str()) != 0) FailWithErrno(path, "cannot replace");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace tavrel::project
