#include "scratch_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "whole_file.h"

namespace tavrel::exports {

std::string BytesWrittenBy(const std::filesystem::path& target,
                           const std::function<std::string(const std::string& file)>& write) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string folder = (base / "tavrel-export.XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        throw FileWriteError(target, "cannot write", std::strerror(errno));
    struct Removed {
        std::string folder;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removed{folder};

    const std::string file = (fs::path(folder) / "export").string();
    const std::string failure = write(file);
    if (!failure.empty()) throw FileWriteError(target, "cannot write", failure);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        throw FileWriteError(target, "cannot write", "the scratch file could not be read back");
    return bytes;
}

}  // namespace tavrel::exports
