#include "report_command_line.h"

#include <string_view>

#include "document_options.h"
#include "input_options.h"
#include "project_options.h"

namespace tavrel::cli {

// The output options of this program alone.
namespace {

bool IsReportOnlyOption(std::string_view arg) {
    return arg == "-o" || arg == "--utf8" || arg == "--list" || arg == "--checks" ||
           arg == "--sheet" || arg == "--exact" || arg == kScheduleOption || arg == kDxfOption ||
           arg == kXlsxOption;
}

// What --dxf and --xlsx do not go with: they write their own file, in their
// own format, of a table or a drawing the other options choose.
void CheckExportOptions(const ReportOptions& options) {
    if (options.dxfPath && options.xlsxPath) throw UsageError{"choose one of '--dxf' and '--xlsx'"};
    const std::string exportOption(options.dxfPath ? kDxfOption : kXlsxOption);
    const auto refuse = [&](bool given, std::string_view option) {
        if (given)
            throw UsageError{"option '" + std::string(option) + "' does not go with '" +
                             exportOption + "'"};
    };
    refuse(options.outputPath.has_value(), "-o");
    refuse(options.utf8, "--utf8");
    refuse(options.list, "--list");
    refuse(options.exact, "--exact");
    if (options.xlsxPath) refuse(options.sheetWidth.has_value(), "--sheet");
    if (options.dxfPath) {
        refuse(options.checks, "--checks");
        // Today's design is drawn for one width: the sheet's, or the mark's.
        if (options.currentDesign.wanted && options.projectFile && !options.markName &&
            !options.schedule)
            throw UsageError{"'--current-design' with '--project FILE --dxf' needs --mark NAME"};
        if (!options.projectFile && !options.sheetWidth)
            throw UsageError{"--dxf needs --sheet WIDTH or --project FILE"};
        if (options.projectFile && !options.markName)
            refuse(options.sheetWidth.has_value(), "--sheet");
    }
}

}  // namespace

ReportOptions ParseReportCommandLine(int argc, char** argv) {
    ReportOptions options;
    std::string_view documentOption;
    std::string_view reportOption;  // the first that tavrel-pdf would not know
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (AsksAboutProgram(arg, options)) return options;
        if (reportOption.empty() && IsReportOnlyOption(arg)) reportOption = arg;
        if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--checks") {
            options.checks = true;
        } else if (arg == "--exact") {
            options.exact = true;
        } else if (arg == kScheduleOption) {
            options.schedule = true;
        } else if (ReadCurrentDesignOption(arg, argc, argv, i, options.currentDesign)) {
            continue;
        } else if (ReadCheckOption(arg, argc, argv, i, options.checkSettings)) {
            options.checkOptionGiven = true;
            continue;
        } else if (arg == "-o") {
            options.outputPath = OptionValue(arg, argc, argv, i);
        } else if (arg == kDxfOption) {
            options.dxfPath = OptionValue(arg, argc, argv, i);
        } else if (arg == kXlsxOption) {
            options.xlsxPath = OptionValue(arg, argc, argv, i);
        } else if (arg == "--sheet") {
            options.sheetWidth = WidthOption(arg, OptionValue(arg, argc, argv, i));
        } else if (ReadLoadsOption(arg, argc, argv, i, options.loads)) {
            continue;
        } else {
            const std::string_view name = arg.substr(0, arg.find('='));
            const InputBoxInfo* input = InputOptionNamed(name);
            if (DocumentOptionNamed(name)) {
                // Read past its value only; tavrel-pdf reads the options.
                const std::string value = OptionValue(arg, argc, argv, i);
                options.pdf = options.pdf || name == kPdfOption;
                if (name == kProjectOption && NamesProjectFile(value)) {
                    options.projectFile = value;
                } else if (name == kMarkOption) {
                    options.markName = value;
                } else {
                    documentOption = name;
                }
                continue;
            }
            if (!input || !arg.starts_with("--")) throw UnknownArgument(arg);
            options.texts[input->box] = OptionValue(arg, argc, argv, i);
            options.inputOption = input->option;
            options.loads.pressureGiven |= input->box == InputBox::Pressure;
        }
    }
    CheckLoadsUsage(options.loads, options.projectFile.has_value());
    if (options.loads.soilHelp) return options;
    if (options.markName && !options.projectFile && !options.pdf) documentOption = kMarkOption;
    if (options.projectFile && !options.pdf) {
        if (!options.inputOption.empty())
            throw UsageError{"--project FILE gives the inputs; leave out '" +
                             std::string(options.inputOption) + "'"};
        // Every mark's section needs neither.
        const bool allSections = options.dxfPath && !options.schedule && !options.markName;
        if (options.schedule == options.markName.has_value() && !allSections)
            throw UsageError{"--project FILE needs one of '--schedule' and '--mark NAME'"};
        if (options.schedule && (options.list || options.checks || options.sheetWidth))
            throw UsageError{"choose one of '--schedule', '--list', '--checks' and '--sheet'"};
    } else if (options.schedule) {
        throw UsageError{"--schedule needs --project FILE"};
    }
    if ((options.dxfPath || options.xlsxPath) && !options.pdf) CheckExportOptions(options);
    if (options.exact && !options.sheetWidth) throw UsageError{"'--exact' goes with '--sheet'"};
    if (int(options.list) + int(options.checks) + int(options.sheetWidth.has_value()) > 1)
        throw UsageError{"choose one of '--list', '--checks' and '--sheet'"};
    if (options.currentDesign.wanted && (options.list || options.checks || options.schedule))
        throw UsageError{
            "'--current-design' writes its overview, or with '--sheet' its section; "
            "leave out '--list', '--checks' and '--schedule'"};
    FinishCurrentDesignOptions(options.currentDesign, options.checkSettings);
    if (options.checks && options.checkSettings.rules == RuleSet::None)
        throw UsageError{"--checks with --rules none has nothing to check"};
    if (!documentOption.empty() && !options.pdf)
        throw UsageError{"option '" + std::string(documentOption) + "' needs --pdf FILE"};
    // Told here, in this program's words, not as tavrel-pdf's unknown option.
    if (options.pdf && !reportOption.empty())
        throw UsageError{"option '" + std::string(reportOption) +
                         "' is not for --pdf: the document is written by tavrel-pdf"};
    // tavrel-pdf reads the loads for itself.
    if (!options.pdf) options.loadsDesign = ApplyLoads(options.loads, options.texts);
    return options;
}

}  // namespace tavrel::cli
