#include "check_overview.h"

#include "check_sheet.h"
#include "number_rules.h"
#include "result_list_text.h"

namespace tavrel {

std::string CheckRulesSummary(const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return CheckSectionLines(std::nullopt, settings).front();
    return CheckSectionTitle(settings) + "，" + (settings.blindingLayer ? "有垫层" : "无垫层") +
           "：保护层 ≥ " + FormatPlainNumber(MinimumCover(settings)) + " mm";
}

std::string SuggestionText(const std::optional<Suggestion>& suggestion) {
    return suggestion ? LayoutText(suggestion->layout) : kNoSuggestion;
}

std::array<std::string, 7> CheckOverviewColumns(const RowCheck& check) {
    return {FormatPlainNumber(check.width),          FormatPlainNumber(check.height),
            FormatPlainNumber(check.minimumArea),    std::to_string(check.PassingLayouts()),
            SuggestionText(check.gradeI.suggestion), SuggestionText(check.gradeII.suggestion),
            SuggestionText(check.distribution)};
}

std::string CheckOverviewHeaderLine() { return TabSeparated(kCheckOverviewHeaders); }

std::string CheckOverviewLine(const RowCheck& check) {
    return TabSeparated(CheckOverviewColumns(check));
}

}  // namespace tavrel
