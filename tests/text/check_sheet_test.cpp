// The detailing checks as the calculation sheet and the overview word them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bar_notation.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "checks.h"
#include "recording_sinks.h"
#include "temp_folder.h"

namespace tavrel {
namespace {

const CheckSettings kBlinding{RuleSet::Gb50007_2011, true};
const CheckSettings kNoBlinding{RuleSet::Gb50007_2011, false};

// The row of `width` in the run of the initial texts, with its layouts.
struct Row {
    ResultRow row;
    RowLayouts layouts;
    SlotDesign design;
};

Row DefaultRow(double width, const std::map<InputBox, std::string>& changes = {}) {
    const RunRecord record = testing::RecordRun(changes);
    if (const std::optional<std::size_t> i = record.IndexOfWidth(width))
        return {record.rows[*i], record.layouts[*i],
                record.slotRecords[static_cast<std::size_t>(SlotOfWidth(width))].design};
    ADD_FAILURE() << "no row " << width;
    return {};
}

std::optional<RowCheck> Check(const Row& r, double cover, const CheckSettings& settings) {
    return CheckRow(r.row, r.layouts, cover, r.design, settings);
}

// The overview's line of a row: width, h, minimum area, passing layouts,
// both suggestions and the distribution bars, or 无 where nothing fits.
TEST(CheckSheet, OverviewLineOfARow) {
    const Row row = DefaultRow(1300);
    EXPECT_EQ(CheckOverviewLine(*Check(row, 50, kBlinding)),
              "1300\t300\t450\t0\tA10@170\tB10@170\tA8@300");
    // No bar passes a clear cover of 70 at c = 50: 10 mm bars would want 75.
    EXPECT_EQ(CheckOverviewLine(*Check(row, 50, kNoBlinding)),
              "1300\t300\t450\t0\t无（需 c = 75）\t无（需 c = 75）\t无");
    // 4910 is beyond 22@100 (3801); h = 400 would do (see checks_test).
    Row heavy = row;
    heavy.row.steelAreaI = Cell::Number(4910);
    EXPECT_EQ(CheckOverviewColumns(*Check(heavy, 50, kBlinding))[4], "无（需 h = 400）");
    // q = 400: h0 raised to 1100, so h = 1150 where range 3 says 400.
    const Row raised = DefaultRow(4000, {{InputBox::Pressure, "400"}});
    EXPECT_EQ(CheckOverviewColumns(*Check(raised, 50, kBlinding))[1], "1150（原 400）");
}

TEST(CheckSheet, SectionShowsEveryRuleWithItsNumbers) {
    const std::vector<std::string> expected = {
        kBarMarkKey,
        "h = h0 + c = 250 + 50 = 300 mm",
        "条基高度 h = 300 mm ≥ 200 mm（第 8.2.1-1 条，边缘高度） ✓ 满足",
        "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 300 = 450 mm²/m",
        "净保护层 c − d/2 ≥ 40 mm（有垫层；c = 50 mm 量至钢筋中心，每种布置按其直径检查）",
        "受力筋：直径 d ≥ 10 mm，间距 100 mm ≤ s ≤ 200 mm，面积 A_s ≥ A_s,min 且 ≥ 计算 A_s"
        "（mm²/m）",
        // 6@90: 314 of 450; clear cover 50 - 3 = 47.
        "I 级 A6@90：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 90 ≤ 200 ✓；s 90 ≥ 100 ✗ 差 10；A_s 314 ≥ A_s,min 450 ✗ 差 136；"
        "A_s 314 ≥ 计算 297 ✓；c − d/2 47 ≥ 40 ✓",
        "I 级 A8@160：✗ 不满足",
        "  d 8 ≥ 10 ✗ 差 2；s 160 ≤ 200 ✓；s 160 ≥ 100 ✓；A_s 314 ≥ A_s,min 450 ✗ 差 136；"
        "A_s 314 ≥ 计算 297 ✓；c − d/2 46 ≥ 40 ✓",
        "I 级 A10@260：✗ 不满足",
        "  d 10 ≥ 10 ✓；s 260 ≤ 200 ✗ 差 60；s 260 ≥ 100 ✓；A_s 302 ≥ A_s,min 450 ✗ 差 148；"
        "A_s 302 ≥ 计算 297 ✓；c − d/2 45 ≥ 40 ✓",
        "II 级 B6@140：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 140 ≤ 200 ✓；s 140 ≥ 100 ✓；A_s 202 ≥ A_s,min 450 ✗ 差 248；"
        "A_s 202 ≥ 计算 201 ✓；c − d/2 47 ≥ 40 ✓",
        "II 级 B8@250：✗ 不满足",
        "  d 8 ≥ 10 ✗ 差 2；s 250 ≤ 200 ✗ 差 50；s 250 ≥ 100 ✓；A_s 201 ≥ A_s,min 450 ✗ 差 249；"
        "A_s 201 ≥ 计算 201 ✓；c − d/2 46 ≥ 40 ✓",
        // " 6-300" is judged as 6 mm bars at 300 mm: 94 of the 201 calculated.
        "II 级 B6@300（设计的 6-300）：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 300 ≤ 200 ✗ 差 100；s 300 ≥ 100 ✓；A_s 94 ≥ A_s,min 450 ✗ 差 356；"
        "A_s 94 ≥ 计算 201 ✗ 差 107；c − d/2 47 ≥ 40 ✓",
        "设计的 6 种布置中满足全部要求的：0 种",
        "建议受力筋（I 级 d = 10～22 mm，II 级 d = 10～32 mm，净保护层满足者；取 s ≥ 100 mm "
        "时面积够用的最小直径，s 取其中最大的 10 mm 整倍数，≤ 200 mm）：",
        "I 级：所需 max(计算 A_s, A_s,min) = max(297, 450) = 450 mm²/m → A10@170，实配 A_s = 462 "
        "mm²/m",
        "II 级：所需 max(计算 A_s, A_s,min) = max(201, 450) = 450 mm²/m → B10@170，实配 A_s = "
        "462 mm²/m",
        "分布筋：d = 8、10、12 mm，s ≤ 300 mm，A_s ≥ 15% × 受力筋 A_s",
        "15% × 462（两级建议中较大的实配 A_s）= 69.3 mm²/m → A8@300，实配 A_s = 168 mm²/m",
    };
    const Row row = DefaultRow(1300);
    EXPECT_EQ(CheckSectionLines(Check(row, 50, kBlinding), kBlinding), expected);
    EXPECT_EQ(CheckSectionTitle(kBlinding), "构造检查 (GB 50007-2011 第 8.2.1 条)");

    // c = 44.9 leaves 10 mm bars 39.9, short by 0.1, not by the last bit of
    // a subtraction.
    const std::vector<std::string> short40 =
        CheckSectionLines(Check(row, 44.9, kBlinding), kBlinding);
    EXPECT_TRUE(short40[11].ends_with("c − d/2 39.9 ≥ 40 ✗ 差 0.1")) << short40[11];

    const auto lineOf = [](const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& line : lines)
            if (line.starts_with(start)) return line;
        return std::string();
    };
    // No bar passes 70 at c = 50; 22@100 (3801) is short of 4910, h = 400
    // would do; grade II has no bars either, so no other grade is offered.
    Row heavy = row;
    heavy.row.steelAreaI = Cell::Number(4910);
    EXPECT_EQ(lineOf(CheckSectionLines(Check(heavy, 50, kNoBlinding), kNoBlinding), "I 级："),
              "I 级：所需 max(计算 A_s, A_s,min) = max(4910, 450) = 4910 mm²/m → "
              "无满足要求的布置（最大 A22@100 仅 3801 mm²/m）：条基高度加大至 400 mm");
    // On blinding grade II has B10@170, so grade I may also turn to it.
    EXPECT_EQ(lineOf(CheckSectionLines(Check(heavy, 50, kBlinding), kBlinding), "I 级："),
              "I 级：所需 max(计算 A_s, A_s,min) = max(4910, 450) = 4910 mm²/m → "
              "无满足要求的布置（最大 A22@100 仅 3801 mm²/m）：条基高度加大至 400 mm，"
              "或改用 II 级钢筋");
    EXPECT_EQ(lineOf(CheckSectionLines(Check(row, 40, kBlinding), kBlinding), "I 级："),
              "I 级：所需 max(计算 A_s, A_s,min) = max(297, 435) = 435 mm²/m → "
              "无满足要求的布置：所需的 10 mm 钢筋净保护层 35 mm < 40 mm（有垫层），"
              "c 应加大至 45 mm");

    // h1 = 150 gives a footing 150 mm high at its edge; 2500 mm and more may
    // have staggered bars of 0.9 b.
    const std::vector<std::string> low = CheckSectionLines(
        Check(DefaultRow(600, {{InputBox::Height1, "150"}}), 50, kBlinding), kBlinding);
    EXPECT_EQ(low[2], "条基高度 h = 150 mm ≥ 200 mm（第 8.2.1-1 条，边缘高度） ✗ 不满足，差 50 mm");
    EXPECT_EQ(lineOf(CheckSectionLines(Check(DefaultRow(2500), 50, kBlinding), kBlinding), "b = "),
              "b = 2500 mm ≥ 2500 mm：受力筋长度可取 0.9 b = 0.9 × 2500 = 2250 mm，交错布置"
              "（第 8.2.1-5 条）");
    EXPECT_EQ(lineOf(CheckSectionLines(Check(DefaultRow(2400), 50, kBlinding), kBlinding), "b = "),
              "");

    // h = h0 + c with h0 near the largest double: 1000 × h, worked first,
    // overflows (1000 × 1E+308 > 1.8E+308), although 0.15% of the product
    // would be 1.5E+308; the line says so instead of "= Inf".
    Row huge = row;
    huge.row.h0 = Cell::Number(1e308);
    EXPECT_EQ(lineOf(CheckSectionLines(Check(huge, 0, kBlinding), kBlinding), "A_s,min = "),
              "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 1E+308 = "
              "溢出（1000 × h 超出双精度数的范围）");

    const CheckSettings none{RuleSet::None, true};
    EXPECT_EQ(CheckSectionLines(Check(row, 50, none), none),
              std::vector<std::string>{"未作构造检查（构造检查规则：不检查）"});
}

// The whole checked sheet of a raised row, byte for byte: the height it
// says, the clear covers, a grade with no bar that passes.
TEST(CheckSheet, MatchesTheGoldenText) {
    const RunRecord record = testing::RecordRun({{InputBox::Pressure, "400"}});
    EXPECT_EQ(SheetText(*BuildSheetWithChecks(record, 4000, kBlinding)),
              testing::ReadBytes(std::filesystem::path(TAVREL_SHEET_GOLDEN_DIR) /
                                 "sheet_checks_pressure400_4000.txt"));
}

// The sheet gains the section last and its drawing the two suggestions;
// without rules, or at the width a run failed at, it stays as built.
TEST(CheckSheet, SheetGainsTheChecksAndTheSuggestedBars) {
    const RunRecord record = testing::RecordRun();
    const CalculationSheet sheet = *BuildSheetWithChecks(record, 1300, kBlinding);
    const std::size_t sections = BuildCalculationSheet(record, 1300)->sections.size();
    ASSERT_EQ(sheet.sections.size(), sections + 1);
    EXPECT_EQ(sheet.sections.back().heading, "构造检查 (GB 50007-2011 第 8.2.1 条)");
    ASSERT_EQ(sheet.figure->layouts.size(), 8u);
    const FigureLayout& suggested = sheet.figure->layouts[6];
    EXPECT_EQ(suggested.caption, "建议 I 级：A10@170");
    EXPECT_EQ(suggested.number, 0);
    EXPECT_EQ(suggested.bars, (BarLayout{10, 170}));

    const CalculationSheet unchecked = *BuildSheetWithChecks(record, 1300, {RuleSet::None, true});
    EXPECT_EQ(SheetText(unchecked), SheetText(*BuildCalculationSheet(record, 1300)));

    const RunRecord failed = testing::RecordRun({{InputBox::Width1, "2050"}});
    const CalculationSheet atFailure = *BuildSheetWithChecks(failed, 2200, kBlinding);
    EXPECT_EQ(SheetText(atFailure), SheetText(*BuildCalculationSheet(failed, 2200)));
    EXPECT_FALSE(BuildSheetWithChecks(record, 650, kBlinding)) << "not a width of the run";
}

}  // namespace
}  // namespace tavrel
