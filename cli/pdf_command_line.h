// tavrel-pdf's command line: its options, read into PdfOptions.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "current_design_options.h"
#include "input_boxes.h"
#include "loads_options.h"

namespace tavrel::cli {

struct PdfOptions {
    std::map<InputBox, std::string> texts = InitialTexts();
    std::map<std::string_view, std::string> document;  // by option name
    std::optional<std::vector<double>> sheets;         // none: every row
    CheckSettings checks;
    // --current-design: the chapter, and the section on each sheet.
    CurrentDesignOptions currentDesign;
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
PdfOptions ParsePdfCommandLine(int argc, char** argv);

}  // namespace tavrel::cli
