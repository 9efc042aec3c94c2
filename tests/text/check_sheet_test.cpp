// The detailing checks as the calculation sheet and the overview word them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "check_overview.h"
#include "check_sheet.h"
#include "checks.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {

const CheckSettings kBlinding{RuleSet::Gb50007_2011, true};
const CheckSettings kNoBlinding{RuleSet::Gb50007_2011, false};

// The row of `width` in the run of the initial texts, with its layouts.
struct Row {
    ResultRow row;
    RowLayouts layouts;
};

Row DefaultRow(double width) {
    const RunRecord record = testing::RecordRun();
    if (const std::optional<std::size_t> i = record.IndexOfWidth(width))
        return {record.rows[*i], record.layouts[*i]};
    ADD_FAILURE() << "no row " << width;
    return {};
}

std::optional<RowCheck> Check(const Row& r, double cover, const CheckSettings& settings) {
    return CheckRow(r.row, r.layouts, cover, settings);
}

// The overview's line of a row: width, h, minimum area, passing layouts,
// both suggestions and the distribution bars, or 无 where nothing fits.
TEST(CheckSheet, OverviewLineOfARow) {
    const Row row = DefaultRow(1300);
    EXPECT_EQ(CheckOverviewLine(*Check(row, 50, kBlinding)),
              "1300\t300\t450\t0\t 10@ 170\t 10@ 170\t 8@ 300");
    Row heavy = row;
    heavy.row.steelAreaI = Cell::Number(4910);
    EXPECT_EQ(CheckOverviewColumns(*Check(heavy, 50, kBlinding))[4], kNoSuggestion);
}

TEST(CheckSheet, SectionShowsEveryRuleWithItsNumbers) {
    const std::vector<std::string> expected = {
        "h = h0 + c = 250 + 50 = 300 mm",
        "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 300 = 450 mm²/m",
        "保护层 c = 50 mm ≥ 40 mm（有垫层） ✓ 满足",
        "受力筋：直径 d ≥ 10 mm，间距 100 mm ≤ s ≤ 200 mm，面积 A_s ≥ A_s,min（mm²/m）",
        "I 级 6@ 90：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 90 ≤ 200 ✓；s 90 ≥ 100 ✗ 差 10；A_s 314 ≥ 450 ✗ 差 136",
        "I 级 8@ 160：✗ 不满足",
        "  d 8 ≥ 10 ✗ 差 2；s 160 ≤ 200 ✓；s 160 ≥ 100 ✓；A_s 314 ≥ 450 ✗ 差 136",
        "I 级 10@ 260：✗ 不满足",
        "  d 10 ≥ 10 ✓；s 260 ≤ 200 ✗ 差 60；s 260 ≥ 100 ✓；A_s 302 ≥ 450 ✗ 差 148",
        "II 级 6@ 140：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 140 ≤ 200 ✓；s 140 ≥ 100 ✓；A_s 202 ≥ 450 ✗ 差 248",
        "II 级 8@ 250：✗ 不满足",
        "  d 8 ≥ 10 ✗ 差 2；s 250 ≤ 200 ✗ 差 50；s 250 ≥ 100 ✓；A_s 201 ≥ 450 ✗ 差 249",
        // " 6-300" is judged as 6 mm bars at 300 mm.
        "II 级 6-300（按 6@ 300）：✗ 不满足",
        "  d 6 ≥ 10 ✗ 差 4；s 300 ≤ 200 ✗ 差 100；s 300 ≥ 100 ✓；A_s 94 ≥ 450 ✗ 差 356",
        "设计的 6 种布置中满足全部要求的：0 种",
        "建议受力筋（d = 10～25 mm，s = 200～100 mm 每档 10 mm，面积够用者中最小）：",
        "I 级：所需 max(计算 A_s, A_s,min) = max(297, 450) = 450 mm²/m → 10@ 170，实配 A_s = 462 mm²/m",
        "II 级：所需 max(计算 A_s, A_s,min) = max(201, 450) = 450 mm²/m → 10@ 170，实配 A_s = 462 mm²/m",
        "分布筋：d ≥ 8 mm，s ≤ 300 mm，A_s ≥ 15% × 受力筋 A_s",
        "15% × 462（两级建议中较大的实配 A_s）= 69.3 mm²/m → 8@ 300，实配 A_s = 168 mm²/m",
    };
    const Row row = DefaultRow(1300);
    EXPECT_EQ(CheckSectionLines(Check(row, 50, kBlinding), kBlinding), expected);
    EXPECT_EQ(CheckSectionTitle(kBlinding), "构造检查 (GB 50007-2011 第 8.2.1 条)");

    // A typed cover of 39.9 misses by 0.1, not by the last bit of a subtraction.
    const std::vector<std::string> short40 =
        CheckSectionLines(Check(row, 39.9, kBlinding), kBlinding);
    EXPECT_EQ(short40[2], "保护层 c = 39.9 mm ≥ 40 mm（有垫层） ✗ 不满足，差 0.1 mm");

    Row heavy = row;
    heavy.row.steelAreaI = Cell::Number(4910);
    EXPECT_EQ(CheckSectionLines(Check(heavy, 50, kNoBlinding), kNoBlinding)[18],
              "I 级：所需 max(计算 A_s, A_s,min) = max(4910, 450) = 4910 mm²/m → "
              "无满足要求的布置（最大 25@ 100 仅 4909 mm²/m）");

    // h = h0 + c with h0 near the largest double: 1000 × h, worked first,
    // overflows (1000 × 1E+308 > 1.8E+308), although 0.15% of the product
    // would be 1.5E+308; the line says so instead of "= Inf".
    Row huge = row;
    huge.row.h0 = Cell::Number(1e308);
    EXPECT_EQ(CheckSectionLines(Check(huge, 0, kBlinding), kBlinding)[1],
              "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 1E+308 = "
              "溢出（1000 × h 超出双精度数的范围）");

    const CheckSettings none{RuleSet::None, true};
    EXPECT_EQ(CheckSectionLines(Check(row, 50, none), none),
              std::vector<std::string>{"未作构造检查（构造检查规则：不检查）"});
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
    EXPECT_EQ(suggested.caption, "建议 I 级： 10@ 170");
    EXPECT_EQ(suggested.number, 0);
    EXPECT_EQ(suggested.bars, (BarLayout{10, 170}));

    const CalculationSheet unchecked = *BuildSheetWithChecks(record, 1300, {RuleSet::None, true});
    EXPECT_EQ(SheetText(unchecked), SheetText(*BuildCalculationSheet(record, 1300)));

    const RunRecord failed = testing::RecordRun({{InputBox::Text3, "2050"}});
    const CalculationSheet atFailure = *BuildSheetWithChecks(failed, 2200, kBlinding);
    EXPECT_EQ(SheetText(atFailure), SheetText(*BuildCalculationSheet(failed, 2200)));
    EXPECT_FALSE(BuildSheetWithChecks(record, 650, kBlinding)) << "not a width of the run";
}

}  // namespace
}  // namespace tavrel
