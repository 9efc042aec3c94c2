// tavrel-report's command line: its options, read into ReportOptions.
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

inline constexpr std::string_view kDxfOption = "--dxf";
inline constexpr std::string_view kXlsxOption = "--xlsx";

struct ReportOptions {
    std::map<InputBox, std::string> texts = InitialTexts();
    std::optional<std::string> outputPath;
    bool utf8 = false;
    bool list = false;
    bool checks = false;
    CheckSettings checkSettings;
    // A design's option: its overview, or with --sheet its section.
    DesignChoices designs = ChoicesOf(RegisteredDesigns());
    std::optional<double> sheetWidth;
    bool exact = false;  // the sheet with every digit
    bool help = false;
    bool version = false;
    bool pdf = false;
    std::optional<std::string> projectFile;
    std::optional<std::string> markName;  // with projectFile
    bool schedule = false;
    // The files for CAD and spreadsheets, each in place of the text output.
    std::optional<std::string> dxfPath;
    std::optional<std::string> xlsxPath;
    bool checkOptionGiven = false;
    std::string_view inputOption;  // one input option given, for the project's message
    LoadsOptions loads;
    // With --width-from-loads: the width and net pressure, already in `texts`.
    std::optional<LoadsDesign> loadsDesign;
};

// Throws UsageError for bad usage. With --pdf, only the document's options
// are read past (tavrel-pdf reads them); a report-only option is bad usage.
// The designs' options are those of `designs`.
ReportOptions ParseReportCommandLine(int argc, char** argv, const DesignRegistry& designs);
ReportOptions ParseReportCommandLine(int argc, char** argv);

// The options of tavrel-report: its own, the checks' and the designs'.
std::vector<CommandOption<ReportOptions>> ReportOptionTable(const DesignRegistry& designs);

// What --help writes, from the same tables.
std::string ReportHelp(const DesignRegistry& designs);
std::string ReportHelp();

}  // namespace tavrel::cli
