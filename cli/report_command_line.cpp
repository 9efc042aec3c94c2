#include "report_command_line.h"

#include <string_view>

#include "document_options.h"
#include "input_options.h"
#include "loads_options.h"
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
        // A design's section is drawn for one width: the sheet's, or the mark's.
        const DesignChoice* design = options.designs.FirstWanted();
        if (design && options.projectFile && !options.markName && !options.schedule)
            throw UsageError{"'" + std::string(design->design->option) +
                             "' with '--project FILE --dxf' needs --mark NAME"};
        if (!options.projectFile && !options.sheetWidth)
            throw UsageError{"--dxf needs --sheet WIDTH or --project FILE"};
        if (options.projectFile && !options.markName)
            refuse(options.sheetWidth.has_value(), "--sheet");
    }
}

using Row = CommandOption<ReportOptions>;

// A switch that sets one flag.
Row Switch(std::string_view option, std::string help, bool ReportOptions::*flag,
           HelpPart part = HelpPart::Output) {
    return {option, "", std::move(help), part,
            [flag](ReportOptions& options, const std::string&) { options.*flag = true; }};
}

// A file name that one of the outputs is written to.
Row Path(std::string_view option, std::string help,
         std::optional<std::string> ReportOptions::*path) {
    return {option, "FILE", std::move(help), HelpPart::Output,
            [path](ReportOptions& options, const std::string& value) { options.*path = value; }};
}

}  // namespace

std::vector<Row> ReportOptionTable(const DesignRegistry& designs) {
    std::vector<Row> table = {
        Path("-o",
             "write to FILE instead, created or emptied once the\n"
             "pressure, wall and cover are read; a file error leaves\n"
             "it ending on a whole line",
             &ReportOptions::outputPath),
        Switch("--utf8",
               "write the report in UTF-8 instead of code page 936 (as it\n"
               "is written to a terminal)",
               &ReportOptions::utf8),
        Switch("--list",
               "write the results list instead: a header line, then one\n"
               "line per footing width, tab-separated, UTF-8",
               &ReportOptions::list),
        Switch("--checks",
               "write the detailing checks instead: a header line, then per\n"
               "footing width its height, minimum steel area, how many of\n"
               "its six layouts pass, the suggested layouts of grades I and\n"
               "II and the distribution bars, tab-separated, UTF-8",
               &ReportOptions::checks),
    };
    AddDesignOptions(table, designs, &ReportOptions::designs, &Design::reportHelp,
                     HelpPart::Output);
    const std::vector<Row> rest = {
        {"--sheet", "WIDTH",
         "write the calculation sheet of the row for WIDTH mm\n"
         "instead: how the row came about, step by step, UTF-8",
         HelpPart::Output,
         [](ReportOptions& options, const std::string& value) {
             options.sheetWidth = WidthOption("--sheet", value);
         }},
        Switch("--exact",
               "with --sheet: every digit the run computed, instead of\n"
               "lengths to 0.1 mm, areas to 1 mm²/m, moments to 0.01 kN·m/m",
               &ReportOptions::exact),
        Path(kDxfOption,
             "write a drawing for CAD to FILE instead (DXF R2000, mm):\n"
             "the section of the row of --sheet WIDTH; with --project\n"
             "FILE every mark's section side by side over the schedule\n"
             "(--mark NAME: its own), with --schedule the schedule alone;\n"
             "with --current-design the section of today's design",
             &ReportOptions::dxfPath),
        Path(kXlsxOption,
             "write a spreadsheet to FILE instead (XLSX): the results\n"
             "list, with --checks the detailing checks, with --project\n"
             "FILE --schedule the schedule",
             &ReportOptions::xlsxPath),
        // Read past only: tavrel-pdf reads the document's options.
        {kPdfOption, "FILE",
         "write the calculation document to FILE as PDF instead:\n"
         "tavrel-pdf does it, see tavrel-pdf --help for its options",
         HelpPart::Output, [](ReportOptions& options, const std::string&) { options.pdf = true; }},
        Switch("--help", "show this help", &ReportOptions::help),
        Switch("--version", "show the version", &ReportOptions::version),
        Switch(kScheduleOption,
               "with --project FILE: write the reinforcement schedule\n"
               "instead, tab-separated, UTF-8, with a total line",
               &ReportOptions::schedule, HelpPart::Project),
        {"--rules", "SET", "gb50007-2011 (clause 8.2.1) [gb50007-2011] or none", HelpPart::Checks,
         [](ReportOptions& options, const std::string& value) {
             SetRuleSet(options.checkSettings, value);
             options.checkOptionGiven = true;
         }},
        {"--no-blinding", "", "no blinding layer under the footing: 70 mm cover, not 40",
         HelpPart::Checks,
         [](ReportOptions& options, const std::string&) {
             options.checkSettings.blindingLayer = false;
             options.checkOptionGiven = true;
         }},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

std::string ReportHelp(const DesignRegistry& designs) {
    const std::vector<Row> table = ReportOptionTable(designs);
    // The input options come from the input table, so the help can never
    // disagree with the window's initial texts.
    std::string usage =
        "Usage: tavrel-report [OPTION]...\n"
        "Runs one footing calculation and writes its report (code page 936, CRLF)\n"
        "to standard output.\n"
        "\n"
        "Inputs, each the text of a window box exactly as typed [initial text]:\n";
    usage += InputOptionsHelp();
    usage +=
        "  --NAME=TEXT works as well; TEXT may be empty or begin with '-'.\n"
        "\n"
        "Output:\n" +
        HelpOf(table, HelpPart::Output) +
        "\n"
        "The wall's loads and the soil instead of --pressure (UTF-8 text of the steps,\n"
        "ending in a line with the width b and the net pressure p_j; with --list,\n"
        "--checks or --sheet the run on p_j instead):\n" +
        LoadsOptionsHelp() +
        "\n"
        "Projects (the input options are then left out):\n" +
        ProjectOptionsHelp() + "                   (its inputs for any output above)\n" +
        HelpOf(table, HelpPart::Project) +
        "\n"
        "Detailing checks, for --checks and the sheet (the report and the list stay\n"
        "as they are):\n" +
        HelpOf(table, HelpPart::Checks);
    for (const Design* design : designs.Optional()) {
        const std::string settings = HelpOf(table, HelpPart::DesignSettings, design->id);
        if (!settings.empty()) usage += "\n" + design->reportSettingsHeading + settings;
    }
    usage +=
        "\n"
        "An input that holds no number is read as 0, with a line on standard error\n"
        "beginning \"warning:\".\n"
        "\n"
        "Exit status: 0 done; 1 the run failed (what was written stays written);\n"
        "with --sheet, 1 when the run has no row for WIDTH; with --project, 1 when\n"
        "the file cannot be read, is no valid project or has no such mark; 2 bad\n"
        "usage.\n";
    return usage;
}

std::string ReportHelp() { return ReportHelp(RegisteredDesigns()); }

ReportOptions ParseReportCommandLine(int argc, char** argv) {
    return ParseReportCommandLine(argc, argv, RegisteredDesigns());
}

ReportOptions ParseReportCommandLine(int argc, char** argv, const DesignRegistry& designs) {
    const std::vector<Row> table = ReportOptionTable(designs);
    ReportOptions options;
    options.designs = ChoicesOf(designs);
    std::string_view documentOption;
    std::string_view reportOption;  // the first that tavrel-pdf would not know
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (AsksAboutProgram(arg, options)) return options;
        const std::string_view name = arg.substr(0, arg.find('='));
        // "-o=FILE" is -o as much as "-o FILE" is.
        if (reportOption.empty() && IsReportOnlyOption(name)) reportOption = name;
        // The document's options other than --pdf are read past: tavrel-pdf reads them.
        if (DocumentOptionNamed(name) && name != kPdfOption) {
            const std::string value = OptionValue(arg, argc, argv, i);
            if (name == kProjectOption && NamesProjectFile(value)) {
                options.projectFile = value;
            } else if (name == kMarkOption) {
                options.markName = value;
            } else {
                documentOption = name;
            }
            continue;
        }
        if (ReadTableOption(table, arg, argc, argv, i, options)) continue;
        if (ReadLoadsOption(arg, argc, argv, i, options.loads)) continue;
        const InputBoxInfo* input = InputOptionNamed(name);
        if (!input || !arg.starts_with("--")) throw UnknownArgument(arg);
        options.texts[input->box] = OptionValue(arg, argc, argv, i);
        options.inputOption = input->option;
        options.loads.pressureGiven |= input->box == InputBox::Pressure;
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
    const std::vector<ChosenDesign> wanted = options.designs.Chosen();
    if (!wanted.empty()) {
        const std::string option(wanted.front().design->option);
        if (options.list || options.checks || options.schedule)
            throw UsageError{"'" + option +
                             "' writes its overview, or with '--sheet' its section; "
                             "leave out '--list', '--checks' and '--schedule'"};
        // One overview at a time; a sheet or the document takes them all.
        if (wanted.size() > 1 && !options.sheetWidth && !options.pdf)
            throw UsageError{"choose one of '" + option + "' and '" +
                             std::string(wanted[1].design->option) + "', or add '--sheet'"};
    }
    FinishDesignOptions(options.designs, options.checkSettings);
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
