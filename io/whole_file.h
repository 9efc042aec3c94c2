// A file written whole or not at all, without Qt: the project file, the
// PDF, the DXF and XLSX exports and the window's settings, from the batch
// tools as from the window.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrel {

// Why a file could not be written: "FILE: what: the system's reason" as
// what(), and the reason alone for a message that names the file itself.
// The reason is a whole clause ("the folder /x is not writable; ...",
// "is a FIFO, ...", "No space left on device").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& path, const std::string& what, std::string reason);
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// What a character device or a FIFO in the target's place gets. A program
// that must not wait (the window) refuses them: opening a FIFO waits for a
// reader. The batch tools write into them in place, as a shell's
// redirection would (--pdf /dev/stdout, a named pipe).
enum class StreamTargets { Refuse, WriteInPlace };

struct WholeFileOptions {
    // How the messages call it: "the PDF is written beside the file".
    std::string kind = "new file";
    StreamTargets streams = StreamTargets::Refuse;
};

// What a node that is not a regular file is called when a read or a write
// refuses it: "a FIFO", "a block device", "a folder".
std::string NodeName(mode_t mode);

// Writes `bytes` to `path`. A regular file is replaced only by a complete
// new one: the bytes go to a new file in the same folder, which then takes
// the old one's place, so a full disk or a read-only folder leaves the old
// file as it was; so does a file that this user may not write. The new
// file keeps the old one's owner, group and mode
// (setgid and setuid included); where the system lets this user keep
// neither owner nor group (someone else's file in a shared folder), it is
// the user's, and its mode loses setuid and setgid. A symbolic link keeps
// pointing where it pointed (its target is replaced). A block device, a
// socket and a folder are refused; a character device or a FIFO as
// `options.streams` says. Each check is made without opening the target,
// so none of them waits. A signal that ends the program halfway leaves no
// new file behind (TemporaryPath). Throws FileWriteError.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes,
                    const WholeFileOptions& options = {});

}  // namespace tavrel
