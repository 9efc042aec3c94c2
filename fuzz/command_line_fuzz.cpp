// Fuzz target: both batch tools' command lines, read with their option
// tables. The input holds the arguments separated by NUL bytes.
//
// Checks: each reading ends with options or bad usage (UsageError), never
// anything else, and bad usage is told on one line of printable text
// whatever was typed; tavrel-report never takes two outputs at once, nor an
// output of its own with --pdf; tavrel-pdf always has a file name, never a
// title field longer than the title block takes, and never the same sheet
// twice; with --width-from-loads, a width found puts its net pressure's
// text into --pressure's place and lies on the table's 100 mm grid.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_inputs.h"
#include "input_options.h"
#include "pdf_command_line.h"
#include "report_command_line.h"
#include "shown_text.h"

namespace {

using namespace tavrel;
using namespace tavrel::cli;
using fuzz::Check;

template <typename Options>
void Parse(Options (*parse)(int, char**), std::vector<std::string> args,
           void (*check)(const Options&)) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    try {
        check(parse(static_cast<int>(args.size()), argv.data()));
    } catch (const UsageError& error) {
        Check(!error.message.empty());
        Check(EscapedForMessage(error.message) == error.message);
    }
}

void CheckLoads(const LoadsOptions& loads, const std::optional<LoadsDesign>& design,
                const std::map<InputBox, std::string>& texts) {
    if (!design) return;
    Check(loads.given);
    if (!design->width) return;
    Check(texts.at(InputBox::Pressure) == NetPressureText(*design));
    Check(*design->width >= 600 && *design->width <= 8500 &&
          static_cast<int>(*design->width) % 100 == 0);
}

void CheckReportOptions(const ReportOptions& options) {
    if (options.help || options.version || options.loads.soilHelp) return;
    CheckLoads(options.loads, options.loadsDesign, options.texts);
    Check(int(options.list) + int(options.checks) + int(options.sheetWidth.has_value()) <= 1);
    if (options.pdf)
        Check(!options.utf8 && !options.list && !options.checks && !options.sheetWidth &&
              !options.outputPath);
}

void CheckPdfOptions(const PdfOptions& options) {
    if (options.help || options.version || options.loads.soilHelp) return;
    CheckLoads(options.loads, options.loadsDesign, options.texts);
    Check(!options.document.at("--pdf").empty());
    for (const auto& [option, text] : options.document)
        if (option != "--pdf" && option != "--sheets")
            Check(CharacterCount(text) <= kLongestTitleField);
    if (options.sheets) {
        const std::set<double> unique(options.sheets->begin(), options.sheets->end());
        Check(unique.size() == options.sheets->size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = {"tool"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    Parse(ParseReportCommandLine, args, CheckReportOptions);
    Parse(ParsePdfCommandLine, args, CheckPdfOptions);
    return 0;
}
