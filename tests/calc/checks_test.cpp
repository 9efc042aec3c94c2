#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "check_overview.h"
#include "check_sheet.h"
#include "checks.h"
#include "failure.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {


const CheckSettings kBlinding{RuleSet::Gb50007_2011, true};
const CheckSettings kNoBlinding{RuleSet::Gb50007_2011, false};

template <std::size_t N>
RuleVerdict VerdictOf(const std::array<RuleVerdict, N>& verdicts, Rule rule) {
    for (const RuleVerdict& verdict : verdicts)
        if (verdict.rule == rule) return verdict;
    ADD_FAILURE() << "no verdict for rule " << static_cast<int>(rule);
    return {};
}

TEST(Checks, ReadsTheLayoutTextsOfARow) {
    const struct {
        const char* text;
        std::optional<BarLayout> layout;
    } cases[] = {
        {" 12@ 150", BarLayout{12, 150}},
        {" 25@ 0", BarLayout{25, 0}},
        // The stand-in for spacings above 300 mm reads as 6 mm bars at 300 mm.
        {" 6-300", BarLayout{6, 300}},
        {"12@150", std::nullopt},
        {" 12@", std::nullopt},
        {" 12@ 15x", std::nullopt},
        {" -8@ 150", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLayoutText(c.text), c.layout) << c.text;
    EXPECT_EQ(LayoutText({10, 170}), " 10@ 170");
}

// Each rule just at its limit passes and just beyond it fails, by the amount
// the sheet shows. Areas compare as whole mm^2: 10@170 gives 461.999 -> 462.
TEST(Checks, RulesPassAtTheirLimitsAndFailJustBeyond) {
    const auto main = [](BarLayout layout, double height, double cover,
                         const CheckSettings& settings) {
        return CheckMainBars(layout, MinimumArea(height), cover, settings);
    };
    const struct {
        const char* name;
        RuleVerdict verdict;
        bool passes;
        double miss;
    } cases[] = {
        {"diameter 10", VerdictOf(main({10, 150}, 300, 50, kBlinding), Rule::MainDiameter), true, 0},
        {"diameter 8", VerdictOf(main({8, 150}, 300, 50, kBlinding), Rule::MainDiameter), false, 2},
        {"spacing 200", VerdictOf(main({12, 200}, 300, 50, kBlinding), Rule::MainSpacingMax), true,
         0},
        {"spacing 210", VerdictOf(main({12, 210}, 300, 50, kBlinding), Rule::MainSpacingMax), false,
         10},
        {"spacing 100", VerdictOf(main({12, 100}, 300, 50, kBlinding), Rule::MainSpacingMin), true,
         0},
        {"spacing 90", VerdictOf(main({12, 90}, 300, 50, kBlinding), Rule::MainSpacingMin), false,
         10},
        // h = 308: 0.15 % x 1000 x 308 = 462, exactly what 10@170 gives.
        {"area at 0.15 %", VerdictOf(main({10, 170}, 308, 50, kBlinding), Rule::MinimumArea), true,
         0},
        // h = 276: minimum 414; 10@190 gives 413.36 -> 413, one short.
        {"area 1 mm2 below", VerdictOf(main({10, 190}, 276, 50, kBlinding), Rule::MinimumArea),
         false, 1},
        // h = 309: minimum 463.5, a fraction that stays as it is.
        {"area short of a fractional minimum",
         VerdictOf(main({10, 170}, 309, 50, kBlinding), Rule::MinimumArea), false, 1.5},
        {"cover 40 on blinding", VerdictOf(main({10, 150}, 300, 40, kBlinding), Rule::Cover), true,
         0},
        {"cover 39 on blinding", VerdictOf(main({10, 150}, 300, 39, kBlinding), Rule::Cover), false,
         1},
        {"cover 70 without blinding", VerdictOf(main({10, 150}, 300, 70, kNoBlinding), Rule::Cover),
         true, 0},
        {"cover 69 without blinding", VerdictOf(main({10, 150}, 300, 69, kNoBlinding), Rule::Cover),
         false, 1},
        {"cover 40 without blinding", VerdictOf(main({10, 150}, 300, 40, kNoBlinding), Rule::Cover),
         false, 30},
        {"distribution diameter 8",
         VerdictOf(CheckDistributionBars({8, 300}, 462), Rule::DistributionDiameter), true, 0},
        {"distribution diameter 6",
         VerdictOf(CheckDistributionBars({6, 300}, 462), Rule::DistributionDiameter), false, 2},
        {"distribution spacing 300",
         VerdictOf(CheckDistributionBars({8, 300}, 462), Rule::DistributionSpacing), true, 0},
        {"distribution spacing 310",
         VerdictOf(CheckDistributionBars({8, 310}, 462), Rule::DistributionSpacing), false, 10},
        // 15 % of 1120 is 168, what 8@300 gives (167.55 -> 168).
        {"distribution at 15 %",
         VerdictOf(CheckDistributionBars({8, 300}, 1120), Rule::DistributionArea), true, 0},
        // 15 % of 1127 is 169.05.
        {"distribution below 15 %",
         VerdictOf(CheckDistributionBars({8, 300}, 1127), Rule::DistributionArea), false, 1.05},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.verdict.passes, c.passes) << c.name;
        EXPECT_NEAR(c.verdict.Miss(), c.miss, 1e-9) << c.name;
    }
}

// Worked by hand with the areas of 1000 x 3.1415926 x d x d / 4 / s, rounded:
// 10@170 461.999 -> 462, 10@180 436, 10@160 491, 12@200 565, 14@100 1539,
// 16@120 1675.5 -> 1676, 18@150 1696, 25@100 4908.7 -> 4909.
TEST(Checks, SuggestsTheSmallestLayoutThatSatisfiesTheRules) {
    const struct {
        const char* name;
        double required, minimum;
        std::optional<Suggestion> suggestion;
    } cases[] = {
        // Row 1300 of the initial texts: 297 needed, h = 300 gives 450; 10@180
        // falls short, 10@170 is the first to reach it and 12@200 gives more.
        {"minimum area governs", 297, 450, Suggestion{{10, 170}, 462}},
        // 489 needed: 10@170 is short, 10@160 gives 491.
        {"required area governs", 489, 450, Suggestion{{10, 160}, 491}},
        // 1655 needed: 14 mm would need 90 mm, 16@120 beats 18@150 and 20@180.
        {"larger bars", 1655, 600, Suggestion{{16, 120}, 1676}},
        {"largest bars at the closest spacing", 4909, 600, Suggestion{{25, 100}, 4909}},
        {"beyond the largest bars", 4910, 600, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestMainBars(c.required, c.minimum), c.suggestion) << c.name;

    const struct {
        const char* name;
        double mainArea;
        std::optional<Suggestion> suggestion;
    } distribution[] = {
        {"the widest bars suffice", 462, Suggestion{{8, 300}, 168}},
        // 15 % of 1127 is 169.05: 8@300 (168) falls short, 8@290 gives 173.
        {"just above 8@300", 1127, Suggestion{{8, 290}, 173}},
        // 15 % of 2080 is 312: 8@160 and 10@250 both give 314; fewer bars win.
        {"tie goes to the larger spacing", 2080, Suggestion{{10, 250}, 314}},
    };
    for (const auto& c : distribution)
        EXPECT_EQ(SuggestDistributionBars(c.mainArea), c.suggestion) << c.name;
}

class RowCheckTest : public ::testing::Test {
protected:
    // The row of `width` in the run of the initial texts.
    static ResultRow DefaultRow(double width) {
        const RunRecord record = testing::RecordRun();
        if (const ResultRow* row = record.RowOfWidth(width)) return *row;
        ADD_FAILURE() << "no row " << width;
        return {};
    }
};

TEST_F(RowCheckTest, Row1300OfTheInitialTextsFailsEveryLayout) {
    // h0 250 + cover 50; areas 297 and 201; layouts 6@90, 8@160, 10@260 and
    // 6@140, 8@250, " 6-300".
    const std::optional<RowCheck> check = CheckRow(DefaultRow(1300), 50, kBlinding);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->height, 300);
    EXPECT_EQ(check->minimumArea, 450);
    EXPECT_EQ(check->PassingLayouts(), 0);
    EXPECT_EQ(check->gradeI.targetArea, 450);
    EXPECT_EQ(check->gradeI.suggestion, (Suggestion{{10, 170}, 462}));
    EXPECT_EQ(check->gradeII.suggestion, (Suggestion{{10, 170}, 462}));
    EXPECT_EQ(check->distribution, (Suggestion{{8, 300}, 168}));

    // 6@90: too thin, too close, and 314 of the 450 needed.
    const LayoutCheck& first = check->gradeI.layouts[0];
    EXPECT_EQ(first.text, " 6@ 90");
    EXPECT_EQ(first.area, 314);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MainDiameter).Miss(), 4);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MainSpacingMin).Miss(), 10);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MinimumArea).Miss(), 136);
    EXPECT_TRUE(VerdictOf(first.verdicts, Rule::Cover).passes);
    // 10@260: the right bars, too far apart: 302 of 450.
    const LayoutCheck& third = check->gradeI.layouts[2];
    EXPECT_TRUE(VerdictOf(third.verdicts, Rule::MainDiameter).passes);
    EXPECT_EQ(VerdictOf(third.verdicts, Rule::MainSpacingMax).Miss(), 60);
    EXPECT_EQ(check->gradeII.layouts[2].layout, (BarLayout{6, 300}));

    EXPECT_EQ(CheckOverviewLine(*check), "1300\t300\t450\t0\t 10@ 170\t 10@ 170\t 8@ 300");
}

TEST_F(RowCheckTest, CoverAndRuleSetDecideForTheWholeRow) {
    // Row 2500: 12@100, 14@130, 16@170 and 10@100, 12@140, 14@200 all pass on
    // a blinding layer; without one the 50 mm cover fails all six.
    const ResultRow row = DefaultRow(2500);
    EXPECT_EQ(CheckRow(row, 50, kBlinding)->PassingLayouts(), 6);
    const RowCheck bare = *CheckRow(row, 50, kNoBlinding);
    EXPECT_EQ(bare.PassingLayouts(), 0);
    EXPECT_EQ(bare.minimumCover, 70);
    // Bars cannot mend the cover: the suggestions stay.
    EXPECT_EQ(bare.gradeI.suggestion, CheckRow(row, 50, kBlinding)->gradeI.suggestion);
    EXPECT_FALSE(CheckRow(row, 50, {RuleSet::None, true}));
}

TEST_F(RowCheckTest, SaysSoWhenNoLayoutSatisfies) {
    // 4910 mm^2 is more than 25@100 gives; grade II's 3000 still has bars,
    // and the distribution bars go with those.
    ResultRow row = DefaultRow(1300);
    row.steelAreaI = Cell::Number(4910);
    row.steelAreaII = Cell::Number(3000);
    const RowCheck check = *CheckRow(row, 50, kBlinding);
    EXPECT_FALSE(check.gradeI.suggestion);
    ASSERT_TRUE(check.gradeII.suggestion);
    EXPECT_EQ(check.mainAreaForDistribution, check.gradeII.suggestion->area);
    EXPECT_TRUE(check.distribution);
    EXPECT_EQ(CheckOverviewColumns(check)[4], kNoSuggestion);

    row.steelAreaII = Cell::Number(4910);
    EXPECT_FALSE(CheckRow(row, 50, kBlinding)->distribution);

    row.layoutI1 = Cell::Text("12@150");
    EXPECT_THROW(CheckRow(row, 50, kBlinding), std::invalid_argument);
}

TEST_F(RowCheckTest, SheetSectionShowsEveryRuleWithItsNumbers) {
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
    const ResultRow row = DefaultRow(1300);
    EXPECT_EQ(CheckSectionLines(CheckRow(row, 50, kBlinding), kBlinding), expected);
    EXPECT_EQ(CheckSectionTitle(kBlinding), "构造检查 (GB 50007-2011 第 8.2.1 条)");

    // A typed cover of 39.9 misses by 0.1, not by the last bit of a subtraction.
    const std::vector<std::string> short40 = CheckSectionLines(CheckRow(row, 39.9, kBlinding),
                                                               kBlinding);
    EXPECT_EQ(short40[2], "保护层 c = 39.9 mm ≥ 40 mm（有垫层） ✗ 不满足，差 0.1 mm");

    ResultRow heavy = row;
    heavy.steelAreaI = Cell::Number(4910);
    EXPECT_EQ(CheckSectionLines(CheckRow(heavy, 50, kNoBlinding), kNoBlinding)[18],
              "I 级：所需 max(计算 A_s, A_s,min) = max(4910, 450) = 4910 mm²/m → "
              "无满足要求的布置（最大 25@ 100 仅 4909 mm²/m）");

    const CheckSettings none{RuleSet::None, true};
    EXPECT_EQ(CheckSectionLines(CheckRow(row, 50, none), none),
              std::vector<std::string>{"未作构造检查（构造检查规则：不检查）"});
}

// The sheet gains the section last and its drawing the two suggestions;
// without rules, or at the width a run failed at, it stays as built.
TEST(Checks, SheetGainsTheChecksAndTheSuggestedBars) {
    const RunRecord record = testing::RecordRun();
    CalculationSheet sheet = *BuildCalculationSheet(record, 1300);
    const std::size_t sections = sheet.sections.size();
    AddChecksToSheet(sheet, record, kBlinding);
    ASSERT_EQ(sheet.sections.size(), sections + 1);
    EXPECT_EQ(sheet.sections.back().heading, "构造检查 (GB 50007-2011 第 8.2.1 条)");
    ASSERT_EQ(sheet.figure->layouts.size(), 8u);
    const FigureLayout& suggested = sheet.figure->layouts[6];
    EXPECT_EQ(suggested.caption, "建议 I 级： 10@ 170");
    EXPECT_EQ(suggested.number, 0);
    EXPECT_EQ(suggested.diameter, 10);
    EXPECT_EQ(suggested.spacing, 170);

    CalculationSheet unchecked = *BuildCalculationSheet(record, 1300);
    AddChecksToSheet(unchecked, record, {RuleSet::None, true});
    EXPECT_EQ(SheetText(unchecked), SheetText(*BuildCalculationSheet(record, 1300)));

    const RunRecord failed = testing::RecordRun({{InputBox::Text3, "2050"}});
    CalculationSheet atFailure = *BuildCalculationSheet(failed, 2200);
    AddChecksToSheet(atFailure, failed, kBlinding);
    EXPECT_EQ(SheetText(atFailure), SheetText(*BuildCalculationSheet(failed, 2200)));
}

TEST(Checks, RuleSetKeysRoundTrip) {
    for (RuleSet rules : {RuleSet::Gb50007_2011, RuleSet::None})
        EXPECT_EQ(RuleSetFromKey(RuleSetKey(rules)), rules);
    EXPECT_EQ(RuleSetKey(RuleSet::Gb50007_2011), "gb50007-2011");
    EXPECT_FALSE(RuleSetFromKey("GB 50007-2011"));
}

}  // namespace
}  // namespace tavrel
