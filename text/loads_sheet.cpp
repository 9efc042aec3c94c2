#include "loads_sheet.h"

#include <string_view>
#include <utility>

#include "sheet_numbers.h"

namespace tavrel {
namespace {

// Pressures and loads to 0.01, as the soil report gives f_ak.
std::string Two(double value) { return Rounded(value, 2, SheetDigits::Engineer); }

std::string Value(LoadField field, double value) {
    const LoadFieldInfo& info = LoadFieldInfoOf(field);
    std::string text = std::string(info.symbol) + " = " + Number(value);
    // Appended: g++ 12 takes " " + unit for overlapping copies.
    if (!info.unit.empty()) {
        text += ' ';
        text += info.unit;
    }
    return text;
}

std::string Field(const LoadsDesign& d, LoadField field) {
    return std::string(LoadFieldInfoOf(field).caption) + " " +
           Value(field, d.inputs.*LoadFieldValue(field));
}

std::string SoilLine(const LoadInputs& in) {
    const std::string etas =
        Value(LoadField::EtaB, in.etaB) + "，" + Value(LoadField::EtaD, in.etaD);
    if (!in.soil) return "承载力修正系数（输入）：" + etas;
    const SoilRowInfo& row = SoilRowInfoOf(*in.soil);
    std::string line = "基底以下土：" + std::string(row.description) + "，GB 50007-2011 表 5.2.4：";
    if (row.etaB == in.etaB && row.etaD == in.etaD) return line + etas;
    return line + Value(LoadField::EtaB, row.etaB) + "，" + Value(LoadField::EtaD, row.etaD) +
           "；按输入取 " + etas;
}

// One width's check: f_a with its width term, G_k, p_k and the verdict.
std::string TrialLine(const LoadsDesign& d, const WidthTrial& t) {
    const LoadInputs& in = d.inputs;
    const double b = t.width / 1000;
    std::string line = "b = " + Number(b) + " m：f_a = " + Number(in.fak) + " + " +
                       Number(in.etaB) + " × " + Number(in.gamma) + " × (" + Number(t.widthForFa) +
                       " − 3) + " + Two(d.depthTerm) + " = " + Two(t.fa) +
                       " kPa；G_k = " + Number(in.gammaG) + " × " + Number(in.depth) + " × " +
                       Number(b) + " = " + Two(t.footingWeight) + " kN/m；p_k = (" + Two(d.fk) +
                       " + " + Two(t.footingWeight) + ") / " + Number(b) + " = ";
    const std::string pk = BeforeComparison(t.pk, t.fa, 2, SheetDigits::Engineer);
    if (t.passes) return line + pk + " kPa ≤ f_a，满足";
    return line + pk + " kPa > f_a = " + Two(t.fa) + " kPa，不满足";
}

}  // namespace

SheetSection LoadsSection(const LoadsDesign& d) {
    const LoadInputs& in = d.inputs;
    SheetSection section{kLoadsHeading, {}};
    auto& lines = section.lines;
    lines.push_back(Field(d, LoadField::Gk) + "，" + Field(d, LoadField::Qk) + "（墙底每米长）");
    lines.push_back(Field(d, LoadField::Fak));
    lines.push_back(SoilLine(in));
    lines.push_back(Value(LoadField::Gamma, in.gamma) + "，" + Value(LoadField::GammaM, in.gammaM) +
                    "（地下水位以下取有效重度），" + Value(LoadField::Depth, in.depth) + "，" +
                    Value(LoadField::GammaG, in.gammaG) + "（基础及其上土的平均重度）");
    lines.push_back("F_k = F_Gk + F_Qk = " + Number(in.gk) + " + " + Number(in.qk) + " = " +
                    Two(d.fk) + " kN/m");
    lines.push_back(
        "修正后的地基承载力特征值 f_a = f_ak + η_b γ (b − 3) + η_d γ_m (d − 0.5)"
        "（GB 50007-2011 式 5.2.4），b 小于 3 m 按 3 m、大于 6 m 按 6 m 取值");
    if (in.depth < kDepthFrom) {
        lines.push_back("d = " + Number(in.depth) +
                        " m < 0.5 m，不作深度修正：η_d γ_m (d − 0.5) = 0");
    } else {
        lines.push_back("η_d γ_m (d − 0.5) = " + Number(in.etaD) + " × " + Number(in.gammaM) +
                        " × (" + Number(in.depth) + " − 0.5) = " + Two(d.depthTerm) + " kPa");
    }
    lines.push_back(
        "基底平均压力 p_k = (F_k + G_k) / b，G_k = γ_G d b（式 5.2.2-1），应满足 p_k ≤ f_a"
        "（式 5.2.1-1）；b 从 " +
        Mm(kFirstWidth) + " 起每次加 100 mm");
    // The width that fails last and the one that passes say why b is what it is.
    const std::size_t shown = d.trials.size() >= 2 ? 2 : d.trials.size();
    for (std::size_t i = d.trials.size() - shown; i < d.trials.size(); ++i)
        lines.push_back(TrialLine(d, d.trials[i]));
    if (d.trials.empty()) {
        lines.push_back("宽度表的最大宽度 " + Mm(d.largestWidth) + " 小于 " + Mm(kFirstWidth) +
                        "：没有可试的宽度");
        return section;
    }
    if (!d.width) {
        lines.push_back(Mm(kFirstWidth) + " 至 " + Mm(d.largestWidth) +
                        " 的宽度都不满足 p_k ≤ f_a：宽度表内没有可用的宽度；"
                        "须加大第3段宽度上限，或改变埋深、地基处理方案");
        return section;
    }
    lines.push_back("取 b = " + Mm(*d.width) + "：满足 p_k ≤ f_a 的最小宽度");
    const double b = *d.width / 1000;
    lines.push_back(
        "基底净反力按荷载基本组合（GB 55001-2021 第 3.1.13 条：永久荷载的分项系数 1.3，"
        "可变荷载的分项系数 1.5），"
        "不计基础及其上土的自重：");
    const std::string gamma0 = Fixed(in.gamma0, 1);
    lines.push_back("p_j = γ_0 (1.3 F_Gk + 1.5 F_Qk) / b = " + gamma0 + " × (1.3 × " +
                    Number(in.gk) + " + 1.5 × " + Number(in.qk) + ") / " + Number(b) + " = " +
                    gamma0 + " × " + Two(d.combination) + " / " + Number(b) + " = " +
                    Rounded(d.pj, 1, SheetDigits::Engineer) + " kPa");
    lines.push_back("结构重要性系数 γ_0 = " + gamma0 + "（安全等级一级 1.1，二级 1.0，三级 0.9）");
    lines.push_back("基底净反力 q 取 " + NetPressureText(d) + " kN/m²（p_j 向上取到 0.1）");
    return section;
}

std::string LoadsResultLine(const LoadsDesign& d) {
    if (!d.width) return "b > " + Mm(d.largestWidth) + "：宽度表内没有满足 p_k ≤ f_a 的宽度";
    return "b = " + Mm(*d.width) + "，p_j = " + Rounded(d.pj, 1, SheetDigits::Engineer) + " kN/m²";
}

CalculationSheet LoadsSheet(const LoadsDesign& design) {
    CalculationSheet sheet;
    sheet.title = "由荷载确定条基宽度";
    sheet.sections.push_back(LoadsSection(design));
    return sheet;
}

std::string LoadsText(const LoadsDesign& design) {
    return SheetText(LoadsSheet(design)) + "\n" + LoadsResultLine(design) + "\n";
}

CalculationSheet WithLoadsSection(CalculationSheet sheet, const LoadsDesign& design) {
    if (design.width && *design.width == sheet.width)
        sheet.sections.insert(sheet.sections.begin(), LoadsSection(design));
    return sheet;
}

}  // namespace tavrel
