// The detailing checks of a whole run as a table, one line per footing
// width: for the sheet window's overview and the batch tool's --checks.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "checks.h"

namespace tavrel {

// Footing width, height h = h0 + c, minimum area, how many of the six
// design layouts satisfy every rule, the suggested main bars of grades I
// and II, and the distribution bars.
inline constexpr std::array<const char*, 7> kCheckOverviewHeaders = {
    "L", "h", "A_s,min", "满足(6个中)", "建议 I", "建议 II", "分布筋"};

// Where no layout of the series satisfies the rules.
inline constexpr const char* kNoSuggestion = "无";

// The rules the checks were made by, in a line: "构造检查 (GB 50007-2011 第
// 8.2.1 条)，有垫层：保护层 ≥ 40 mm", or that nothing was checked.
std::string CheckRulesSummary(const CheckSettings& settings);

// A suggestion in the results list's notation (" 10@ 170"), or kNoSuggestion.
std::string SuggestionText(const std::optional<Suggestion>& suggestion);

std::array<std::string, 7> CheckOverviewColumns(const RowCheck& check);

// Tab-separated, with no line end.
std::string CheckOverviewHeaderLine();
std::string CheckOverviewLine(const RowCheck& check);

}  // namespace tavrel
