#include "project_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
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
    try {
        // The window saves, and must not wait on a FIFO put in the file's place.
        WriteWholeFile(path, ProjectText(project), {"project", StreamTargets::Refuse});
    } catch (const FileWriteError& failed) {
        throw ProjectFileError(failed.what());
    }
}

}  // namespace tavrel::project
