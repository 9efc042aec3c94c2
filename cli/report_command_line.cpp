#include "report_command_line.h"

#include <string_view>

#include "document_options.h"
#include "input_options.h"

namespace tavrel::cli {

// The output options of this program alone.
namespace {

bool IsReportOnlyOption(std::string_view arg) {
    return arg == "-o" || arg == "--utf8" || arg == "--list" || arg == "--checks" ||
           arg == "--sheet" || arg == "--exact";
}

}  // namespace

ReportOptions ParseReportCommandLine(int argc, char** argv) {
    ReportOptions options;
    std::string_view documentOption;
    std::string_view reportOption;  // the first that tavrel-pdf would not know
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--version") {
            options.version = true;
            return options;
        }
        if (reportOption.empty() && IsReportOnlyOption(arg)) reportOption = arg;
        if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--checks") {
            options.checks = true;
        } else if (arg == "--exact") {
            options.exact = true;
        } else if (ReadCheckOption(arg, argc, argv, i, options.checkSettings)) {
            continue;
        } else if (arg == "-o") {
            options.outputPath = OptionValue(arg, argc, argv, i);
        } else if (arg == "--sheet") {
            options.sheetWidth = WidthOption(arg, OptionValue(arg, argc, argv, i));
        } else {
            const std::string_view name = arg.substr(0, arg.find('='));
            const InputBoxInfo* input = InputOptionNamed(name);
            if (DocumentOptionNamed(name)) {
                // Read past its value only; tavrel-pdf reads the options.
                OptionValue(arg, argc, argv, i);
                options.pdf = options.pdf || name == kPdfOption;
                documentOption = name;
                continue;
            }
            if (!input || !arg.starts_with("--")) throw UnknownArgument(arg);
            options.texts[input->box] = OptionValue(arg, argc, argv, i);
        }
    }
    if (options.exact && !options.sheetWidth) throw UsageError{"'--exact' goes with '--sheet'"};
    if (int(options.list) + int(options.checks) + int(options.sheetWidth.has_value()) > 1)
        throw UsageError{"choose one of '--list', '--checks' and '--sheet'"};
    if (options.checks && options.checkSettings.rules == RuleSet::None)
        throw UsageError{"--checks with --rules none has nothing to check"};
    if (!documentOption.empty() && !options.pdf)
        throw UsageError{"option '" + std::string(documentOption) + "' needs --pdf FILE"};
    // Told here, in this program's words, not as tavrel-pdf's unknown option.
    if (options.pdf && !reportOption.empty())
        throw UsageError{"option '" + std::string(reportOption) +
                         "' is not for --pdf: the document is written by tavrel-pdf"};
    return options;
}

}  // namespace tavrel::cli
