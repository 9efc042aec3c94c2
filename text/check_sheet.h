// The detailing checks of one footing width as a section of its calculation
// sheet: every rule with the numbers compared and a mark, then the
// suggested bars.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_sheet.h"
#include "checks.h"
#include "run_record.h"

namespace tavrel {

// "构造检查 (GB 50007-2011 第 8.2.1 条)".
std::string CheckSectionTitle(const CheckSettings& settings);

// As the window and the sheet name a rule set: "GB 50007-2011" or "不检查".
std::string_view RuleSetCaption(RuleSet rules);

inline constexpr const char* kPassMark = "✓ 满足";
inline constexpr const char* kFailMark = "✗ 不满足";

// The section's lines after its title, UTF-8, without line ends. With no
// rule set (`check` empty) one line says that nothing is checked.
std::vector<std::string> CheckSectionLines(const std::optional<RowCheck>& check,
                                           const CheckSettings& settings);

// The calculation sheet of `width` (BuildCalculationSheet) with, for a
// listed row, the detailing checks as its last section and the suggested
// main bars among the layouts its drawing can show ("建议 I 级： 10@ 170").
// With no rule set, and for a width that failed, the sheet has no checks.
std::optional<CalculationSheet> BuildSheetWithChecks(const RunRecord& record, double width,
                                                     const CheckSettings& settings,
                                                     SheetDigits digits = SheetDigits::Engineer);

// The verdict in one phrase: "直径 d = 6 mm ≥ 10 mm ✗ 不满足，差 4 mm", with
// `note` after the limit.
std::string VerdictText(const RuleVerdict& verdict, const std::string& note = {});

}  // namespace tavrel
