#include "check_sheet.h"

#include <cmath>

#include "bar_layout.h"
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
};

RuleWords WordsOf(Rule rule) {
    switch (rule) {
        case Rule::MainDiameter:
        case Rule::DistributionDiameter: return {"直径 d", "d", "mm"};
        case Rule::MainSpacingMax:
        case Rule::MainSpacingMin:
        case Rule::DistributionSpacing: return {"间距 s", "s", "mm"};
        case Rule::MinimumArea:
        case Rule::DistributionArea: return {"面积 A_s", "A_s", "mm²/m"};
        case Rule::Cover: return {"保护层 c", "c", "mm"};
    }
    return {"", "", ""};
}

const char* Relation(Rule rule) { return IsUpperLimit(rule) ? " ≤ " : " ≥ "; }

// "d 6 ≥ 10 ✗ 差 4": one rule of a layout's line, units in the line above.
std::string ShortVerdictText(const RuleVerdict& verdict) {
    std::string text = std::string(WordsOf(verdict.rule).symbol) + " " + Number(verdict.value) +
                       Relation(verdict.rule) + Number(verdict.limit) +
                       (verdict.passes ? " ✓" : " ✗");
    if (!verdict.passes) text += " 差 " + Miss(verdict.Miss());
    return text;
}

// A layout in a line of text, without the blank of its sign position:
// "6@ 90", "6-300".
std::string LayoutInLine(const BarLayout& layout) {
    std::string text = LayoutText(layout);
    if (text.starts_with(' ')) text.erase(0, 1);
    return text;
}

std::string Mark(bool passes) { return passes ? kPassMark : kFailMark; }

void AddGradeLayouts(const char* grade, const GradeCheck& check, std::vector<std::string>& lines) {
    for (const LayoutCheck& layout : check.layouts) {
        std::string head = std::string(grade) + " 级 " + LayoutInLine(layout.layout);
        if (layout.layout.minimum) {
            const BarLayout& bars = layout.layout;
            head += "（按 " + LayoutInLine({bars.diameter, bars.spacing}) + "）";
        }
        lines.push_back(head + "：" + Mark(layout.Passes()));
        std::string rules = "  ";
        // The cover is the row's and stands once, above.
        for (const RuleVerdict& verdict : layout.verdicts) {
            if (verdict.rule == Rule::Cover) continue;
            if (rules.size() > 2) rules += "；";
            rules += ShortVerdictText(verdict);
        }
        lines.push_back(rules);
    }
}

void AddSuggestion(const char* grade, const GradeCheck& check, double minimumArea,
                   std::vector<std::string>& lines) {
    std::string line = std::string(grade) + " 级：所需 max(计算 A_s, A_s,min) = max(" +
                       Number(check.requiredArea) + ", " + Number(minimumArea) +
                       ") = " + Number(check.targetArea) + " mm²/m → ";
    if (check.suggestion) {
        line += LayoutInLine(check.suggestion->layout) +
                "，实配 A_s = " + Number(check.suggestion->area) + " mm²/m";
    } else {
        const BarLayout largest{kMainDiameters.back(), kMinimumMainSpacing};
        line += "无满足要求的布置（最大 " + LayoutInLine(largest) + " 仅 " +
                Number(ProvidedArea(largest)) + " mm²/m）";
    }
    lines.push_back(line);
}

}  // namespace

std::optional<CalculationSheet> BuildSheetWithChecks(const RunRecord& record, double width,
                                                     const CheckSettings& settings) {
    std::optional<CalculationSheet> sheet = BuildCalculationSheet(record, width);
    const std::optional<std::size_t> index = record.IndexOfWidth(width);
    if (!sheet || !index || settings.rules == RuleSet::None) return sheet;
    const std::optional<RowCheck> check = CheckRow(record, *index, settings);
    sheet->sections.push_back({CheckSectionTitle(settings), CheckSectionLines(check, settings)});
    if (!check || !sheet->figure) return sheet;
    const std::array<const GradeCheck*, 2> grades = {&check->gradeI, &check->gradeII};
    for (std::size_t g = 0; g < grades.size(); ++g) {
        const std::optional<Suggestion>& suggestion = grades[g]->suggestion;
        if (!suggestion) continue;
        FigureLayout layout;
        layout.grade = static_cast<int>(g + 1);
        layout.number = 0;  // not one of the design's three
        layout.bars = suggestion->layout;
        layout.caption =
            std::string("建议 ") + (g == 0 ? "I" : "II") + " 级：" + LayoutText(layout.bars);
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
    lines.push_back("h = h0 + c = " + Number(c.h0) + " + " + Number(c.cover) + " = " +
                    Number(c.height) + " mm");
    // 1000 × h is worked first, so a height near the largest double overflows
    // there although 0.15% of the product would be finite: say so rather
    // than show an infinite product of finite numbers.
    const bool overflowed = !std::isfinite(c.minimumArea) && std::isfinite(c.height);
    lines.push_back("A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × " + Number(c.height) + " = " +
                    (overflowed ? std::string("溢出（1000 × h 超出双精度数的范围）")
                                : Number(c.minimumArea) + " mm²/m"));
    lines.push_back(VerdictText(Judge(Rule::Cover, c.cover, c.minimumCover),
                                settings.blindingLayer ? "（有垫层）" : "（无垫层）"));

    lines.push_back("受力筋：直径 d ≥ " + Number(kMinimumMainDiameter) + " mm，间距 " +
                    Number(kMinimumMainSpacing) + " mm ≤ s ≤ " + Number(kMaximumMainSpacing) +
                    " mm，面积 A_s ≥ A_s,min（mm²/m）");
    AddGradeLayouts("I", c.gradeI, lines);
    AddGradeLayouts("II", c.gradeII, lines);
    lines.push_back("设计的 6 种布置中满足全部要求的：" + std::to_string(c.PassingLayouts()) +
                    " 种");

    lines.push_back("建议受力筋（d = 10～25 mm，s = 200～100 mm 每档 10 mm，面积够用者中最小）：");
    AddSuggestion("I", c.gradeI, c.minimumArea, lines);
    AddSuggestion("II", c.gradeII, c.minimumArea, lines);

    lines.push_back("分布筋：d ≥ " + Number(kMinimumDistributionDiameter) + " mm，s ≤ " +
                    Number(kMaximumDistributionSpacing) + " mm，A_s ≥ 15% × 受力筋 A_s");
    if (c.distribution) {
        lines.push_back("15% × " + Number(c.mainAreaForDistribution) +
                        "（两级建议中较大的实配 A_s）= " +
                        Number(DistributionTarget(c.mainAreaForDistribution)) + " mm²/m → " +
                        LayoutInLine(c.distribution->layout) +
                        "，实配 A_s = " + Number(c.distribution->area) + " mm²/m");
    } else {
        lines.push_back("受力筋无满足要求的布置，分布筋无从选起");
    }
    return lines;
}

}  // namespace tavrel
