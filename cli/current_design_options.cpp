#include "current_design_options.h"

#include "input_options.h"
#include "number_rules.h"
#include "shown_text.h"

namespace tavrel::cli {
namespace {

// "C20, C25, ..., C50": the allowed names of a table, for the messages and the help.
template <typename Table, typename Name>
std::string Allowed(const Table& table, Name nameOf) {
    std::string names;
    for (const auto& row : table) {
        if (!names.empty()) names += ", ";
        names += nameOf(row);
    }
    return names;
}

std::string ConcreteNames() {
    return Allowed(kConcreteGrades, [](const ConcreteGradeInfo& row) { return row.name; });
}
std::string SteelNames() {
    return Allowed(kSteelGrades, [](const SteelGradeInfo& row) { return row.name; });
}
std::string WallNames() {
    return Allowed(kWallMaterials, [](const WallMaterialInfo& row) { return row.key; });
}

template <typename Value>
Value Known(std::optional<Value> value, std::string_view option, const std::string& text,
            const std::string& allowed) {
    if (!value)
        throw UsageError{"option '" + std::string(option) + "' takes one of " + allowed + ", not " +
                         QuotedForMessage(text)};
    return *value;
}

}  // namespace

bool ReadCurrentDesignOption(std::string_view argument, int argc, char** argv, int& i,
                             CurrentDesignOptions& options) {
    if (argument == kCurrentDesignOption) {
        options.wanted = true;
        return true;
    }
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name != "--concrete" && name != "--steel" && name != "--wall-material" &&
        name != "--clear-cover")
        return false;
    const std::string text = OptionValue(argument, argc, argv, i);
    CurrentDesignSettings& settings = options.settings;
    if (name == "--concrete") {
        settings.concrete = Known(ConcreteGradeFromName(text), name, text, ConcreteNames());
    } else if (name == "--steel") {
        settings.steel = Known(SteelGradeFromName(text), name, text, SteelNames());
    } else if (name == "--wall-material") {
        settings.wall = Known(WallMaterialFromKey(text), name, text, WallNames());
    } else {
        const std::optional<double> cover = DecimalNumber(text);
        if (!cover || *cover <= 0)
            throw UsageError{"option '--clear-cover' needs a cover in mm, not " +
                             QuotedForMessage(text)};
        settings.clearCover = *cover;
    }
    // The name stands in argv, which outlives the options.
    if (options.settingOption.empty()) options.settingOption = name;
    return true;
}

void FinishCurrentDesignOptions(CurrentDesignOptions& options, const CheckSettings& checks) {
    options.settings.blindingLayer = checks.blindingLayer;
    if (!options.wanted && !options.settingOption.empty())
        throw UsageError{"option '" + std::string(options.settingOption) + "' goes with '" +
                         std::string(kCurrentDesignOption) + "'"};
    const double least = MinimumCover(checks);
    if (options.settings.clearCover > kLargestClearCover)
        throw UsageError{"option '--clear-cover' takes " + FormatPlainNumber(least) + " to " +
                         FormatPlainNumber(kLargestClearCover) + " mm " +
                         (checks.blindingLayer ? "with" : "without") + " a blinding layer, not " +
                         FormatPlainNumber(options.settings.clearCover)};
    if (options.settings.clearCover > 0 && options.settings.clearCover < least)
        throw UsageError{"option '--clear-cover' takes at least " + FormatPlainNumber(least) +
                         " mm " + (checks.blindingLayer ? "with" : "without") +
                         " a blinding layer, not " +
                         FormatPlainNumber(options.settings.clearCover)};
}

std::string CurrentDesignOptionsHelp() {
    return "  --concrete GRADE " + ConcreteNames() +
           " [C25]\n"
           "  --steel GRADE    " +
           SteelNames() +
           " [HRB400]\n"
           "  --wall-material MATERIAL\n"
           "                   " +
           WallNames() +
           " [brick]: the moment is taken 60 mm inside a brick wall\n"
           "  --clear-cover MM clear cover to the bars [40, or 70 with --no-blinding];\n"
           "                   never less than that, nor more than " +
           FormatPlainNumber(kLargestClearCover) + "\n";
}

}  // namespace tavrel::cli
