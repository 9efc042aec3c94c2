#include "check_sheet.h"

#include <cmath>

#include "bar_layout.h"
#include "bar_notation.h"
#include "sheet_numbers.h"

namespace tavrel {
namespace {

// A miss comes from one subtraction and may carry the last bit of a decimal
// fraction (0.1000000000000014 for a 39.9 mm cover); a thousandth of a
// millimetre or of a mm^2 is finer than anything the rules tell apart.
std::string Miss(double miss) { return Number(std::round(miss * 1000) / 1000); }

struct RuleWords {
    const char* what;    // "直径 d"
    const char* symbol;  // "d"
    const char* unit;    // "mm"
    const char* limit;   // what the limit is, before it in a short verdict
};

RuleWords WordsOf(Rule rule) {
    switch (rule) {
        case Rule::MainDiameter:
        case Rule::DistributionDiameter: return {"直径 d", "d", "mm", ""};
        case Rule::MainSpacingMax:
        case Rule::MainSpacingMin:
        case Rule::DistributionSpacing: return {"间距 s", "s", "mm", ""};
        case Rule::MinimumArea: return {"面积 A_s", "A_s", "mm²/m", "A_s,min "};
        case Rule::CalculatedArea: return {"面积 A_s", "A_s", "mm²/m", "计算 "};
        case Rule::DistributionArea: return {"面积 A_s", "A_s", "mm²/m", ""};
        case Rule::Cover: return {"净保护层 c − d/2", "c − d/2", "mm", ""};
        case Rule::EdgeHeight: return {"条基高度 h", "h", "mm", ""};
    }
    return {"", "", "", ""};
}

const char* Relation(Rule rule) { return IsUpperLimit(rule) ? " ≤ " : " ≥ "; }

// "d 6 ≥ 10 ✗ 差 4": one rule of a layout's line, units in the line above.
std::string ShortVerdictText(const RuleVerdict& verdict) {
    const RuleWords words = WordsOf(verdict.rule);
    std::string text = std::string(words.symbol) + " " + Number(verdict.value) +
                       Relation(verdict.rule) + words.limit + Number(verdict.limit) +
                       (verdict.passes ? " ✓" : " ✗");
    if (!verdict.passes) text += " 差 " + Miss(verdict.Miss());
    return text;
}

std::string Mark(bool passes) { return passes ? kPassMark : kFailMark; }

const char* GradeName(int grade) { return grade == 1 ? "I" : "II"; }

void AddGradeLayouts(int grade, const GradeCheck& check, std::vector<std::string>& lines) {
    for (const LayoutCheck& layout : check.layouts) {
        std::string head = std::string(GradeName(grade)) + " 级 " + BarMark(layout.layout, grade);
        if (layout.layout.minimum) head += "（设计的 6-300）";
        lines.push_back(head + "：" + Mark(layout.Passes()));
        std::string rules = "  ";
        for (const RuleVerdict& verdict : layout.verdicts) {
            if (rules.size() > 2) rules += "；";
            rules += ShortVerdictText(verdict);
        }
        lines.push_back(rules);
    }
}

// What would let a grade have bars when none of its series passes.
std::string NoSuggestionText(int grade, const GradeCheck& check, const RowCheck& row,
                             const CheckSettings& settings) {
    if (check.coverNeeded > 0) {
        const double diameter = 2 * (check.coverNeeded - row.minimumCover);
        return "无满足要求的布置：所需的 " + Number(diameter) + " mm 钢筋净保护层 " +
               Number(ClearCover(row.cover, diameter)) + " mm < " + Number(row.minimumCover) +
               " mm（" + (settings.blindingLayer ? "有垫层" : "无垫层") + "），c 应加大至 " +
               Mm(check.coverNeeded);
    }
    const std::span<const double> diameters = MainDiameters(grade);
    const BarLayout largest{diameters.back(), kMinimumMainSpacing};
    std::string text = "无满足要求的布置（最大 " + BarMark(largest, grade) + " 仅 " +
                       Number(ProvidedArea(largest)) + " mm²/m）：";
    const GradeCheck& other = grade == 1 ? row.gradeII : row.gradeI;
    std::vector<std::string> ways;
    if (check.heightNeeded > 0) ways.push_back("条基高度加大至 " + Mm(check.heightNeeded));
    if (grade == 1 && other.suggestion) ways.push_back("改用 II 级钢筋");
    if (ways.empty()) return text + "须修改设计（加大高度或改变宽度）";
    for (std::size_t i = 0; i < ways.size(); ++i) text += (i == 0 ? "" : "，或") + ways[i];
    return text;
}

void AddSuggestion(int grade, const GradeCheck& check, const RowCheck& row,
                   const CheckSettings& settings, std::vector<std::string>& lines) {
    std::string line = std::string(GradeName(grade)) + " 级：所需 max(计算 A_s, A_s,min) = max(" +
                       Number(check.requiredArea) + ", " + Number(row.minimumArea) +
                       ") = " + Number(check.targetArea) + " mm²/m → ";
    if (check.suggestion) {
        line += BarMark(check.suggestion->layout, grade) +
                "，实配 A_s = " + Number(check.suggestion->area) + " mm²/m";
    } else {
        line += NoSuggestionText(grade, check, row, settings);
    }
    lines.push_back(line);
}

}  // namespace

std::optional<CalculationSheet> BuildSheetWithChecks(const RunRecord& record, double width,
                                                     const CheckSettings& settings,
                                                     SheetDigits digits) {
    std::optional<CalculationSheet> sheet = BuildCalculationSheet(record, width, digits);
    const std::optional<std::size_t> index = record.IndexOfWidth(width);
    if (!sheet || !index || settings.rules == RuleSet::None) return sheet;
    const std::optional<RowCheck> check = CheckRow(record, *index, settings);
    sheet->sections.push_back({CheckSectionTitle(settings), CheckSectionLines(check, settings)});
    if (!check || !sheet->figure) return sheet;
    sheet->figure->blinding = settings.blindingLayer;
    if (check->distribution) sheet->figure->distribution = check->distribution->layout;
    const std::array<const GradeCheck*, 2> grades = {&check->gradeI, &check->gradeII};
    for (std::size_t g = 0; g < grades.size(); ++g) {
        const std::optional<Suggestion>& suggestion = grades[g]->suggestion;
        if (!suggestion) continue;
        FigureLayout layout;
        layout.grade = static_cast<int>(g + 1);
        layout.number = 0;  // not one of the design's three
        layout.bars = suggestion->layout;
        layout.caption = std::string("建议 ") + GradeName(layout.grade) + " 级：" +
                         BarMark(layout.bars, layout.grade);
        // The first suggestion is what the drawing shows first.
        if (sheet->figure->shown < 6) sheet->figure->shown = sheet->figure->layouts.size();
        sheet->figure->layouts.push_back(std::move(layout));
    }
    return sheet;
}

std::string_view RuleSetCaption(RuleSet rules) {
    return rules == RuleSet::None ? "不检查" : "GB 50007-2011";
}

std::string CheckSectionTitle(const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return "构造检查";
    return "构造检查 (" + std::string(RuleSetCaption(settings.rules)) + " 第 8.2.1 条)";
}

std::string VerdictText(const RuleVerdict& verdict, const std::string& note) {
    const RuleWords words = WordsOf(verdict.rule);
    std::string text = std::string(words.what) + " = " + Number(verdict.value) + " " + words.unit +
                       Relation(verdict.rule) + Number(verdict.limit) + " " + words.unit + note +
                       " " + Mark(verdict.passes);
    if (!verdict.passes) text += "，差 " + Miss(verdict.Miss()) + " " + words.unit;
    return text;
}

std::vector<std::string> CheckSectionLines(const std::optional<RowCheck>& check,
                                           const CheckSettings& settings) {
    if (!check)
        return {"未作构造检查（构造检查规则：" + std::string(RuleSetCaption(settings.rules)) +
                "）"};
    const RowCheck& c = *check;
    std::vector<std::string> lines;
    lines.push_back(kBarMarkKey);
    lines.push_back("h = h0 + c = " + Number(c.h0) + " + " + Number(c.cover) + " = " +
                    Number(c.height) + " mm");
    if (c.raised) lines.push_back(RaisedHeightText(c.height, c.pass, c.designHeight));
    lines.push_back(VerdictText(c.edgeHeight, "（第 8.2.1-1 条，边缘高度）"));
    // 1000 × h is worked first, so a height near the largest double overflows
    // there although 0.15% of the product would be finite: say so rather
    // than show an infinite product of finite numbers.
    const bool overflowed = !std::isfinite(c.minimumArea) && std::isfinite(c.height);
    lines.push_back("A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × " + Number(c.height) + " = " +
                    (overflowed ? std::string("溢出（1000 × h 超出双精度数的范围）")
                                : Number(c.minimumArea) + " mm²/m"));
    lines.push_back("净保护层 c − d/2 ≥ " + Mm(c.minimumCover) + "（" +
                    (settings.blindingLayer ? "有垫层" : "无垫层") + "；c = " + Mm(c.cover) +
                    " 量至钢筋中心，每种布置按其直径检查）");

    lines.push_back("受力筋：直径 d ≥ " + Number(kMinimumMainDiameter) + " mm，间距 " +
                    Number(kMinimumMainSpacing) + " mm ≤ s ≤ " + Number(kMaximumMainSpacing) +
                    " mm，面积 A_s ≥ A_s,min 且 ≥ 计算 A_s（mm²/m）");
    AddGradeLayouts(1, c.gradeI, lines);
    AddGradeLayouts(2, c.gradeII, lines);
    lines.push_back("设计的 6 种布置中满足全部要求的：" + std::to_string(c.PassingLayouts()) +
                    " 种");
    if (c.staggeredLength > 0) {
        lines.push_back("b = " + Number(c.width) + " mm ≥ " + Number(kStaggeredFromWidth) +
                        " mm：受力筋长度可取 0.9 b = 0.9 × " + Number(c.width) + " = " +
                        Mm(c.staggeredLength) + "，交错布置（第 8.2.1-5 条）");
    }

    lines.push_back(
        "建议受力筋（I 级 d = 10～22 mm，II 级 d = 10～32 mm，净保护层满足者；取 s ≥ 100 mm "
        "时面积够用的最小直径，s 取其中最大的 10 mm 整倍数，≤ 200 mm）：");
    AddSuggestion(1, c.gradeI, c, settings, lines);
    AddSuggestion(2, c.gradeII, c, settings, lines);

    lines.push_back("分布筋：d = 8、10、12 mm，s ≤ " + Number(kMaximumDistributionSpacing) +
                    " mm，A_s ≥ 15% × 受力筋 A_s");
    if (c.distribution) {
        lines.push_back("15% × " + Number(c.mainAreaForDistribution) +
                        "（两级建议中较大的实配 A_s）= " +
                        Number(DistributionTarget(c.mainAreaForDistribution)) + " mm²/m → " +
                        BarMark(c.distribution->layout, 1) +
                        "，实配 A_s = " + Number(c.distribution->area) + " mm²/m");
    } else if (c.mainAreaForDistribution > 0) {
        const BarLayout largest{kDistributionDiameters.back(), kMinimumMainSpacing};
        lines.push_back("15% × " + Number(c.mainAreaForDistribution) + " = " +
                        Number(DistributionTarget(c.mainAreaForDistribution)) +
                        " mm²/m：无满足要求的分布筋（最大 " + BarMark(largest, 1) + " 仅 " +
                        Number(ProvidedArea(largest)) + " mm²/m）");
    } else {
        lines.push_back("受力筋无满足要求的布置，分布筋无从选起");
    }
    return lines;
}

}  // namespace tavrel
