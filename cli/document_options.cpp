#include "document_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "input_options.h"
#include "shown_text.h"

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
    // Without our own folder (no /proc mounted) the name alone would be
    // looked up relative to the current folder, where anyone may have left
    // a program called tavrel-pdf.
    if (error || !self.is_absolute()) {
        std::fprintf(stderr, "tavrel-report: cannot find tavrel-pdf: /proc/self/exe: %s\n",
                     (error ? error : std::make_error_code(std::errc::no_such_file_or_directory))
                         .message()
                         .c_str());
        return 1;
    }
    const std::string tool = (self.parent_path() / "tavrel-pdf").string();
    argv[0] = const_cast<char*>(tool.c_str());
    execv(tool.c_str(), argv);
    std::fprintf(stderr, "tavrel-report: cannot start %s: %s\n", EscapedForMessage(tool).c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace tavrel::cli
