// The project file on disk: read whole or refused, written without ever
// losing the file that was there.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "project.h"

namespace tavrel::project {

// Files larger than this are no project (a thousand marks take about 1 MB).
inline constexpr std::uintmax_t kLargestFile = std::uintmax_t{16} * 1024 * 1024;

// Why a file could not be read or written: one line naming the file, where
// in it (for a damaged file) and what.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the project at `path`, which must be a regular file: a folder, a
// FIFO or a device is refused at once, never waited on. Throws
// ProjectFileError, and changes nothing, when it cannot be read or is no
// valid project.
Project LoadProject(const std::filesystem::path& path);

// Writes the project to `path` with WriteWholeFile: a regular file is
// replaced only by a complete new one with the old one's owner and mode, or
// left as it was; a symbolic link keeps pointing where it pointed. The
// window saves, so any other node in the file's place (a FIFO, which would
// make it wait for a reader, a device, a socket) is refused at once.
// Throws ProjectFileError with the reason.
void SaveProject(const Project& project, const std::filesystem::path& path);

}  // namespace tavrel::project
