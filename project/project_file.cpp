#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "whole_file.h"

namespace tavrel::project {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::string& what) {
    throw ProjectFileError(path.string() + ": " + what);
}

[[noreturn]] void FailWithErrno(const fs::path& path, const std::string& doing) {
    Fail(path, doing + ": " + std::strerror(errno));
}

[[noreturn]] void FailTooLarge(const fs::path& path) {
    Fail(path,
         "larger than " + std::to_string(kLargestFile / 1024 / 1024) + " MB, which no project is");
}

[[noreturn]] void FailNoFile(const fs::path& path, mode_t mode) {
    Fail(path, NodeName(mode) + ", not a regular file");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(m_fd); }
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

Project LoadProject(const fs::path& path) {
    // A FIFO would wait for a writer, a device might answer its opening:
    // only a regular file is opened at all, and what was opened is looked at
    // again, in case the path changed in between. O_NONBLOCK keeps even that
    // opening from waiting.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) FailWithErrno(path, "cannot open");
    if (!S_ISREG(status.st_mode)) FailNoFile(path, status.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) FailWithErrno(path, "cannot open");
    const Descriptor file(fd);
    if (::fstat(file.Fd(), &status) != 0) FailWithErrno(path, "cannot read");
    if (!S_ISREG(status.st_mode)) FailNoFile(path, status.st_mode);
    if (std::uintmax_t(status.st_size) > kLargestFile) FailTooLarge(path);

    std::string text;
    text.reserve(std::size_t(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailWithErrno(path, "cannot read");
        if (got == 0) break;
        text.append(buffer, std::size_t(got));
        // It may have grown since fstat.
        if (text.size() > kLargestFile) FailTooLarge(path);
    }
    try {
        return ProjectFromText(text);
    } catch (const ProjectError& damaged) {
        Fail(path, damaged.what());
    }
}

void SaveProject(const Project& project, const fs::path& path) {
    try {
        // The window saves, and must not wait on a FIFO put in the file's place.
        WriteWholeFile(path, ProjectText(project), {"project", StreamTargets::Refuse});
    } catch (const FileWriteError& failed) {
        throw ProjectFileError(failed.what());
    }
}

}  // namespace tavrel::project
