#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavrel {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailWithErrno(const fs::path& path, const std::string& doing) {
    throw FileWriteError(path, doing, std::strerror(errno));
}

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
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
    throw FileWriteError(path, "", "too many symbolic links");
}

}  // namespace

FileWriteError::FileWriteError(const fs::path& path, const std::string& what, std::string reason)
    : std::runtime_error(path.string() + ": " + (what.empty() ? reason : what + ": " + reason)),
      m_path(path.string()),
      m_reason(std::move(reason)) {}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
    const fs::path target = FinalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode))) {
        // Nothing to replace: a device or a pipe takes the bytes as they come.
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) FailWithErrno(path, "cannot open");
        WriteAll(fd, bytes, path);
        if (::close(fd) != 0) FailWithErrno(path, "cannot write");
        return;
    }
    if (exists && S_ISDIR(old.st_mode)) throw FileWriteError(path, "", "is a folder");

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) FailWithErrno(path, "cannot create a new file beside it");
    try {
        WriteAll(fd, bytes, path);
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

}  // namespace tavrel
