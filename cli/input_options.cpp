#include "input_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "input_notice.h"
#include "loads_options.h"
#include "number_rules.h"
#include "shown_text.h"

namespace tavrel::cli {

std::optional<int> ParseOrExplain(const char* program, std::string (*usage)(),
                                  const std::function<bool()>& parse) {
    try {
        if (!parse()) return std::nullopt;
    } catch (const UsageError& error) {
        // The one line that says what is wrong, not buried under the help.
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program,
                     EscapedForMessage(error.message).c_str(), program);
        return 2;
    }
    std::fputs(usage().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::optional<int> AnswerAboutProgram(const char* program, const char* version, bool versionAsked,
                                      bool soilsAsked) {
    if (versionAsked)
        std::printf("%s %s\n", program, version);
    else if (soilsAsked)
        std::fputs(SoilListText().c_str(), stdout);
    else
        return std::nullopt;
    return std::fflush(stdout) == 0 ? 0 : 1;
}

UsageError UnknownArgument(std::string_view argument) {
    return {(argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
            QuotedForMessage(argument)};
}

std::string HelpColumn(std::string_view option, std::string_view argument) {
    std::string column = "  " + std::string(option) + " " + std::string(argument);
    column.resize(19, ' ');
    return column;
}

const InputBoxInfo* InputOptionNamed(std::string_view name) {
    return OptionNamed(kInputBoxes, name);
}

std::string InputOptionsHelp() {
    std::string help;
    for (const InputBoxInfo& info : kInputBoxes) {
        const std::string line = HelpColumn(info.option, "TEXT");
        std::string what = std::string(info.description) + ", " + std::string(info.unit);
        // Pad by characters, not bytes: the unit may hold a superscript.
        const auto width =
            std::count_if(what.begin(), what.end(), [](char c) { return (c & 0xC0) != 0x80; });
        if (width < 36) what.append(std::size_t(36 - width), ' ');
        help += line + what + "[" + std::string(info.initialText) + "]\n";
    }
    return help;
}

std::string OptionValue(std::string_view argument, int argc, char** argv, int& i) {
    const std::size_t equals = argument.find('=');
    if (equals != std::string_view::npos) return std::string(argument.substr(equals + 1));
    if (i + 1 >= argc) throw UsageError{"option " + QuotedForMessage(argument) + " needs a value"};
    return argv[++i];
}

void SetRuleSet(CheckSettings& checks, const std::string& key) {
    const std::optional<RuleSet> rules = RuleSetFromKey(key);
    if (!rules) throw UsageError{"unknown rule set " + QuotedForMessage(key)};
    checks.rules = *rules;
}

std::optional<double> DecimalNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double WidthOption(std::string_view option, const std::string& text) {
    const std::optional<double> width = DecimalNumber(text);
    if (!width)
        throw UsageError{"option '" + std::string(option) + "' needs a width in mm, not " +
                         QuotedForMessage(text)};
    return *width;
}

std::string NoSheetReason(const RunRecord& record, double width) {
    const std::optional<RunFailure>& failure = record.failure;
    if (failure && failure->width == width) return FailureDescription(*failure);
    const std::string asked = "no row for width " + FormatPlainNumber(width) + " mm";
    if (failure &&
        (failure->stage != RunStage::RowPass || !failure->width || width > *failure->width))
        return asked + ": the run stopped before it: " + FailureDescription(*failure);
    if (record.rows.empty()) return asked + ": the run lists no rows";
    return asked + ": the run lists " + PlainText(record.rows.front().width) + " to " +
           PlainText(record.rows.back().width) + " mm, every 100 mm";
}

void WarnOfBoxesWithoutNumber(const RunInputs& inputs) {
    for (const BoxNotice& notice : BoxNotices(inputs)) {
        const std::string option(InputBoxInfoOf(notice.box).option);
        if (notice.notice == NumberNotice::FullWidthNumber) {
            std::fprintf(stderr,
                         "warning: %s holds full-width digits and was read as 0; use half-width "
                         "digits (0-9)\n",
                         option.c_str());
        } else {
            std::fprintf(stderr, "warning: %s holds no number and was read as 0\n", option.c_str());
        }
    }
}

}  // namespace tavrel::cli
