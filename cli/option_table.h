// A batch tool's options as one table: each option's name, its argument,
// its help and what it sets. The tool reads its command line and writes its
// help from the same rows, so that neither can leave an option out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input_options.h"

namespace tavrel::cli {

// Where an option's help stands in the tool's help.
enum class HelpPart { Output, Project, Checks, DesignSettings };

template <typename Options>
struct CommandOption {
    std::string_view option;    // "--sheet"
    std::string_view argument;  // "WIDTH"; empty for a switch
    // After the option's column; a further line goes under it.
    std::string help;
    HelpPart part = HelpPart::Output;
    // What the option sets; `value` is empty for a switch. Throws UsageError.
    std::function<void(Options&, const std::string& value)> set;
    // For a design's settings, the design's id, so that its help stands under
    // its own heading.
    std::string_view design = {};
};

// "  --name ARG" and the help after it at the help's column, or under it on
// the lines that follow when the column is too narrow; each further line
// of the help indented to the column.
std::string HelpLines(std::string_view option, std::string_view argument, std::string_view help);

// The help lines of the table's options in `part`, of `design`'s alone
// when one is named, in the table's order.
template <typename Options>
std::string HelpOf(const std::vector<CommandOption<Options>>& table, HelpPart part,
                   std::string_view design = {}) {
    std::string help;
    for (const CommandOption<Options>& row : table)
        if (row.part == part && (design.empty() || row.design == design))
            help += HelpLines(row.option, row.argument, row.help);
    return help;
}

// When argv[i] is one of the table's options ("--name", or "--name=value"
// for one that takes a value), sets it (reading past its value) and gives
// its row; nullptr otherwise.
template <typename Options>
const CommandOption<Options>* ReadTableOption(const std::vector<CommandOption<Options>>& table,
                                              std::string_view argument, int argc, char** argv,
                                              int& i, Options& options) {
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const CommandOption<Options>& row : table) {
        if (row.argument.empty() ? argument != row.option : name != row.option) continue;
        row.set(options,
                row.argument.empty() ? std::string() : OptionValue(argument, argc, argv, i));
        return &row;
    }
    return nullptr;
}

}  // namespace tavrel::cli
