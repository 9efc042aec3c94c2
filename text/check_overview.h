// The detailing checks of a whole run as a table, one line per footing
// width: for the sheet window's overview and the batch tool's --checks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "checks.h"
#include "table.h"

namespace tavrel {

// Footing width, height h = h0 + c, minimum area, how many of the six
// design layouts satisfy every rule, the suggested main bars of grades I
// and II, and the distribution bars.
inline constexpr std::array<const char*, 7> kCheckOverviewHeaders = {
    "L", "h", "A_s,min", "满足的设计配筋数", "建议 I", "建议 II", "分布筋"};

// Where no layout of the series satisfies the rules; followed by what would
// ("无（需 c = 45）", "无（需 h = 650）").
inline constexpr const char* kNoSuggestion = "无";

// What the columns say, true whatever the settings: the window's overview
// and the document print it under the table.
inline constexpr const char* kCheckOverviewKey =
    "h：条基高度 h0 + c (mm)，“（原 400）”：抗剪验算提高了 h0，条基须加高，括号内为该段原高度；"
    "A_s,min：最小配筋面积 0.15% × 1000 × h (mm²/m)；满足的设计配筋数：6 种设计配筋中满足全部构造"
    "要求（含净保护层 c − d/2）的个数；建议 I、建议 II：满足全部构造要求、面积不小于计算面积和 "
    "A_s,min 的配筋（A：I 级，B：II 级）；分布筋：面积不小于较大建议配筋 15% 的分布筋；"
    "“无（需 c = …）”：保护层不足，任何钢筋都不满足，括号内为所需 c；“无（需 h = …）”："
    "最大钢筋也不够，括号内为所需条基高度；“无”：别无可选。";

// The rules the checks were made by, in a line: "构造检查 (GB 50007-2011 第
// 8.2.1 条)，有垫层：保护层 ≥ 40 mm", or that nothing was checked.
std::string CheckRulesSummary(const CheckSettings& settings);

// A grade's suggestion in the drawings' notation ("A10@170"), or
// kNoSuggestion with what would let one be found.
std::string SuggestionText(const GradeCheck& grade, int number);

// The overview as every view shows it: a line per width, numbers as
// numbers under the columns that give their places once, a raised height as
// its text "1150（原 400）". CheckOverviewColumns is a line's texts.
Table CheckOverviewTable(const std::vector<RowCheck>& checks);
std::vector<TableColumn> CheckOverviewTableColumns();
std::vector<TableCell> CheckOverviewCells(const RowCheck& check);
std::array<std::string, 7> CheckOverviewColumns(const RowCheck& check);

// Tab-separated, with no line end.
std::string CheckOverviewHeaderLine();
std::string CheckOverviewLine(const RowCheck& check);

}  // namespace tavrel
