#include "current_codes_design.h"

#include <charconv>
#include <cmath>

#include "current_design.h"
#include "current_design_text.h"
#include "number_rules.h"
#include "shown_text.h"

namespace tavrel {
namespace {

// "C20, C25, ..., C50": the allowed names of a table, for the messages and the help.
template <typename Rows, typename Name>
std::string Allowed(const Rows& rows, Name nameOf) {
    std::string names;
    for (const auto& row : rows) {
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
        throw DesignUsageError{"option '" + std::string(option) + "' takes one of " + allowed +
                               ", not " + QuotedForMessage(text)};
    return *value;
}

CurrentDesignSettings& Settings(DesignSettings& settings) {
    return std::any_cast<CurrentDesignSettings&>(settings);
}
const CurrentDesignSettings& Settings(const DesignSettings& settings) {
    return std::any_cast<const CurrentDesignSettings&>(settings);
}

// The whole text as a finite decimal number, as the batch tools read numbers.
std::optional<double> Decimal(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<DesignOption> SettingOptions() {
    return {
        {"--concrete", "GRADE", ConcreteNames() + " [C25]",
         [](DesignSettings& settings, const std::string& text) {
             Settings(settings).concrete =
                 Known(ConcreteGradeFromName(text), "--concrete", text, ConcreteNames());
         }},
        {"--steel", "GRADE", SteelNames() + " [HRB400]",
         [](DesignSettings& settings, const std::string& text) {
             Settings(settings).steel =
                 Known(SteelGradeFromName(text), "--steel", text, SteelNames());
         }},
        {"--wall-material", "MATERIAL",
         WallNames() + " [brick]: the moment is taken 60 mm inside a brick wall",
         [](DesignSettings& settings, const std::string& text) {
             Settings(settings).wall =
                 Known(WallMaterialFromKey(text), "--wall-material", text, WallNames());
         }},
        {"--clear-cover", "MM",
         "clear cover to the bars [40, or 70 with --no-blinding];\n"
         "never less than that, nor more than " +
             FormatPlainNumber(kLargestClearCover),
         [](DesignSettings& settings, const std::string& text) {
             const std::optional<double> cover = Decimal(text);
             if (!cover || *cover <= 0)
                 throw DesignUsageError{"option '--clear-cover' needs a cover in mm, not " +
                                        QuotedForMessage(text)};
             Settings(settings).clearCover = *cover;
         }},
    };
}

// The blinding layer is the checks' switch; the cover must suit it.
void Finish(DesignSettings& any, const CheckSettings& checks) {
    CurrentDesignSettings& settings = Settings(any);
    settings.blindingLayer = checks.blindingLayer;
    const double least = MinimumCover(checks);
    const std::string blinding = checks.blindingLayer ? "with" : "without";
    if (settings.clearCover > kLargestClearCover)
        throw DesignUsageError{"option '--clear-cover' takes " + FormatPlainNumber(least) + " to " +
                               FormatPlainNumber(kLargestClearCover) + " mm " + blinding +
                               " a blinding layer, not " + FormatPlainNumber(settings.clearCover)};
    if (settings.clearCover > 0 && settings.clearCover < least)
        throw DesignUsageError{"option '--clear-cover' takes at least " + FormatPlainNumber(least) +
                               " mm " + blinding + " a blinding layer, not " +
                               FormatPlainNumber(settings.clearCover)};
}

Design MakeCurrentCodesDesign() {
    Design design;
    design.id = "current";
    design.tabCaption = "现行规范设计";
    design.chapterTitle = "按现行规范设计一览";
    design.englishName = "the footing designed to today's codes";
    design.option = "--current-design";
    design.reportHelp =
        "write the footing designed to today's codes instead\n"
        "(GB 50007-2011, GB 50010-2010): a header line, then per\n"
        "footing width h, h0, V_s, V_c, M, A_s, A_s,min, the main\n"
        "bars and their area, the distribution bars and notes,\n"
        "tab-separated, UTF-8; with --sheet, the sheet's section";
    design.reportSettingsHeading =
        "The design to today's codes, with --current-design (--no-blinding serves\n"
        "it too):\n";
    design.pdfHeading =
        "The design to today's codes (GB 50007-2011, GB 50010-2010), as a chapter\n"
        "with the overview of all rows and a section on each sheet:\n";
    design.pdfHelp = "add it (--no-blinding serves it too)";
    design.settingOptions = SettingOptions();
    design.defaults = [] { return DesignSettings(CurrentDesignSettings()); };
    design.finish = Finish;
    design.summary = [](const DesignSettings& settings) {
        return CurrentDesignSettingsSummary(Settings(settings));
    };
    design.key = kCurrentDesignKey;
    for (const char* header : kCurrentDesignHeaders)
        design.columns.push_back({header, "", 0, false, CellAlign::Left});
    // The overview's own texts: the batch tool, the window and the document
    // read alike.
    design.line = [](const RunRecord& record, std::size_t index, const DesignSettings& any) {
        const CurrentDesignSettings& settings = Settings(any);
        std::vector<TableCell> cells;
        for (std::string& text :
             CurrentDesignColumns(DesignToCurrentCodes(record, index, settings), settings))
            cells.emplace_back(std::move(text));
        return cells;
    };
    design.addSection = [](CalculationSheet& sheet, const RunRecord& record,
                           const DesignSettings& settings) {
        AddCurrentDesignSection(sheet, record, Settings(settings));
    };
    design.chosenLayout = [](const RunRecord& record, double width,
                             const DesignSettings& settings) -> std::optional<BarLayout> {
        const std::optional<CurrentDesign> design =
            CurrentDesignOfWidth(record, width, Settings(settings));
        if (!design || !design->main) return std::nullopt;
        return design->main->layout;
    };
    return design;
}

}  // namespace

const Design& CurrentCodesDesign() {
    static const Design design = MakeCurrentCodesDesign();
    return design;
}

ChosenDesign ChosenCurrentCodes(const CurrentDesignSettings& settings) {
    return {&CurrentCodesDesign(), DesignSettings(settings)};
}

}  // namespace tavrel
