// The footing designed to today's codes in words: the overview, one line per
// width, for the sheet window's tab, the batch tool and the document; and a
// width's sheet section with every formula, its numbers and its clause.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation_sheet.h"
#include "current_design.h"
#include "run_record.h"
#include "table.h"

namespace tavrel {

inline constexpr const char* kCurrentDesignTitle =
    "按现行规范设计（GB 50007-2011、GB 50010-2010（2015 年版））";

// Footing width, height (raised: "350（原 300）"), h0, shear and its
// resistance, moment, calculated and minimum area, main bars, their area,
// distribution bars, notes.
inline constexpr std::array<const char*, 12> kCurrentDesignHeaders = {
    "L", "h", "h0", "V_s", "V_c", "M", "A_s", "A_s,min", "受力筋", "实配面积", "分布筋", "备注"};

// Units and meaning of the columns, true whatever the settings: printed
// under the table.
inline constexpr const char* kCurrentDesignKey =
    "L、h、h0：mm；V_s、V_c：kN/m；M：kN·m/m；A_s、A_s,min、实配面积：mm²/m；"
    "h 后的“（原 300）”：受剪承载力不足或受压区高度超过 ξ_b h0，条基加高，括号内为该段原高度；"
    "钢筋记法：A = HPB300，C = HRB400，D = HRB500，C10@170 即直径 10 mm、间距 170 mm；"
    "p_j 取基底净反力 q（基本组合）。";

// "C25，HRB400，砖墙，净保护层 40 mm（有垫层）".
std::string CurrentDesignSettingsSummary(const CurrentDesignSettings& settings);

// The row's notes, each a sentence, as the sheet gives them: a raised
// height ("条基高度应加大至 350 mm（第1段条基高度为 300 mm）"), no main bars,
// staggered bars from 2500 mm, concrete below C25, HRB500 in concrete below
// C30, h below 200 mm. The overview says each in a few words.
std::vector<std::string> CurrentDesignNotes(const CurrentDesign& design,
                                            const CurrentDesignSettings& settings);

// The overview as every view shows it: a line per width, numbers as numbers
// under the columns that give their places once (a tenth, the moment to
// three places, trailing zeros dropped), a raised height as its text
// "350（原 300）". CurrentDesignColumns is a line's texts.
Table CurrentDesignTable(const std::vector<CurrentDesign>& designs,
                         const CurrentDesignSettings& settings);
std::vector<TableColumn> CurrentDesignTableColumns();
std::vector<TableCell> CurrentDesignCells(const CurrentDesign& design,
                                          const CurrentDesignSettings& settings);
std::array<std::string, 12> CurrentDesignColumns(const CurrentDesign& design,
                                                 const CurrentDesignSettings& settings);

// Tab-separated, with no line end.
std::string CurrentDesignHeaderLine();
std::string CurrentDesignLine(const CurrentDesign& design, const CurrentDesignSettings& settings);

// The section's lines after its title, UTF-8, without line ends.
std::vector<std::string> CurrentDesignSectionLines(const CurrentDesign& design,
                                                   const CurrentDesignSettings& settings);

// Appends the section (kCurrentDesignTitle) to the sheet of a listed width,
// and its main bars to the layouts of its drawing, drawn first; a sheet of
// a width without a row stays as it is. Only a sheet that asks for it gets
// it, so the sheets without it read and draw as they always have.
void AddCurrentDesignSection(CalculationSheet& sheet, const RunRecord& record,
                             const CurrentDesignSettings& settings);

}  // namespace tavrel
