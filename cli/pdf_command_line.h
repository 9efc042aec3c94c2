// tavrel-pdf's command line: its options, read into PdfOptions.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "design_options.h"
#include "input_boxes.h"
#include "loads_options.h"

namespace tavrel::cli {

struct PdfOptions {
    std::map<InputBox, std::string> texts = InitialTexts();
    std::map<std::string_view, std::string> document;  // by option name
    std::optional<std::vector<double>> sheets;         // none: every row
    CheckSettings checks;
    // Each design's option: its chapter, and its section on each sheet.
    DesignChoices designs = ChoicesOf(RegisteredDesigns());
    bool help = false;
    bool version = false;
    std::optional<std::string> projectFile;
    std::string_view inputOption;  // one input option given, for the project's message
    LoadsOptions loads;
    // With --width-from-loads: the width and net pressure, already in `texts`.
    std::optional<LoadsDesign> loadsDesign;
};

// Throws UsageError for bad usage: no --pdf or an empty one, a title
// field longer than kLongestTitleField characters, a --sheets width that
// is no number. A width asked for again is dropped.
// The designs' options are those of `designs`.
PdfOptions ParsePdfCommandLine(int argc, char** argv, const DesignRegistry& designs);
PdfOptions ParsePdfCommandLine(int argc, char** argv);

// The options of tavrel-pdf beside the inputs, the loads and the document's
// (which have tables of their own): the checks' and the designs'.
std::vector<CommandOption<PdfOptions>> PdfOptionTable(const DesignRegistry& designs);

// What --help writes.
std::string PdfHelp(const DesignRegistry& designs);
std::string PdfHelp();

}  // namespace tavrel::cli
