// A file written whole or not at all, without Qt: the project file, and the
// DXF and XLSX exports, which the batch tool writes as well as the window.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrel {

// Why a file could not be written: "FILE: what: the system's reason" as
// what(), and the system's reason alone for a message that names the file
// itself.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& path, const std::string& what, std::string reason);
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// Writes `bytes` to `path`. A regular file is replaced only by a complete
// new one: the bytes go to a new file in the same folder, which then takes
// the old one's place, so a full disk or a read-only folder leaves the old
// file as it was. A symbolic link keeps pointing where it pointed (its
// target is replaced); a character device or a FIFO is written in place.
// Throws FileWriteError.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavrel
