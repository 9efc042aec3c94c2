// The width from the loads as the sheet and the batch tool word it.
#include "loads_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "loads_example.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {

using testing::WorkedExampleInputs;

// Every step of the worked example with its numbers: f_a = 150 + 0 + 1.6 × 18 × 0.7 = 170.16;
// 1.2 m fails with p_k = 208.8 / 1.2 = 174, 1.3 m passes with 211.2 / 1.3 = 162.46;
// p_j = 240 / 1.3 = 184.615, written 184.6, and the box takes 184.7 (up to a tenth).
TEST(LoadsSheet, WritesTheWorkedExampleStepByStep) {
    const std::string expected =
        "由荷载确定条基宽度\n"
        "\n"
        "一、地基承载力与基础宽度\n"
        "  永久荷载标准值 F_Gk = 150 kN/m，可变荷载标准值 F_Qk = 30 kN/m（墙底每米长）\n"
        "  地基承载力特征值 f_ak = 150 kPa\n"
        "  基底以下土：e 及 I_L 均小于 0.85 的黏性土，GB 50007-2011 表 5.2.4：η_b = 0.3，"
        "η_d = 1.6\n"
        "  γ = 18 kN/m³，γ_m = 18 kN/m³（地下水位以下取有效重度），d = 1.2 m，γ_G = 20 kN/m³"
        "（基础及其上土的平均重度）\n"
        "  F_k = F_Gk + F_Qk = 150 + 30 = 180 kN/m\n"
        "  修正后的地基承载力特征值 f_a = f_ak + η_b γ (b − 3) + η_d γ_m (d − 0.5)"
        "（GB 50007-2011 式 5.2.4），b 小于 3 m 按 3 m、大于 6 m 按 6 m 取值\n"
        "  η_d γ_m (d − 0.5) = 1.6 × 18 × (1.2 − 0.5) = 20.16 kPa\n"
        "  基底平均压力 p_k = (F_k + G_k) / b，G_k = γ_G d b（式 5.2.2-1），应满足 p_k ≤ f_a"
        "（式 5.2.1-1）；b 从 600 mm 起每次加 100 mm\n"
        "  b = 1.2 m：f_a = 150 + 0.3 × 18 × (3 − 3) + 20.16 = 170.16 kPa；G_k = 20 × 1.2 × 1.2 "
        "= 28.8 kN/m；p_k = (180 + 28.8) / 1.2 = 174 kPa > f_a = 170.16 kPa，不满足\n"
        "  b = 1.3 m：f_a = 150 + 0.3 × 18 × (3 − 3) + 20.16 = 170.16 kPa；G_k = 20 × 1.2 × 1.3 "
        "= 31.2 kN/m；p_k = (180 + 31.2) / 1.3 = 162.46 kPa ≤ f_a，满足\n"
        "  取 b = 1300 mm：满足 p_k ≤ f_a 的最小宽度\n"
        "  基底净反力按荷载基本组合（GB 55001-2021 第 3.1.13 条：永久荷载的分项系数 1.3，"
        "可变荷载的分项系数 1.5），不计基础及其上土的自重：\n"
        "  p_j = γ_0 (1.3 F_Gk + 1.5 F_Qk) / b = 1.0 × (1.3 × 150 + 1.5 × 30) / 1.3 = 1.0 × 240 "
        "/ 1.3 = 184.6 kPa\n"
        "  结构重要性系数 γ_0 = 1.0（安全等级一级 1.1，二级 1.0，三级 0.9）\n"
        "  基底净反力 q 取 184.7 kN/m²（p_j 向上取到 0.1）\n"
        "\n"
        "b = 1300 mm，p_j = 184.6 kN/m²\n";
    EXPECT_EQ(LoadsText(WidthFromLoads(WorkedExampleInputs(), 4000)), expected);
}

// The cases that word themselves differently: typed η over the soil's, no depth correction,
// and no width at all. Muck with η_d typed as 1.1: f_a = 80 + 1.1 × 17 × 0.5 = 89.35; 4 m
// gives p_k = (400 + 80) / 4 = 120 > 89.35.
TEST(LoadsSheet, SaysWhatTheSoilTypedValuesAndAMissingWidthMean) {
    LoadInputs muck = testing::LoadsOnSoil(300, 100, 80, SoilRow::Muck, 16, 17, 1.0);
    muck.etaD = 1.1;
    LoadInputs typed = muck;
    typed.soil.reset();
    typed.depth = 0.4;
    const struct {
        const char* name;
        LoadInputs inputs;
        const char* line;
    } cases[] = {
        {"typed over the soil", muck,
         "  基底以下土：淤泥和淤泥质土，GB 50007-2011 表 5.2.4：η_b = 0，η_d = 1；按输入取 "
         "η_b = 0，η_d = 1.1\n"},
        {"typed without a soil", typed, "  承载力修正系数（输入）：η_b = 0，η_d = 1.1\n"},
        {"shallow", typed, "  d = 0.4 m < 0.5 m，不作深度修正：η_d γ_m (d − 0.5) = 0\n"},
        {"last width fails", muck,
         "  b = 4 m：f_a = 80 + 0 × 16 × (4 − 3) + 9.35 = 89.35 kPa；G_k = 20 × 1 × 4 = 80 "
         "kN/m；p_k = (400 + 80) / 4 = 120 kPa > f_a = 89.35 kPa，不满足\n"},
        {"no width", muck, "\nb > 4000 mm：宽度表内没有满足 p_k ≤ f_a 的宽度\n"},
    };
    for (const auto& c : cases) {
        const std::string text = LoadsText(WidthFromLoads(c.inputs, 4000));
        EXPECT_NE(text.find(c.line), std::string::npos) << c.name << "\n" << text;
        // Without a width there is no net pressure to give.
        if (c.inputs.soil) {
            EXPECT_EQ(text.find("p_j ="), std::string::npos) << c.name;
        }
    }
}

// Only the sheet of the width the loads gave carries the section, in front; every other
// width's sheet stays as the run's own.
TEST(LoadsSheet, GoesInFrontOfTheSheetOfItsWidthOnly) {
    const LoadsDesign design = WidthFromLoads(WorkedExampleInputs(), 4000);
    const RunRecord record = testing::RecordRun({{InputBox::Pressure, NetPressureText(design)}});
    for (const double width : {1200.0, 1300.0}) {
        const CalculationSheet plain = *BuildCalculationSheet(record, width);
        const CalculationSheet with = WithLoadsSection(plain, design);
        if (width == 1300) {
            ASSERT_EQ(with.sections.size(), plain.sections.size() + 1);
            EXPECT_EQ(with.sections.front().heading, kLoadsHeading);
            for (std::size_t i = 0; i < plain.sections.size(); ++i) {
                EXPECT_EQ(with.sections[i + 1].heading, plain.sections[i].heading);
                EXPECT_EQ(with.sections[i + 1].lines, plain.sections[i].lines);
            }
        } else {
            EXPECT_EQ(SheetText(with), SheetText(plain));
        }
    }
}

}  // namespace
}  // namespace tavrel
