#include "document_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "input_options.h"

namespace tavrel::cli {

const DocumentOption* DocumentOptionNamed(std::string_view name) {
    return OptionNamed(kDocumentOptions, name);
}

std::string DocumentOptionsHelp() {
    std::string help;
    for (const DocumentOption& option : kDocumentOptions)
        help += HelpColumn(option.option, option.argument) + std::string(option.help) + "\n";
    return help;
}

int HandOverToPdfTool(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string tool = (self.parent_path() / "tavrel-pdf").string();
    argv[0] = const_cast<char*>(tool.c_str());
    execv(tool.c_str(), argv);
    std::fprintf(stderr, "tavrel-report: cannot start %s: %s\n", tool.c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace tavrel::cli
