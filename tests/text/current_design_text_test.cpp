#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check_sheet.h"
#include "current_design_text.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {

const CurrentDesignSettings kDefault;

// The worked example: row 1300 of the initial texts (h = 300, q = 100,
// a = 240), C25, HRB400, brick, clear cover 40. b1 = 530, a1 = 590,
// M = ½ × 100 × 0.59² = 17.405, V_s = 53, h0 = 300 − 40 − 5 = 255,
// V_c = 0.7 × 1.27 × 255 = 226.695, A_s1 = 17.405e6 / 82620 = 210.66;
// α_s = 17.405e6 / (11900 × 255²) = 0.022493, ξ = 1 − √0.955014 = 0.022752,
// A_s2 = 11900 × 255 × 0.022752 / 360 = 191.78: A_s1 governs;
// A_s,min = 450 → C10@170 = 462; 15 % × 462 = 69.3 → C8@300 = 168.
TEST(CurrentDesignText, SectionShowsEveryFormulaWithItsNumbersAndClause) {
    const std::vector<std::string> expected = {
        "材料：混凝土 C25，f_t = 1.27 N/mm²（GB 50010-2010 表 4.1.4-2）；钢筋 HRB400，f_y = 360 "
        "N/mm²（GB 50010-2010 表 4.2.3-1）",
        "p_j = q = 100 kN/m²（基本组合下的基底净反力）；净保护层 c = 40 mm（有垫层，不小于 40 "
        "mm，GB 50007-2011 第 8.2.1-3 条）",
        "b1 = (b − a)/2 = (1300 − 240)/2 = 530 mm",
        "a1 = b1 + 60 = 530 + 60 = 590 mm（砖墙，放脚不大于 1/4 砖长，GB 50007-2011 第 8.2.14 条）",
        "M = p_j a1² / 2 = 0.5 × 100 × 0.59² = 17.405 kN·m/m（GB 50007-2011 第 8.2.14 条）",
        "V_s = p_j b1 = 100 × 0.53 = 53 kN/m（GB 50007-2011 第 8.2.10 条）",
        "h0 = h − c − d/2 = 300 − 40 − 10/2 = 255 mm",
        "β_hs = (800/h0)^(1/4) = (800/800)^(1/4) = 1（h0 < 800 mm 时取 800）（GB 50007-2011 第 "
        "8.2.9 条）",
        "V_c = 0.7 β_hs f_t · 1000 · h0 = 0.7 × 1 × 1.27 × 1000 × 255 = 226.7 kN/m ≥ V_s = 53 "
        "kN/m ✓ 满足（GB 50007-2011 第 8.2.9 条）",
        "A_s1 = M / (0.9 f_y h0) = 17.405 × 10⁶ / (0.9 × 360 × 255) = 210.7 mm²/m（GB 50007-2011 "
        "第 8.2.12 条）",
        "α_s = M / (α_1 f_c b h0²) = 17.405 × 10⁶ / (1 × 11.9 × 1000 × 255²) = 0.0225（α_1 = 1，GB "
        "50010-2010 第 6.2.6 条；f_c = 11.9 N/mm²，GB 50010-2010 表 4.1.4-1；b = 1000 mm）",
        "ξ = 1 − √(1 − 2α_s) = 1 − √(1 − 2 × 0.0225) = 0.0228 ≤ ξ_b = 0.518 ✓ 满足（ξ_b = β_1 / (1 "
        "+ f_y / (E_s ε_cu)) = 0.8 / (1 + 360 / (200000 × 0.0033))，GB 50010-2010 第 6.2.7 条）",
        "A_s2 = α_1 f_c b h0 ξ / f_y = 1 × 11.9 × 1000 × 255 × 0.0228 / 360 = 191.8 mm²/m（GB "
        "50010-2010 第 6.2.10 条）",
        "A_s = max(A_s1, A_s2) = max(210.7, 191.8) = 210.7 mm²/m（A_s1 控制）",
        "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 300 = 450 mm²/m（GB 50007-2011 第 8.2.1-3 "
        "条）",
        "所需 max(A_s, A_s,min) = max(210.7, 450) = 450 mm²/m",
        "受力筋（HRB400 d = 10～32 mm，100 mm ≤ s ≤ 200 mm，取面积够用的最小直径及其最大间距，GB "
        "50007-2011 第 8.2.1-3 条）：C10@170，实配 A_s = 1000 × π × 10²/4 / 170 = 462 mm²/m ≥ "
        "450 mm²/m",
        "分布筋（d = 8、10、12 mm，s ≤ 300 mm，A_s ≥ 15% × 受力筋实配面积，GB 50007-2011 第 "
        "8.2.1-3 条）：15% × 462 = 69.3 mm²/m → C8@300，实配 168 mm²/m",
    };
    EXPECT_EQ(
        CurrentDesignSectionLines(DesignToCurrentCodes(1300, 300, 1, 100, 240, kDefault), kDefault),
        expected);
}

// The lines that only some widths have: the bar rounds, the failed shear
// check at the range's height, the raised height and the notes.
TEST(CurrentDesignText, SectionExplainsRaisedHeightsRoundsAndNotes) {
    const struct {
        const char* name;
        CurrentDesign design;
        CurrentDesignSettings settings;
        std::vector<std::string> lines;  // each among the section's lines
    } cases[] = {
        // p_j = 300, b = 1900: V_s = 300 × 0.83 = 249; with d = 14 at h = 300,
        // h0 = 253 and V_c = 0.889 × 253 = 224.9 < 249; at 350, h0 = 303.
        // 15 % × 1283 = 192.45 → 8@260 = 193.
        {"raised, d 10 → 14",
         DesignToCurrentCodes(1900, 300, 1, 300, 240, kDefault),
         kDefault,
         {"h0 随所选受力筋直径 d 重算，直至所选直径不变：d = 10 → 14 mm",
          "h = 300 mm：h0 = h − c − d/2 = 300 − 40 − 14/2 = 253 mm，V_c = 0.7 β_hs f_t · 1000 · "
          "h0 = 0.7 × 1 × 1.27 × 1000 × 253 = 224.9 kN/m < V_s = 249 kN/m ✗ 不满足",
          "条基高度应加大至 350 mm（第1段条基高度为 300 mm）：取满足受剪承载力的最小 50 mm 整倍数",
          "h0 = h − c − d/2 = 350 − 40 − 14/2 = 303 mm",
          "分布筋（d = 8、10、12 mm，s ≤ 300 mm，A_s ≥ 15% × 受力筋实配面积，GB 50007-2011 第 "
          "8.2.1-3 条）：15% × 1283 = 192.45 mm²/m → C8@260，实配 193 mm²/m",
          "注：条基高度应加大至 350 mm（第1段条基高度为 300 mm）"}},
        // p_j = 50, b = 6400, h = 250 (M = 246.49, V_s = 154): with d = 22 the
        // shear passes at 250 (h0 = 199, V_c = 176.9) but α_s = 246.49e6 / (11900
        // × 199²) = 0.52305 leaves no zone; at 300, h0 = 249, α_s = 0.33408,
        // ξ = 0.42395, A_s2 = 3489.5 over A_s1 = 3055.3.
        {"raised for the compression zone",
         DesignToCurrentCodes(6400, 250, 3, 50, 240, kDefault),
         kDefault,
         {"h = 250 mm：h0 = h − c − d/2 = 250 − 40 − 22/2 = 199 mm，α_s = M / (α_1 f_c b h0²) = "
          "246.49 × 10⁶ / (1 × 11.9 × 1000 × 199²) = 0.5231，2α_s = 1.0461 ≥ 1，截面受压区不足 ✗ "
          "不满足",
          "条基高度应加大至 300 mm（第3段条基高度为 250 mm）：取满足 ξ ≤ ξ_b 的最小 50 mm 整倍数",
          "h0 = h − c − d/2 = 300 − 40 − 22/2 = 249 mm",
          "ξ = 1 − √(1 − 2α_s) = 1 − √(1 − 2 × 0.3341) = 0.4239 ≤ ξ_b = 0.518 ✓ 满足（ξ_b = β_1 / "
          "(1 + f_y / (E_s ε_cu)) = 0.8 / (1 + 360 / (200000 × 0.0033))，GB 50010-2010 第 6.2.7 "
          "条）",
          "A_s = max(A_s1, A_s2) = max(3055.3, 3489.5) = 3489.5 mm²/m（A_s2 控制）",
          "注：条基高度应加大至 300 mm（第3段条基高度为 250 mm）"}},
        // The same at h = 260: d = 22, h0 = 209, α_s = 246.49e6 / (11900 × 209²)
        // = 0.47419, ξ = 1 − √0.05162 = 0.7728 > 0.518.
        {"zone deeper than ξ_b",
         DesignToCurrentCodes(6400, 260, 3, 50, 240, kDefault),
         kDefault,
         {"h = 260 mm：h0 = h − c − d/2 = 260 − 40 − 22/2 = 209 mm，α_s = M / (α_1 f_c b h0²) = "
          "246.49 × 10⁶ / (1 × 11.9 × 1000 × 209²) = 0.4742，ξ = 1 − √(1 − 2α_s) = 1 − √(1 − 2 × "
          "0.4742) = 0.7728 > ξ_b = 0.518 ✗ 不满足",
          "条基高度应加大至 300 mm（第3段条基高度为 260 mm）：取满足 ξ ≤ ξ_b 的最小 50 mm 整倍数"}},
        // Both in turn: p_j = 30, b = 8500, h = 150, concrete wall, d = 22:
        // V_c = 0.889 × 99 = 88.0 < 123.9 raises to 200, where α_s = 0.96844
        // leaves no zone; 300 holds it (h0 = 249, ξ = 0.44642).
        {"raised for shear, then for the zone",
         DesignToCurrentCodes(8500, 150, 3, 30, 240,
                              {ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Concrete}),
         {ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Concrete},
         {"h = 150 mm：h0 = h − c − d/2 = 150 − 40 − 22/2 = 99 mm，V_c = 0.7 β_hs f_t · 1000 · h0 = "
          "0.7 × 1 × 1.27 × 1000 × 99 = 88 kN/m < V_s = 123.9 kN/m ✗ 不满足",
          "条基高度应加大至 300 mm（第3段条基高度为 150 mm）：取满足受剪承载力及 ξ ≤ ξ_b 的最小 "
          "50 mm 整倍数"}},
        // b = 2500: 0.9 × 2500 = 2250.
        {"staggered",
         DesignToCurrentCodes(2500, 350, 2, 100, 240, kDefault),
         kDefault,
         {"注：b ≥ 2500 mm：受力筋可取 0.9b = 2250 mm，交错布置（GB 50007-2011 第 8.2.1-5 条）"}},
        // A concrete wall bends at its face; C20 and h = 150 are noted;
        // h0 = 150 − 40 − 5 = 105 < 800.
        {"concrete wall, C20, low",
         DesignToCurrentCodes(1300, 150, 1, 100, 240,
                              {ConcreteGrade::C20, SteelGrade::HPB300, WallMaterial::Concrete}),
         {ConcreteGrade::C20, SteelGrade::HPB300, WallMaterial::Concrete},
         {"a1 = b1 = 530 mm（混凝土墙，GB 50007-2011 第 8.2.14 条）",
          "h0 = h − c − d/2 = 150 − 40 − 10/2 = 105 mm",
          "注：混凝土低于 C25：GB 55008-2021 要求钢筋混凝土构件不低于 C25",
          "注：条基高度 h = 150 mm < 200 mm（GB 50007-2011 第 8.2.1-1 条）"}},
        {"HRB500 in C25",
         DesignToCurrentCodes(1300, 300, 1, 100, 240, {ConcreteGrade::C25, SteelGrade::HRB500}),
         {ConcreteGrade::C25, SteelGrade::HRB500},
         {"注：HRB500 钢筋：GB 55008-2021 要求混凝土不低于 C30"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = CurrentDesignSectionLines(c.design, c.settings);
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
                << c.name << ": " << line;
    }
}

// The overview's lines, tab-separated: the worked example; the raised row
// (h0 = 303, V_c = 269.367, A_s = 1210.27 → C14@120 = 1283, 8@260);
// b = 2500 (V_c = 0.889 × 305 = 271.145, A_s = 716.50 → 10@100 = 785).
TEST(CurrentDesignText, OverviewLinesCarryTheNumbersAndMarks) {
    EXPECT_EQ(CurrentDesignHeaderLine(),
              "L\th\th0\tV_s\tV_c\tM\tA_s\tA_s,min\t受力筋\t实配面积\t分布筋\t备注");
    const struct {
        CurrentDesign design;
        const char* line;
    } cases[] = {
        {DesignToCurrentCodes(1300, 300, 1, 100, 240, kDefault),
         "1300\t300\t255\t53\t226.7\t17.405\t210.7\t450\tC10@170\t462\tC8@300\t"},
        {DesignToCurrentCodes(1900, 300, 1, 300, 240, kDefault),
         "1900\t350（原 300）\t303\t249\t269.4\t118.815\t1210.3\t525\tC14@120\t1283\tC8@260\t"
         "条基高度应加大至 350 mm"},
        {DesignToCurrentCodes(2500, 350, 2, 100, 240, kDefault),
         "2500\t350\t305\t113\t271.1\t70.805\t716.5\t525\tC10@100\t785\tC8@300\t受力筋长 0.9b = "
         "2250 mm，交错布置"},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrentDesignLine(c.design, kDefault), c.line);
}

TEST(CurrentDesignText, SettingsReadInALine) {
    EXPECT_EQ(CurrentDesignSettingsSummary(kDefault),
              "C25，HRB400，砖墙，净保护层 40 mm（有垫层）");
    // Without blinding the least cover is 70, whatever smaller was asked for.
    EXPECT_EQ(CurrentDesignSettingsSummary(
                  {ConcreteGrade::C30, SteelGrade::HPB300, WallMaterial::Concrete, 50, false}),
              "C30，HPB300，混凝土墙，净保护层 70 mm（无垫层）");
}

// A sheet gains the section only when asked, after every section it had:
// the sheet's text without it stays what it was.
TEST(CurrentDesignText, SheetOptsInWithTheSectionLast) {
    const RunRecord record = testing::RecordRun();
    const CheckSettings checks;
    std::optional<CalculationSheet> sheet = BuildSheetWithChecks(record, 1300, checks);
    ASSERT_TRUE(sheet);
    const std::string before = SheetText(*sheet);
    const std::size_t sections = sheet->sections.size();
    AddCurrentDesignSection(*sheet, record, kDefault);
    ASSERT_EQ(sheet->sections.size(), sections + 1);
    EXPECT_EQ(sheet->sections.back().heading, kCurrentDesignTitle);
    const std::string after = SheetText(*sheet);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_NE(after.find("C10@170，实配 A_s"), std::string::npos);

    // The drawing shows the bars in the section they were designed with:
    // c = 40 + 10/2 = 45 to the bars' centres, h0 = 255, h = 300.
    ASSERT_TRUE(sheet->figure);
    const FigureLayout& offered = sheet->figure->layouts.back();
    EXPECT_EQ(offered.caption, "现行规范：C10@170");
    EXPECT_EQ(offered.letter, "C");
    ASSERT_TRUE(offered.section);
    EXPECT_EQ(offered.section->cover, 45);
    EXPECT_EQ(offered.section->h0, 255);
    EXPECT_EQ(offered.section->height, 300);
    EXPECT_EQ(offered.section->distribution, (BarLayout{8, 300}));
    EXPECT_EQ(sheet->figure->shown, sheet->figure->layouts.size() - 1) << "asked for, drawn";
}

}  // namespace
}  // namespace tavrel
