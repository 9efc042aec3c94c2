#include "check_overview.h"

#include <algorithm>

#include "bar_notation.h"
#include "check_sheet.h"
#include "number_rules.h"
#include "result_list_text.h"

namespace tavrel {

std::string CheckRulesSummary(const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return CheckSectionLines(std::nullopt, settings).front();
    return CheckSectionTitle(settings) + "，" + (settings.blindingLayer ? "有垫层" : "无垫层") +
           "：净保护层 c − d/2 ≥ " + FormatPlainNumber(MinimumCover(settings)) + " mm";
}

std::string SuggestionText(const GradeCheck& grade, int number) {
    if (grade.suggestion) return BarMark(grade.suggestion->layout, number);
    if (grade.coverNeeded > 0)
        return std::string(kNoSuggestion) + "（需 c = " + FormatPlainNumber(grade.coverNeeded) +
               "）";
    if (grade.heightNeeded > 0)
        return std::string(kNoSuggestion) + "（需 h = " + FormatPlainNumber(grade.heightNeeded) +
               "）";
    return kNoSuggestion;
}

std::vector<TableColumn> CheckOverviewTableColumns() {
    std::vector<TableColumn> columns;
    for (const char* heading : kCheckOverviewHeaders)
        columns.push_back({heading, "", kAllDigits, false, CellAlign::Left});
    return columns;
}

std::vector<TableCell> CheckOverviewCells(const RowCheck& check) {
    TableCell height = check.height;
    if (check.raised)
        height = FormatPlainNumber(check.height) + "（原 " + FormatPlainNumber(check.designHeight) +
                 "）";
    return {check.width,
            std::move(height),
            check.minimumArea,
            double(check.PassingLayouts()),
            SuggestionText(check.gradeI, 1),
            SuggestionText(check.gradeII, 2),
            check.distribution ? BarMark(check.distribution->layout, 1) : kNoSuggestion};
}

Table CheckOverviewTable(const std::vector<RowCheck>& checks) {
    Table table{CheckOverviewTableColumns(), {}};
    for (const RowCheck& check : checks) table.rows.push_back(CheckOverviewCells(check));
    return table;
}

std::array<std::string, 7> CheckOverviewColumns(const RowCheck& check) {
    const std::vector<std::string> texts =
        RowTexts({CheckOverviewTableColumns(), {CheckOverviewCells(check)}}, 0);
    std::array<std::string, 7> columns;
    std::copy(texts.begin(), texts.end(), columns.begin());
    return columns;
}

std::string CheckOverviewHeaderLine() { return TabSeparated(kCheckOverviewHeaders); }

std::string CheckOverviewLine(const RowCheck& check) {
    return TabSeparated(CheckOverviewColumns(check));
}

}  // namespace tavrel
