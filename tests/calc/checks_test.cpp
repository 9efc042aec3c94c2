#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bar_layout.h"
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

// One formatter for every bar layout the program writes in the list's
// notation: the run's own six per row, the suggestions and the stand-in.
TEST(Checks, LayoutsAreWrittenInTheListsNotation) {
    const struct {
        BarLayout layout;
        const char* text;
    } cases[] = {
        {{10, 170}, " 10@ 170"},
        {{25, 60}, " 25@ 60"},
        {{8, 0}, " 8@ 0"},
        // Not the stand-in: a spacing of exactly 300 mm is written out.
        {{6, 300}, " 6@ 300"},
        {kMinimumLayoutBars, " 6-300"},
        // Whatever else comes in is written as FormatSignedNumber writes it.
        {{10.5, -20}, " 10.5@-20"},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutText(c.layout), c.text) << c.text;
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
        {"diameter 10", VerdictOf(main({10, 150}, 300, 50, kBlinding), Rule::MainDiameter), true,
         0},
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
    // The row of `width` in the run of the initial texts, with its layouts.
    struct Row {
        ResultRow row;
        RowLayouts layouts;
    };
    static Row DefaultRow(double width) {
        const RunRecord record = testing::RecordRun();
        if (const std::optional<std::size_t> i = record.IndexOfWidth(width))
            return {record.rows[*i], record.layouts[*i]};
        ADD_FAILURE() << "no row " << width;
        return {};
    }
    static std::optional<RowCheck> Check(const Row& r, double cover,
                                         const CheckSettings& settings) {
        return CheckRow(r.row, r.layouts, cover, settings);
    }
};

TEST_F(RowCheckTest, Row1300OfTheInitialTextsFailsEveryLayout) {
    // h0 250 + cover 50; areas 297 and 201; layouts 6@90, 8@160, 10@260 and
    // 6@140, 8@250, " 6-300".
    const std::optional<RowCheck> check = Check(DefaultRow(1300), 50, kBlinding);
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
    EXPECT_EQ(first.layout, (BarLayout{6, 90}));
    EXPECT_EQ(first.area, 314);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MainDiameter).Miss(), 4);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MainSpacingMin).Miss(), 10);
    EXPECT_EQ(VerdictOf(first.verdicts, Rule::MinimumArea).Miss(), 136);
    EXPECT_TRUE(VerdictOf(first.verdicts, Rule::Cover).passes);
    // 10@260: the right bars, too far apart: 302 of 450.
    const LayoutCheck& third = check->gradeI.layouts[2];
    EXPECT_TRUE(VerdictOf(third.verdicts, Rule::MainDiameter).passes);
    EXPECT_EQ(VerdictOf(third.verdicts, Rule::MainSpacingMax).Miss(), 60);
    // " 6-300" is judged as the 6 mm bars at 300 mm it stands for.
    EXPECT_EQ(check->gradeII.layouts[2].layout, kMinimumLayoutBars);
    EXPECT_EQ(check->gradeII.layouts[2].area, 94);
}

TEST_F(RowCheckTest, CoverAndRuleSetDecideForTheWholeRow) {
    // Row 2500: 12@100, 14@130, 16@170 and 10@100, 12@140, 14@200 all pass on
    // a blinding layer; without one the 50 mm cover fails all six.
    const Row row = DefaultRow(2500);
    EXPECT_EQ(Check(row, 50, kBlinding)->PassingLayouts(), 6);
    const RowCheck bare = *Check(row, 50, kNoBlinding);
    EXPECT_EQ(bare.PassingLayouts(), 0);
    EXPECT_EQ(bare.minimumCover, 70);
    // Bars cannot mend the cover: the suggestions stay.
    EXPECT_EQ(bare.gradeI.suggestion, Check(row, 50, kBlinding)->gradeI.suggestion);
    EXPECT_FALSE(Check(row, 50, {RuleSet::None, true}));
}

TEST_F(RowCheckTest, SaysSoWhenNoLayoutSatisfies) {
    // 4910 mm^2 is more than 25@100 gives; grade II's 3000 still has bars,
    // and the distribution bars go with those.
    Row row = DefaultRow(1300);
    row.row.steelAreaI = Cell::Number(4910);
    row.row.steelAreaII = Cell::Number(3000);
    const RowCheck check = *Check(row, 50, kBlinding);
    EXPECT_FALSE(check.gradeI.suggestion);
    ASSERT_TRUE(check.gradeII.suggestion);
    EXPECT_EQ(check.mainAreaForDistribution, check.gradeII.suggestion->area);
    EXPECT_TRUE(check.distribution);

    row.row.steelAreaII = Cell::Number(4910);
    EXPECT_FALSE(Check(row, 50, kBlinding)->distribution);
}

// The record's rows checked one by one, in order, and none without rules.
TEST(Checks, CheckRowsOfARecordFollowItsRows) {
    const RunRecord record = testing::RecordRun();
    const std::vector<RowCheck> checks = CheckRows(record, kBlinding);
    ASSERT_EQ(checks.size(), record.rows.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].width, record.rows[i].width.NumberValue());
        EXPECT_EQ(checks[i].gradeI.layouts[0].layout, record.layouts[i].gradeI[0]);
    }
    EXPECT_TRUE(CheckRows(record, {RuleSet::None, true}).empty());
}

TEST(Checks, RuleSetKeysRoundTrip) {
    for (RuleSet rules : {RuleSet::Gb50007_2011, RuleSet::None})
        EXPECT_EQ(RuleSetFromKey(RuleSetKey(rules)), rules);
    EXPECT_EQ(RuleSetKey(RuleSet::Gb50007_2011), "gb50007-2011");
    EXPECT_FALSE(RuleSetFromKey("GB 50007-2011"));
}

}  // namespace
}  // namespace tavrel
