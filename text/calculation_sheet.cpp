#include "calculation_sheet.h"

#include <string_view>

#include "bar_notation.h"
#include "failure_text.h"
#include "input_boxes.h"
#include "sheet_numbers.h"
#include "typed_text.h"
#include "width_steps.h"

namespace tavrel {
namespace {

constexpr std::array<const char*, 3> kPassNames = {"第1段", "第2段", "第3段"};
constexpr std::array<const char*, 2> kGradeNames = {"I 级钢筋", "II 级钢筋"};
constexpr std::array<const char*, 2> kGradeShort = {"I", "II"};
constexpr std::array<const char*, 3> kDiameterNames = {"d1", "d2", "d3"};

SheetSection InputsSection(const RunRecord& record) {
    SheetSection section{"输入", {}};
    for (const InputBoxInfo& info : kInputBoxes) {
        const double value = record.inputs.*InputField(info.box);
        std::string line = std::string(info.caption) + " " + std::string(info.symbol) + " = " +
                           Number(value) + " " + std::string(info.unit);
        // What was typed, where the number alone would not say it.
        const std::string& text = record.Text(info.box);
        if (text != Number(value)) line += "（输入 “" + TypedTextShown(text) + "”）";
        section.lines.push_back(line);
    }
    return section;
}

std::string PassName(int pass) { return kPassNames[static_cast<std::size_t>(pass - 1)]; }

SheetSection RangeSection(const RunRecord& record, double width, const SlotRecord& slot,
                          bool listed) {
    SheetSection section{"设计宽度与条基高度", {}};
    const SlotDesign& design = slot.design;
    const std::string subject = listed ? "本行宽度 " : "宽度 ";
    if (design.pass == 0) {
        section.lines.push_back(subject + Mm(width) +
                                " 没有设计：宽度表中这一宽度的位置没有任何一段设计过。");
        return section;
    }
    const WidthRange& range = RangeOfPass(design.pass);
    const double from = RangeStart(record.inputs, range), to = RangeUpper(record.inputs, range);
    const std::string pass = PassName(design.pass);
    section.lines.push_back(subject + Mm(width) + " 由" + pass + "（" + Number(from) + " 至 " +
                            Mm(to) + "）以条基高度 h" + std::to_string(design.pass) + " = " +
                            Mm(design.height) + " 设计。");

    if (design.width != width) {
        // Off the 100 mm grid: the slot is shared with the row's width.
        const double index = design.width / 100 - 5;
        section.lines.push_back(
            pass + "从 " + Mm(from) +
            " 起每隔 100 mm 设计一个宽度，不在 100 mm 的整数倍上：设计宽度 " + Mm(design.width) +
            " 与" + subject + Mm(width) + " 在宽度表中是同一位置（" + Number(design.width) +
            " / 100 − 5 = " + Number(index) + "，取最近的整数，恰为一半时取偶数：" +
            std::to_string(SlotOfWidth(design.width)) + "），所以列出的是 b = " + Mm(design.width) +
            " 的设计，以下计算都用 b = " + Mm(design.width) + "。");
    }
    if (slot.replaced.pass != 0) {
        const SlotDesign& earlier = slot.replaced;
        if (earlier.width == design.width) {
            section.lines.push_back(Mm(design.width) + " 既是" + PassName(earlier.pass) +
                                    "的终点，也是" + pass + "的起点：" + PassName(earlier.pass) +
                                    "先以 h = " + Mm(earlier.height) + " 设计，" + pass +
                                    "又以 h = " + Mm(design.height) + " 重新设计，以后者为准。");
        } else {
            section.lines.push_back("宽度表的这一位置先由" + PassName(earlier.pass) +
                                    "以 b = " + Mm(earlier.width) + "、h = " + Mm(earlier.height) +
                                    " 设计，后由" + pass + "以 b = " + Mm(design.width) +
                                    "、h = " + Mm(design.height) + " 重新设计，以后者为准。");
        }
    }
    if (listed && record.failure) {
        section.lines.push_back(record.failure->width
                                    ? "本次计算在宽度 " + Mm(*record.failure->width) +
                                          " 处中止；本行在此之前已经列出，结果有效。"
                                    : "本次计算在列出本行之后中止；本行结果有效。");
    }
    return section;
}

// A moment per metre: every digit in N·mm/m as the run has it, or to
// 0.01 kN·m/m (q in kN/m² times mm² is 1e-3 N, so 1e6 of the run's units
// are one kN·m/m).
std::string MomentText(double moment, SheetDigits digits) {
    if (digits == SheetDigits::Exact) return Number(moment) + " N·mm/m";
    return Fixed(moment / 1e6, 2) + " kN·m/m";
}

// A moment as a factor in N·mm for a formula in N and mm: "15.61 × 10⁶".
std::string MomentFactor(double moment, SheetDigits digits) {
    if (digits == SheetDigits::Exact) return Number(moment);
    return Fixed(moment / 1e6, 2) + " × 10⁶";
}

SheetSection MomentSection(const SectionSteps& s, SheetDigits digits) {
    const std::string o = Operand(s.overhang);
    SheetSection section{"弯矩",
                         {"b − a = " + Number(s.w) + " − " + Operand(s.a) + " = " + Mm(s.overhang),
                          "M = q × 0.5 × (b − a) × (b − a) / 4",
                          "  = " + Operand(s.q) + " × 0.5 × " + o + " × " + o + " / 4",
                          "  = " + MomentText(s.moment, digits)}};
    if (digits == SheetDigits::Exact)
        section.lines.push_back("（逐步：" + Number(s.momentSteps[0]) + "，" +
                                Number(s.momentSteps[1]) + "，" + Number(s.momentSteps[2]) + "，" +
                                Number(s.momentSteps[3]) + "）");
    return section;
}

// What the derivation takes for granted, for the reviewer to accept or not.
SheetSection AssumptionsSection(const RunRecord& record, double width) {
    const DesignInputs& in = record.inputs;
    SheetSection section{"计算依据与假定", {}};
    auto& lines = section.lines;
    lines.push_back("q = " + Number(in.netPressure) +
                    " kN/m² 为荷载基本组合下的基底净反力（不计基础及其上回填土的自重）。");
    lines.push_back("c = " + Mm(in.cover) +
                    " 为基础底面至受力筋中心的距离，h0 = h − c；净保护层为 c − d/2。");
    const WallFaceMoments m = CompareWallFaceMoments(in.netPressure, width, in.wallWidth);
    lines.push_back("弯矩取墙边截面，a1 = (b − a) / 2 = (" + Number(width) + " − " +
                    Operand(in.wallWidth) + ") / 2 = " + Mm(m.b1) +
                    "，M = q a1² / 2 = " + Fixed(m.atFace, 2) + " kN·m/m。");
    lines.push_back(
        "GB 50007-2011 第 8.2.14 条对砖墙取 a1 = b1 + 60 mm（墙边向内 1/4 砖长）：a1 = " +
        Number(m.b1) + " + 60 = " + Mm(m.a1) + "，M = " + Fixed(m.brickWall, 2) +
        " kN·m/m，比本计算大 " + Fixed(m.increase * 100, 0) + " %；砖墙下的条基应按此复核。");
    lines.push_back(
        "抗剪验算 r = V / (0.07 f_c × 1000)，f_c = 10 N/mm²，是 GBJ 10-89 对 C20 混凝土的形式和取值；"
        "现行规范为 V_s ≤ 0.7 β_hs f_t A_0（GB 50007-2011 第 8.2.9、8.2.10 条）。");
    lines.push_back(
        "I 级、II 级钢筋 f_y = 210、310 N/mm² 是 GBJ 10-89 的取值（HPB235、HRB335），"
        "这两种钢筋已不再生产（GB/T 1499.1-2017、GB/T 1499.2-2018）；按现行规范的设计须另行计算。");
    return section;
}

SheetSection ShearSection(const SectionSteps& s, const SlotDesign& design, SheetDigits digits) {
    const std::string r = BeforeComparison(s.required, s.heightLessCover, 1, digits) + " mm";
    SheetSection section{
        "抗剪验算",
        {"所需有效高度 r = q × 0.5 × (b − a) / 0.07 / 10000",
         "  = " + Operand(s.q) + " × 0.5 × " + Operand(s.overhang) + " / 0.07 / 10000 = " + r}};
    if (digits == SheetDigits::Exact)
        section.lines.push_back("（逐步：" + Number(s.requiredSteps[0]) + "，" +
                                Number(s.requiredSteps[1]) + "，" + Number(s.requiredSteps[2]) +
                                "，" + Number(s.requiredSteps[3]) + "）");
    section.lines.push_back("h − c = " + Number(s.h) + " − " + Operand(s.c) + " = " +
                            Mm(s.heightLessCover));
    if (s.raised) {
        section.lines.push_back("h − c = " + Mm(s.heightLessCover) + " < r = " + r +
                                "：h0 提高到 r 以上的下一个 50 的倍数");
        section.lines.push_back("h0 = 50 × (取整(r / 50) + 1) = 50 × (取整(" +
                                BeforeTruncation(s.requiredOver50, 1, digits) + ") + 1) = 50 × " +
                                Number(s.raisedSteps) + " = " + Mm(s.h0));
        section.lines.push_back("h = h0 + c = " + Number(s.h0) + " + " + Operand(s.c) + "：" +
                                RaisedHeightText(s.h0 + s.c, design.pass, design.height));
    } else {
        section.lines.push_back("h − c = " + Mm(s.heightLessCover) + " ≥ r = " + r +
                                "：h0 不提高，h0 = " + Mm(s.h0));
    }
    return section;
}

SheetSection AreasSection(const SectionSteps& s, SheetDigits digits) {
    const bool exact = digits == SheetDigits::Exact;
    SheetSection section{"钢筋面积",
                         {"M / 0.9 = " + (exact ? Number(s.moment) : Fixed(s.moment / 1e6, 2)) +
                          " / 0.9 = " + (exact ? Number(s.lever) : MomentText(s.lever, digits))}};
    for (std::size_t g = 0; g < 2; ++g) {
        const GradeArea& area = g == 0 ? s.gradeI : s.gradeII;
        section.lines.push_back(
            std::string(kGradeNames[g]) + "（f_y = " + Number(area.strength) +
            " N/mm²）：A_s = M / 0.9 / f_y / h0 = " + MomentFactor(s.lever, digits) + " / " +
            Number(area.strength) + " / " + Operand(s.h0) + " = " +
            BeforeTruncation(area.exact, 0, digits) + "，取整 " + Number(area.steelArea) +
            " mm²/m");
    }
    return section;
}

SheetSection LayoutSection(std::size_t grade, const LayoutSteps& l, SheetDigits digits) {
    SheetSection section{
        std::string(kGradeNames[grade]) + "配筋（A_s = " + Number(l.area) + " mm²/m）", {}};
    auto& lines = section.lines;
    if (l.noSteel) {
        lines.push_back("A_s = 0：不需要钢筋，三种配筋都取 6-300（6 mm 钢筋，间距 300 mm）");
        return section;
    }
    // d² in mm², to 0.1 as the diameter it gives.
    const std::string squared = Rounded(l.diameterSteps[1], 1, digits);
    const std::string underRoot =
        "A_s × 0.6 / 3.1415926 = " + Operand(l.area) + " × 0.6 / 3.1415926 = " + squared;
    if (l.reached == LayoutStage::Started) {
        lines.push_back(underRoot + " < 0：负数不能开方");
        return section;
    }
    lines.push_back(underRoot);
    lines.push_back("150 mm 间距时所需直径 d150 = √(A_s × 0.6 / 3.1415926) = √" + squared + " = " +
                    Rounded(l.diameterAt150, 1, digits) + " mm");
    lines.push_back("d1 = 2 × (取整(0.5 × d150) − 1) = 2 × (取整(" +
                    BeforeTruncation(l.halfDiameter, 1, digits) +
                    ") − 1) = " + Mm(l.firstUnlimited));
    std::string limits = "d1 不小于 6 mm，大于 22 mm 时取 25 mm：";
    if (l.raisedTo6) {
        limits += Number(l.firstUnlimited) + " < 6，取 d1 = 6 mm";
    } else if (l.firstAbove22) {
        limits += Number(l.firstUnlimited) + " > 22，取 d1 = 25 mm";
    } else {
        limits += "d1 = " + Mm(l.choices[0].diameter);
    }
    lines.push_back(limits);
    const auto next = [&](const char* name, const char* plus, double unlimited) {
        std::string line = std::string(name) + " = d1 + " + plus + " = " + Mm(unlimited);
        if (unlimited > 22) line += " > 22 mm，取 25 mm";
        lines.push_back(line);
    };
    next("d2", "2", l.secondUnlimited);
    next("d3", "4", l.thirdUnlimited);
    if (l.reached != LayoutStage::Done) return section;

    lines.push_back(
        "间距 s = 10 × 取整(314.15926 × d × d / 4 / A_s)，即向下取到 10 mm；"
        "超过 300 mm 时取 6-300");
    for (std::size_t i = 0; i < 3; ++i) {
        const BarChoice& c = l.choices[i];
        std::string line = std::string(kDiameterNames[i]) + " = " + Mm(c.diameter) +
                           "：314.15926 × " + Number(c.diameter) + " × " + Number(c.diameter) +
                           " / 4 / " + Operand(l.area) + " = " +
                           BeforeTruncation(c.spacingSteps[3], 1, digits) + "，s = 10 × " +
                           Number(c.wholeTens) + " = " + Mm(c.spacing);
        if (c.tooWide) {
            line += " > 300 mm，间距过大 →" + LayoutText(c.layout);
        } else {
            line += " →" + LayoutText(c.layout);
        }
        lines.push_back(line);
    }
    return section;
}

SectionFigure FigureOf(double width, const SectionSteps& s, const SlotDesign& design,
                       const std::array<std::optional<LayoutSteps>, 2>& layouts) {
    SectionFigure figure;
    figure.width = width;
    figure.wallWidth = s.a;
    figure.cover = s.c;
    figure.h0 = s.h0;
    figure.height = s.h0 + s.c;
    figure.raised = s.raised;
    figure.designHeight = design.height;
    for (std::size_t g = 0; g < 2; ++g) {
        for (std::size_t i = 0; i < 3; ++i) {
            FigureLayout layout;
            layout.grade = static_cast<int>(g + 1);
            layout.number = static_cast<int>(i + 1);
            layout.bars = layouts[g]->choices[i].layout;
            layout.caption = std::string(kGradeShort[g]) + " 级 " + std::to_string(i + 1) + "：" +
                             LayoutText(layout.bars);
            figure.layouts.push_back(std::move(layout));
        }
    }
    return figure;
}

// The message's lines, one sheet line each.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<CalculationSheet> BuildCalculationSheet(const RunRecord& record, double width,
                                                      SheetDigits digits) {
    const ResultRow* row = record.RowOfWidth(width);
    const bool failedHere = !row && record.failure && record.failure->width == width;
    if (!row && !failedHere) return std::nullopt;

    CalculationSheet sheet;
    sheet.width = width;
    sheet.title = "计算过程：条基宽度 b = " + Mm(width);
    const WidthSteps steps = StepsOfWidth(record, width);
    // An off-grid row is designed at its slot's width, and so is its moment.
    const double designed = steps.slot.design.pass != 0 ? steps.slot.design.width : width;
    sheet.sections.push_back(AssumptionsSection(record, designed));
    sheet.sections.push_back(InputsSection(record));
    sheet.sections.push_back(RangeSection(record, width, steps.slot, row != nullptr));
    sheet.section = steps.section;
    sheet.layouts = steps.layouts;
    if (const std::optional<SectionSteps>& s = steps.section) {
        if (s->reached >= SectionStage::Moment) sheet.sections.push_back(MomentSection(*s, digits));
        if (s->reached >= SectionStage::Depth)
            sheet.sections.push_back(ShearSection(*s, steps.slot.design, digits));
        if (s->reached == SectionStage::Areas) {
            sheet.sections.push_back(AreasSection(*s, digits));
            for (std::size_t g = 0; g < 2; ++g)
                sheet.sections.push_back(LayoutSection(g, *steps.layouts[g], digits));
            if (sheet.layouts[0]->reached == LayoutStage::Done &&
                sheet.layouts[1]->reached == LayoutStage::Done)
                sheet.figure = FigureOf(width, *s, steps.slot.design, sheet.layouts);
        }
    }
    if (failedHere) sheet.sections.push_back({"计算中止", Lines(FailureText(*record.failure))});
    return sheet;
}

std::string RaisedHeightText(double height, int pass, double designHeight) {
    return "条基高度应加大至 " + Mm(height) + "（第" + std::to_string(pass) + "段条基高度为 " +
           Mm(designHeight) + "）";
}

std::string NumberedHeading(std::size_t number, const std::string& heading) {
    static constexpr std::array<const char*, 10> kDigits = {"〇", "一", "二", "三", "四",
                                                            "五", "六", "七", "八", "九"};
    std::string numeral;
    if (number >= 100) {
        numeral = std::to_string(number);
    } else {
        const std::size_t tens = number / 10, ones = number % 10;
        if (tens > 1) numeral += kDigits[tens];
        if (tens > 0) numeral += "十";
        if (ones > 0 || tens == 0) numeral += kDigits[ones];
    }
    return numeral + "、" + heading;
}

std::string SheetText(const CalculationSheet& sheet) {
    std::string text = sheet.title;
    text += '\n';
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSection& section = sheet.sections[i];
        text += '\n';
        text += NumberedHeading(i + 1, section.heading);
        text += '\n';
        for (const std::string& line : section.lines) {
            text += "  ";
            text += line;
            text += '\n';
        }
    }
    return text;
}

SectionFigure FigureForLayout(const SectionFigure& figure, std::size_t layout) {
    SectionFigure drawn = figure;
    if (const auto& own = figure.layouts.at(layout).section) {
        drawn.cover = own->cover;
        drawn.h0 = own->h0;
        drawn.height = own->height;
        drawn.raised = own->raised;
        drawn.distribution = own->distribution;
    }
    return drawn;
}

std::string LayoutBarMark(const FigureLayout& layout, const BarLayout& bars, int grade) {
    return layout.letter.empty() ? BarMark(bars, grade) : BarMark(bars, layout.letter);
}

}  // namespace tavrel
