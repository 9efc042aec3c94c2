#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "temporary_paths.h"

namespace tavrel {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::string& reason) {
    throw FileWriteError(path, "", reason);
}

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail(path, std::strerror(written < 0 ? errno : ENOSPC));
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

[[noreturn]] void RefuseNode(const fs::path& path, mode_t mode) {
    Fail(path, "is " + NodeName(mode) + ", not a regular file; it is left as it was");
}

// A device or a pipe takes the bytes as they come: nothing to replace.
void WriteInPlace(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail(path, std::strerror(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
        ::close(fd);
        Fail(path, "was replaced by another file while it was being opened");
    }
    try {
        WriteAll(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail(path, std::strerror(errno));
}

// Why no new file could be made in `folder`, worded alike for every kind
// of file: a folder that takes no new file keeps even a writable file from
// being replaced whole.
std::string NoNewFileReason(const fs::path& folder, const fs::path& target, bool exists,
                            const std::string& kind, int error) {
    std::string reason = "the folder " + folder.string();
    if (error == EACCES || error == EPERM)
        reason += " is not writable";
    else if (error == EROFS)
        reason += " is on a read-only file system";
    else
        reason += " takes no new file (" + std::string(std::strerror(error)) + ")";
    if (exists && ::access(target.c_str(), W_OK) == 0)
        reason += "; the " + kind +
                  " is written beside the file and renamed over it, so a writable file alone is "
                  "not enough";
    return reason;
}

// Gives the new file the old one's owner, group and mode. Who may not give
// a file away keeps it, with the old group if they are in it; setuid and
// setgid then go, as they would name someone else's rights.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    mode_t mode = old.st_mode & 07777;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        mode &= ~mode_t(S_ISUID);
        if (::fchown(fd, uid_t(-1), old.st_gid) != 0) mode &= ~mode_t(S_ISGID);
    }
    // After the owner: a change of owner drops setuid and setgid.
    ::fchmod(fd, mode);
}

}  // namespace

std::string NodeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

FileWriteError::FileWriteError(const fs::path& path, const std::string& what, std::string reason)
    : std::runtime_error(path.string() + ": " + (what.empty() ? reason : what + ": " + reason)),
      m_path(path.string()),
      m_reason(std::move(reason)) {}

void WriteWholeFile(const fs::path& path, std::string_view bytes, const WholeFileOptions& options) {
    // stat, not open: opening a FIFO waits for a reader.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) Fail(path, "is a folder");
    if (exists && !S_ISREG(old.st_mode)) {
        const bool stream = S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode);
        if (!stream || options.streams == StreamTargets::Refuse) RefuseNode(path, old.st_mode);
        // The path as given: /dev/stdout leads through /proc to a pipe that
        // has no name to follow.
        WriteInPlace(path, bytes);
        return;
    }

    const fs::path target = FinalTarget(path);
    // A file its owner made read-only stays as it is, although the folder
    // would let a new one take its place.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        Fail(path, std::strerror(errno));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::optional<TemporaryPath> registered;
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        // Built by appending: g++ 12 warns wrongly of an overlap in "." + name.
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += RandomSuffix();
        temporary = (folder / name).string();
        registered.reset();
        registered.emplace(temporary, TemporaryPath::Kind::File);
        // A new file gets the usual permissions from the umask; a file that
        // replaces another is private until it has the old one's.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    exists ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || tries == 100))
            Fail(path, NoNewFileReason(folder, target, exists, options.kind, errno));
    }
    try {
        WriteAll(fd, bytes, path);
        if (exists) KeepOwnerAndMode(fd, old);
        ReachWriteStage(WriteStage::TemporaryFileWritten);
        if (::fsync(fd) != 0) Fail(path, std::strerror(errno));
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) Fail(path, std::strerror(errno));
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            Fail(path, std::string("cannot be replaced: ") + std::strerror(errno));
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace tavrel
