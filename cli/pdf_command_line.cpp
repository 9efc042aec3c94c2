#include "pdf_command_line.h"

#include <set>

#include "document_options.h"
#include "input_options.h"
#include "loads_options.h"
#include "project_options.h"
#include "shown_text.h"

namespace tavrel::cli {

namespace {

// --sheets: "all" (nothing: every row), "none", or widths such as
// "1300,2000".
std::optional<std::vector<double>> ParseSheets(const std::string& text) {
    if (text == "all") return std::nullopt;
    std::vector<double> widths;
    if (text == "none") return widths;
    std::set<double> asked;
    std::string_view list = text;
    for (;;) {
        const std::size_t comma = list.find(',');
        // A width given again adds no sheet: one sheet per row, in the
        // order first asked for, however often a width is repeated.
        const double width = WidthOption("--sheets", std::string(list.substr(0, comma)));
        if (asked.insert(width).second) widths.push_back(width);
        if (comma == std::string_view::npos) return widths;
        list.remove_prefix(comma + 1);
    }
}

using Row = CommandOption<PdfOptions>;

}  // namespace

std::vector<Row> PdfOptionTable(const DesignRegistry& designs) {
    std::vector<Row> table = {
        {"--rules", "SET", "gb50007-2011 (clause 8.2.1) [gb50007-2011] or none", HelpPart::Checks,
         [](PdfOptions& options, const std::string& value) { SetRuleSet(options.checks, value); }},
        {"--no-blinding", "", "no blinding layer under the footing: 70 mm cover, not 40",
         HelpPart::Checks,
         [](PdfOptions& options, const std::string&) { options.checks.blindingLayer = false; }},
        {"--help", "", "show this help", HelpPart::Project,
         [](PdfOptions& options, const std::string&) { options.help = true; }},
        {"--version", "", "show the version", HelpPart::Project,
         [](PdfOptions& options, const std::string&) { options.version = true; }},
    };
    AddDesignOptions(table, designs, &PdfOptions::designs, &Design::pdfHelp, HelpPart::Output);
    return table;
}

std::string PdfHelp(const DesignRegistry& designs) {
    const std::vector<Row> table = PdfOptionTable(designs);
    std::string usage =
        "Usage: tavrel-pdf --pdf FILE [OPTION]...\n"
        "Runs one footing calculation and writes the calculation document (A4, PDF):\n"
        "the inputs, the results table, the calculation sheets with their drawings,\n"
        "and a title block on every page.\n"
        "\n"
        "Inputs, each the text of a window box exactly as typed [initial text]:\n" +
        InputOptionsHelp() +
        "  --NAME=TEXT works as well; TEXT may be empty or begin with '-'.\n"
        "\n"
        "Document:\n" +
        DocumentOptionsHelp() + "  Each title block text holds at most " +
        std::to_string(kLongestTitleField) +
        " characters.\n"
        "\n"
        "Detailing checks, in the sheets and an overview of all rows:\n" +
        HelpOf(table, HelpPart::Checks);
    // Each design as a chapter of its own, its option under its heading.
    for (const Design* design : designs.Optional())
        usage += "\n" + design->pdfHeading + HelpOf(table, HelpPart::Output, design->id) +
                 HelpOf(table, HelpPart::DesignSettings, design->id);
    usage +=
        "\n"
        "The wall's loads and the soil instead of --pressure; the sheet of the width\n"
        "they give begins with their steps:\n" +
        LoadsOptionsHelp() +
        "\n"
        "A project's book instead (title page, reinforcement schedule, then per mark\n"
        "its inputs, its row, its sheet with the checks and its drawing):\n" +
        ProjectOptionsHelp() +
        "                   (the book then holds that mark alone)\n"
        "  --designer, --checker and --date still fill the title block.\n" +
        HelpOf(table, HelpPart::Project) +
        "\n"
        "tavrel-report --pdf FILE ... runs this program with the same options.\n"
        "Exit status: 0 done; 1 the run failed (the document is written and says\n"
        "why) or the file could not be written; 2 bad usage.\n";
    return usage;
}

std::string PdfHelp() { return PdfHelp(RegisteredDesigns()); }

PdfOptions ParsePdfCommandLine(int argc, char** argv) {
    return ParsePdfCommandLine(argc, argv, RegisteredDesigns());
}

PdfOptions ParsePdfCommandLine(int argc, char** argv, const DesignRegistry& designs) {
    const std::vector<Row> table = PdfOptionTable(designs);
    PdfOptions options;
    options.designs = ChoicesOf(designs);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (AsksAboutProgram(arg, options)) return options;
        const std::string_view name = arg.substr(0, arg.find('='));
        const InputBoxInfo* input = arg.starts_with("--") ? InputOptionNamed(name) : nullptr;
        const DocumentOption* document = DocumentOptionNamed(name);
        if (input) {
            options.texts[input->box] = OptionValue(arg, argc, argv, i);
            options.inputOption = input->option;
            options.loads.pressureGiven |= input->box == InputBox::Pressure;
        } else if (ReadLoadsOption(arg, argc, argv, i, options.loads)) {
            continue;
        } else if (document) {
            std::string value = OptionValue(arg, argc, argv, i);
            if (name == kProjectOption && NamesProjectFile(value))
                options.projectFile = std::move(value);
            else
                options.document[document->option] = std::move(value);
        } else if (!ReadTableOption(table, arg, argc, argv, i, options)) {
            throw UnknownArgument(arg);
        }
    }
    FinishDesignOptions(options.designs, options.checks);
    CheckLoadsUsage(options.loads, options.projectFile.has_value());
    if (options.loads.soilHelp) return options;
    if (!options.document.contains(kPdfOption)) throw UsageError{"--pdf FILE is needed"};
    if (options.document.at(kPdfOption).empty()) throw UsageError{"--pdf needs a file name"};
    if (options.projectFile && !options.inputOption.empty())
        throw UsageError{"--project FILE gives the inputs; leave out '" +
                         std::string(options.inputOption) + "'"};
    if (const DesignChoice* design = options.designs.FirstWanted(); design && options.projectFile)
        throw UsageError{"--project FILE writes the project's book; leave out '" +
                         std::string(design->design->option) + "'"};
    if (options.projectFile && options.document.contains("--sheets"))
        throw UsageError{"--project FILE gives each mark's one sheet; leave out '--sheets'"};
    for (const auto& [option, text] : options.document) {
        if (option == kPdfOption || option == "--sheets") continue;
        if (CharacterCount(text) > kLongestTitleField)
            throw UsageError{"option '" + std::string(option) + "' takes at most " +
                             std::to_string(kLongestTitleField) + " characters, not " +
                             std::to_string(CharacterCount(text))};
    }
    if (const auto sheets = options.document.find("--sheets"); sheets != options.document.end())
        options.sheets = ParseSheets(sheets->second);
    options.loadsDesign = ApplyLoads(options.loads, options.texts);
    return options;
}

}  // namespace tavrel::cli
