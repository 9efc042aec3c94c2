// What both batch programs read from the command line: the nine input
// options, taken from the input table, and the run's view of their texts.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "calculation_run.h"
#include "checks.h"
#include "input_boxes.h"
#include "recorded_run.h"
#include "run_record.h"

namespace tavrel::cli {

// Bad usage: the program says `message`, shows its help and ends with 2.
struct UsageError {
    std::string message;
};

// Reads the command line with `parse`, which says whether --help was
// asked for. Bad usage is told with the help on standard error (status 2),
// --help writes the help (status 0). Empty when the program goes on.
std::optional<int> ParseOrExplain(const char* program, std::string (*usage)(),
                                  const std::function<bool()>& parse);

// The same for a program whose `parse` gives its options, `help` among them.
template <typename Options>
std::optional<int> ParseOrExplain(const char* program, std::string (*usage)(),
                                  Options (*parse)(int, char**), int argc, char** argv,
                                  Options& options) {
    return ParseOrExplain(program, usage, [&] {
        options = parse(argc, argv);
        return options.help;
    });
}

// --help and --version ask about the program, whatever else the command
// line says: true when `arg` is one of them, and `options` says which.
template <typename Options>
bool AsksAboutProgram(std::string_view arg, Options& options) {
    if (arg == "--help")
        options.help = true;
    else if (arg == "--version")
        options.version = true;
    else
        return false;
    return true;
}

// The program's `version`, or the soils --soil takes, on standard output
// when the command line asked for it: the status to end with. Empty when the
// program goes on to work.
std::optional<int> AnswerAboutProgram(const char* program, const char* version, bool versionAsked,
                                      bool soilsAsked);

// Bad usage for an argument that no option of the program reads.
UsageError UnknownArgument(std::string_view argument);

// The entry of an option table whose `option` is `name`, or nullptr.
template <typename Table>
const typename Table::value_type* OptionNamed(const Table& table, std::string_view name) {
    for (const auto& entry : table)
        if (entry.option == name) return &entry;
    return nullptr;
}

// "  --name ARG" padded to the column where help lines give the meaning.
std::string HelpColumn(std::string_view option, std::string_view argument);

// The input option called `name` ("--wall"), or nullptr.
const InputBoxInfo* InputOptionNamed(std::string_view name);

// One help line per input option, with its initial text in brackets.
std::string InputOptionsHelp();

// The option's value: the text after '=' in `argument`, or else the next
// argument whatever it looks like (a box text may begin with '-').
std::string OptionValue(std::string_view argument, int argc, char** argv, int& i);

// The rule set of --rules by its key; bad usage for a key that names none.
void SetRuleSet(CheckSettings& checks, const std::string& key);

// The whole text as a plain, finite decimal number ("1.2", "-3", "1e3"); nothing for
// anything else ("", "1.2m", " 1", "inf").
std::optional<double> DecimalNumber(const std::string& text);

// A footing width in mm given to `option`: a plain decimal number.
double WidthOption(std::string_view option, const std::string& text);

// Why a recorded run has no sheet for this width, as one line.
std::string NoSheetReason(const RunRecord& record, double width);

// The texts given on the command line, as a run reads them.
class CommandLineInputs : public RunInputs {
public:
    CommandLineInputs(const std::map<InputBox, std::string>& texts, bool saveBoxTicked)
        : m_texts(texts), m_saveBox(saveBoxTicked ? 1 : 0) {}
    std::string InputText(InputBox box) const override { return m_texts.at(box); }
    int SaveBoxState() const override { return m_saveBox; }

private:
    const std::map<InputBox, std::string>& m_texts;
    int m_saveBox;
};

// One line on standard error, beginning "warning:", per option that holds
// no number; the run has read it as 0.
void WarnOfBoxesWithoutNumber(const RunInputs& inputs);

}  // namespace tavrel::cli
