#include "current_design_text.h"

#include <algorithm>
#include <cmath>

#include "bar_notation.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "result_list_text.h"
#include "sheet_numbers.h"

namespace tavrel {
namespace {

// An engineer's precision: forces and lengths to 0.1, moments to 0.001,
// areas to 0.1 mm²/m; whole numbers stay whole ("255", "53").
std::string One(double value) { return Rounded(value, 1, SheetDigits::Engineer); }
std::string Three(double value) { return Rounded(value, 3, SheetDigits::Engineer); }
// Ratios (β_hs, α_s, ξ) to 0.0001.
std::string Four(double value) { return Rounded(value, 4, SheetDigits::Engineer); }

const char* BlindingWords(const CurrentDesignSettings& settings) {
    return settings.blindingLayer ? "有垫层" : "无垫层";
}

std::string Letter(const CurrentDesignSettings& settings) {
    return std::string(InfoOf(settings.steel).letter);
}

std::string Mark(const Suggestion& bars, const CurrentDesignSettings& settings) {
    return BarMark(bars.layout, Letter(settings));
}

std::string LargestBars(const CurrentDesignSettings& settings) {
    const BarLayout largest{InfoOf(settings.steel).diameters.back(), kMinimumMainSpacing};
    return BarMark(largest, Letter(settings)) + " 仅 " + Number(ProvidedArea(largest)) + " mm²/m";
}

// "V_c = 0.7 β_hs f_t · 1000 · h0 = 0.7 × 1 × 1.27 × 1000 × 255 = 226.7 kN/m".
std::string ShearLine(double betaHs, double ft, double h0, double vc) {
    return "V_c = 0.7 β_hs f_t · 1000 · h0 = 0.7 × " + Rounded(betaHs, 4, SheetDigits::Engineer) +
           " × " + Number(ft) + " × 1000 × " + One(h0) + " = " + One(vc) + " kN/m";
}

// "α_s = M / (α_1 f_c b h0²) = 17.405 × 10⁶ / (1 × 11.9 × 1000 × 255²) = 0.0225".
std::string AlphaSLine(const CurrentDesign& d, double h0, double alphaS) {
    return "α_s = M / (α_1 f_c b h0²) = " + Three(d.moment) + " × 10⁶ / (" + Number(d.alpha1) +
           " × " + Number(d.fc) + " × 1000 × " + One(h0) + "²) = " + Four(alphaS);
}

// ξ against ξ_b, or a section that cannot hold M at all (2α_s ≥ 1).
std::string XiLine(const CurrentDesign& d, double alphaS, double xi) {
    if (!(2 * alphaS < 1) || std::isnan(xi))
        return "2α_s = " + Four(2 * alphaS) + " ≥ 1，截面受压区不足 " + kFailMark;
    const bool within = xi <= d.xiB;
    return "ξ = 1 − √(1 − 2α_s) = 1 − √(1 − 2 × " + Four(alphaS) + ") = " + Four(xi) +
           (within ? " ≤ " : " > ") + "ξ_b = " + Rounded(d.xiB, 3, SheetDigits::Engineer) + " " +
           (within ? kPassMark : kFailMark);
}

}  // namespace

std::string CurrentDesignSettingsSummary(const CurrentDesignSettings& settings) {
    return std::string(InfoOf(settings.concrete).name) + "，" +
           std::string(InfoOf(settings.steel).name) + "，" +
           std::string(InfoOf(settings.wall).caption) + "，净保护层 " + Mm(ClearCoverOf(settings)) +
           "（" + BlindingWords(settings) + "）";
}

namespace {

// A note in the overview's few words and in the sheet's full sentence.
struct Note {
    std::string brief;
    std::string full;
};

std::vector<Note> NotesOf(const CurrentDesign& d, const CurrentDesignSettings& settings) {
    std::vector<Note> notes;
    if (d.raised)
        notes.push_back({"条基高度应加大至 " + Mm(d.height),
                         RaisedHeightText(d.height, d.pass, d.rangeHeight)});
    if (!d.main)
        notes.push_back(
            {"无满足要求的受力筋", "无满足要求的受力筋（" + LargestBars(settings) + "）"});
    if (d.staggeredLength > 0)
        notes.push_back({"受力筋长 0.9b = " + Mm(d.staggeredLength) + "，交错布置",
                         "b ≥ " + Number(kStaggeredFromWidth) + " mm：受力筋可取 0.9b = " +
                             Mm(d.staggeredLength) + "，交错布置（GB 50007-2011 第 8.2.1-5 条）"});
    if (d.concreteBelowC25)
        notes.push_back(
            {"混凝土低于 C25", "混凝土低于 C25：GB 55008-2021 要求钢筋混凝土构件不低于 C25"});
    if (d.hrb500BelowC30)
        notes.push_back({"HRB500 须 C30 以上", "HRB500 钢筋：GB 55008-2021 要求混凝土不低于 C30"});
    if (d.belowEdgeHeight)
        notes.push_back({"h < " + Mm(kMinimumEdgeHeight), "条基高度 h = " + Mm(d.height) + " < " +
                                                              Mm(kMinimumEdgeHeight) +
                                                              "（GB 50007-2011 第 8.2.1-1 条）"});
    return notes;
}

}  // namespace

std::vector<std::string> CurrentDesignNotes(const CurrentDesign& d,
                                            const CurrentDesignSettings& settings) {
    std::vector<std::string> notes;
    for (Note& note : NotesOf(d, settings)) notes.push_back(std::move(note.full));
    return notes;
}

std::vector<TableColumn> CurrentDesignTableColumns() {
    // The overview's places, as an engineer reads them (One, Three).
    constexpr std::array<int, 12> kDecimals = {kAllDigits, kAllDigits, 1, 1,          1, 3,
                                               1,          1,          0, kAllDigits, 0, 0};
    std::vector<TableColumn> columns;
    for (std::size_t i = 0; i < kCurrentDesignHeaders.size(); ++i)
        columns.push_back({kCurrentDesignHeaders[i], "", kDecimals[i], true, CellAlign::Left});
    return columns;
}

std::vector<TableCell> CurrentDesignCells(const CurrentDesign& d,
                                          const CurrentDesignSettings& settings) {
    TableCell height = d.height;
    if (d.raised) height = Number(d.height) + "（原 " + Number(d.rangeHeight) + "）";
    std::string notes;
    for (const Note& note : NotesOf(d, settings)) notes += (notes.empty() ? "" : "；") + note.brief;
    return {d.width,
            std::move(height),
            d.h0,
            d.shear,
            d.vc,
            d.moment,
            d.calculatedArea,
            d.minimumArea,
            d.main ? Mark(*d.main, settings) : kNoSuggestion,
            d.main ? TableCell(d.main->area) : TableCell(),
            d.distribution ? Mark(*d.distribution, settings) : kNoSuggestion,
            notes.empty() ? TableCell() : TableCell(std::move(notes))};
}

Table CurrentDesignTable(const std::vector<CurrentDesign>& designs,
                         const CurrentDesignSettings& settings) {
    Table table{CurrentDesignTableColumns(), {}};
    for (const CurrentDesign& design : designs)
        table.rows.push_back(CurrentDesignCells(design, settings));
    return table;
}

std::array<std::string, 12> CurrentDesignColumns(const CurrentDesign& d,
                                                 const CurrentDesignSettings& settings) {
    const std::vector<std::string> texts =
        RowTexts({CurrentDesignTableColumns(), {CurrentDesignCells(d, settings)}}, 0);
    std::array<std::string, 12> columns;
    std::copy(texts.begin(), texts.end(), columns.begin());
    return columns;
}

std::string CurrentDesignHeaderLine() { return TabSeparated(kCurrentDesignHeaders); }

std::string CurrentDesignLine(const CurrentDesign& design, const CurrentDesignSettings& settings) {
    return TabSeparated(CurrentDesignColumns(design, settings));
}

std::vector<std::string> CurrentDesignSectionLines(const CurrentDesign& d,
                                                   const CurrentDesignSettings& settings) {
    const ConcreteGradeInfo& concrete = InfoOf(settings.concrete);
    const SteelGradeInfo& steel = InfoOf(settings.steel);
    std::vector<std::string> lines;
    lines.push_back("材料：混凝土 " + std::string(concrete.name) + "，f_t = " + Number(d.ft) +
                    " N/mm²（GB 50010-2010 表 4.1.4-2）；钢筋 " + std::string(steel.name) +
                    "，f_y = " + Number(d.fy) + " N/mm²（GB 50010-2010 表 4.2.3-1）");
    lines.push_back("p_j = q = " + Number(d.pressure) +
                    " kN/m²（基本组合下的基底净反力）；净保护层 c = " + Mm(d.clearCover) + "（" +
                    BlindingWords(settings) + "，不小于 " +
                    Mm(MinimumCover(CheckSettings{RuleSet::Gb50007_2011, settings.blindingLayer})) +
                    "，GB 50007-2011 第 8.2.1-3 条）");
    lines.push_back("b1 = (b − a)/2 = (" + Number(d.width) + " − " + Operand(d.wallWidth) +
                    ")/2 = " + Mm(d.b1));
    if (settings.wall == WallMaterial::Brick) {
        lines.push_back("a1 = b1 + 60 = " + Number(d.b1) + " + 60 = " + Mm(d.a1) +
                        "（砖墙，放脚不大于 1/4 砖长，GB 50007-2011 第 8.2.14 条）");
    } else {
        lines.push_back("a1 = b1 = " + Mm(d.a1) + "（混凝土墙，GB 50007-2011 第 8.2.14 条）");
    }
    lines.push_back("M = p_j a1² / 2 = 0.5 × " + Number(d.pressure) + " × " + Operand(d.a1 / 1000) +
                    "² = " + Three(d.moment) + " kN·m/m（GB 50007-2011 第 8.2.14 条）");
    lines.push_back("V_s = p_j b1 = " + Number(d.pressure) + " × " + Operand(d.b1 / 1000) + " = " +
                    One(d.shear) + " kN/m（GB 50007-2011 第 8.2.10 条）");
    if (d.rounds > 1) {
        std::string rounds;
        for (std::size_t i = 0; i < d.rounds; ++i)
            rounds += (i == 0 ? "" : " → ") + Number(d.roundDiameters[i]);
        lines.push_back("h0 随所选受力筋直径 d 重算，直至所选直径不变：d = " + rounds + " mm");
    }
    const std::string offset = Number(d.clearCover) + " − " + Number(d.diameter) + "/2";
    if (d.raised) {
        const ShearResistance low = ShearResistanceAt(d.h0AtRangeHeight, d.ft);
        lines.push_back("h = " + Number(d.rangeHeight) + " mm：h0 = h − c − d/2 = " +
                        Number(d.rangeHeight) + " − " + offset + " = " + Mm(d.h0AtRangeHeight) +
                        "，" + ShearLine(low.betaHs, d.ft, d.h0AtRangeHeight, d.vcAtRangeHeight) +
                        " < V_s = " + One(d.shear) + " kN/m " + kFailMark);
    }
    if (d.raisedForBending) {
        lines.push_back("h = " + Number(d.bendingCheckHeight) +
                        " mm：h0 = h − c − d/2 = " + Number(d.bendingCheckHeight) + " − " + offset +
                        " = " + Mm(d.h0AtBendingCheck) + "，" +
                        AlphaSLine(d, d.h0AtBendingCheck, d.alphaSAtBendingCheck) + "，" +
                        XiLine(d, d.alphaSAtBendingCheck, d.xiAtBendingCheck));
    }
    if (d.raised) {
        const char* demand = !d.raisedForBending ? "受剪承载力"
                             : d.raisedForShear  ? "受剪承载力及 ξ ≤ ξ_b "
                                                 : " ξ ≤ ξ_b ";
        lines.push_back(RaisedHeightText(d.height, d.pass, d.rangeHeight) + "：取满足" + demand +
                        "的最小 50 mm 整倍数");
    }
    lines.push_back("h0 = h − c − d/2 = " + Number(d.height) + " − " + offset + " = " + Mm(d.h0));
    std::string beta =
        "β_hs = (800/h0)^(1/4) = (800/" + Number(d.shearDepth) + ")^(1/4) = " + Four(d.betaHs);
    if (d.shearDepth != d.h0)
        beta += "（h0 " +
                std::string(d.h0 < kShearDepthLow ? "< 800 mm 时取 800" : "> 2000 mm 时取 2000") +
                "）";
    lines.push_back(beta + "（GB 50007-2011 第 8.2.9 条）");
    lines.push_back(ShearLine(d.betaHs, d.ft, d.h0, d.vc) + (d.vc >= d.shear ? " ≥ " : " < ") +
                    "V_s = " + One(d.shear) + " kN/m " + (d.vc >= d.shear ? kPassMark : kFailMark) +
                    "（GB 50007-2011 第 8.2.9 条）");
    lines.push_back("A_s1 = M / (0.9 f_y h0) = " + Three(d.moment) + " × 10⁶ / (0.9 × " +
                    Number(d.fy) + " × " + One(d.h0) + ") = " + One(d.leverArmArea) +
                    " mm²/m（GB 50007-2011 第 8.2.12 条）");
    lines.push_back(AlphaSLine(d, d.h0, d.alphaS) + "（α_1 = " + Number(d.alpha1) +
                    "，GB 50010-2010 第 6.2.6 条；f_c = " + Number(d.fc) +
                    " N/mm²，GB 50010-2010 表 4.1.4-1；b = 1000 mm）");
    lines.push_back(XiLine(d, d.alphaS, d.xi) +
                    "（ξ_b = β_1 / (1 + f_y / (E_s ε_cu)) = " + Number(kStressBlockBeta1) +
                    " / (1 + " + Number(d.fy) + " / (" + Number(steel.es) + " × " +
                    Number(kUltimateStrain) + "))，GB 50010-2010 第 6.2.7 条）");
    lines.push_back("A_s2 = α_1 f_c b h0 ξ / f_y = " + Number(d.alpha1) + " × " + Number(d.fc) +
                    " × 1000 × " + One(d.h0) + " × " + Four(d.xi) + " / " + Number(d.fy) + " = " +
                    One(d.stressBlockArea) + " mm²/m（GB 50010-2010 第 6.2.10 条）");
    lines.push_back("A_s = max(A_s1, A_s2) = max(" + One(d.leverArmArea) + ", " +
                    One(d.stressBlockArea) + ") = " + One(d.calculatedArea) + " mm²/m（" +
                    (d.stressBlockArea > d.leverArmArea ? "A_s2" : "A_s1") + " 控制）");
    lines.push_back("A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × " + Number(d.height) + " = " +
                    One(d.minimumArea) + " mm²/m（GB 50007-2011 第 8.2.1-3 条）");
    lines.push_back("所需 max(A_s, A_s,min) = max(" + One(d.calculatedArea) + ", " +
                    One(d.minimumArea) + ") = " + One(d.targetArea) + " mm²/m");
    std::string main = "受力筋（" + std::string(steel.name) +
                       " d = " + Number(steel.diameters.front()) + "～" +
                       Number(steel.diameters.back()) + " mm，" + Number(kMinimumMainSpacing) +
                       " mm ≤ s ≤ " + Number(kMaximumMainSpacing) +
                       " mm，取面积够用的最小直径及其最大间距，GB 50007-2011 第 8.2.1-3 条）：";
    if (d.main) {
        main += Mark(*d.main, settings) + "，实配 A_s = 1000 × π × " +
                Number(d.main->layout.diameter) + "²/4 / " + Number(d.main->layout.spacing) +
                " = " + Number(d.main->area) + " mm²/m ≥ " + One(d.targetArea) + " mm²/m";
    } else {
        main += "无满足要求的布置（" + LargestBars(settings) + "）";
    }
    lines.push_back(main);
    std::string distribution = "分布筋（d = 8、10、12 mm，s ≤ " +
                               Number(kMaximumDistributionSpacing) +
                               " mm，A_s ≥ 15% × 受力筋实配面积，GB 50007-2011 第 8.2.1-3 条）：";
    if (d.main && d.distribution) {
        distribution += "15% × " + Number(d.main->area) + " = " +
                        Rounded(d.distributionTarget, 2, SheetDigits::Engineer) + " mm²/m → " +
                        Mark(*d.distribution, settings) + "，实配 " + Number(d.distribution->area) +
                        " mm²/m";
    } else {
        distribution += kNoSuggestion;
    }
    lines.push_back(distribution);
    for (const std::string& note : CurrentDesignNotes(d, settings)) lines.push_back("注：" + note);
    return lines;
}

void AddCurrentDesignSection(CalculationSheet& sheet, const RunRecord& record,
                             const CurrentDesignSettings& settings) {
    const std::optional<CurrentDesign> design = CurrentDesignOfWidth(record, sheet.width, settings);
    if (!design) return;
    sheet.sections.push_back({kCurrentDesignTitle, CurrentDesignSectionLines(*design, settings)});
    if (!sheet.figure || !design->main) return;
    // Offered to the drawing and shown first: whoever asked for the design
    // to today's codes wants to see its bars (the window keeps a layout the
    // engineer picked).
    FigureLayout layout;
    layout.grade = settings.steel == SteelGrade::HPB300 ? 1 : 2;
    layout.number = 0;  // not one of the design's three
    layout.bars = design->main->layout;
    layout.letter = Letter(settings);
    layout.caption = "现行规范：" + Mark(*design->main, settings);
    layout.section = FigureLayout::OwnSection{
        design->clearCover + design->diameter / 2, design->h0, design->height, design->raised,
        design->distribution ? std::optional(design->distribution->layout) : std::nullopt};
    sheet.figure->shown = sheet.figure->layouts.size();
    sheet.figure->layouts.push_back(std::move(layout));
}

}  // namespace tavrel
