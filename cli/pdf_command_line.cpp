#include "pdf_command_line.h"

#include <set>

#include "document_options.h"
#include "input_options.h"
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

}  // namespace

PdfOptions ParsePdfCommandLine(int argc, char** argv) {
    PdfOptions options;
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
        } else if (!ReadCheckOption(arg, argc, argv, i, options.checks) &&
                   !ReadCurrentDesignOption(arg, argc, argv, i, options.currentDesign)) {
            throw UnknownArgument(arg);
        }
    }
    FinishCurrentDesignOptions(options.currentDesign, options.checks);
    CheckLoadsUsage(options.loads, options.projectFile.has_value());
    if (options.loads.soilHelp) return options;
    if (!options.document.contains(kPdfOption)) throw UsageError{"--pdf FILE is needed"};
    if (options.document.at(kPdfOption).empty()) throw UsageError{"--pdf needs a file name"};
    if (options.projectFile && !options.inputOption.empty())
        throw UsageError{"--project FILE gives the inputs; leave out '" +
                         std::string(options.inputOption) + "'"};
    if (options.projectFile && options.currentDesign.wanted)
        throw UsageError{"--project FILE writes the project's book; leave out '" +
                         std::string(kCurrentDesignOption) + "'"};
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
