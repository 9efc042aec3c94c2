#include <gtest/gtest.h>

#include <map>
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
        return CheckMainBars(layout, MinimumArea(height), 0, cover, settings);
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
        // The clear cover of 10 mm bars is c - 5.
        {"clear cover 40 on blinding", VerdictOf(main({10, 150}, 300, 45, kBlinding), Rule::Cover),
         true, 0},
        {"clear cover 39 on blinding", VerdictOf(main({10, 150}, 300, 44, kBlinding), Rule::Cover),
         false, 1},
        {"clear cover 70 without blinding",
         VerdictOf(main({10, 150}, 300, 75, kNoBlinding), Rule::Cover), true, 0},
        {"clear cover 69 without blinding",
         VerdictOf(main({10, 150}, 300, 74, kNoBlinding), Rule::Cover), false, 1},
        {"c = 40 leaves 35 for 10 mm bars",
         VerdictOf(main({10, 150}, 300, 40, kNoBlinding), Rule::Cover), false, 35},
        // 10@170 gives 462: enough for a calculated 462, one short of 463.
        {"calculated area met",
         VerdictOf(CheckMainBars({10, 170}, 0, 462, 50, kBlinding), Rule::CalculatedArea), true, 0},
        {"calculated area missed",
         VerdictOf(CheckMainBars({10, 170}, 0, 463, 50, kBlinding), Rule::CalculatedArea), false,
         1},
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
// 10@170 461.999 -> 462, 10@180 436, 10@160 491, 14@100 1539, 16@120 1675.5
// -> 1676, 16@130 1547, 22@100 3801, 25@100 4909, 28@120 5131, 28@130 4737.
TEST(Checks, SuggestsTheSmallestDiameterAtItsLargestSpacing) {
    const struct {
        const char* name;
        int grade;
        double target, largest;
        std::optional<Suggestion> suggestion;
    } cases[] = {
        // Row 1300 of the initial texts: 450 needed; 10@180 falls short.
        {"minimum area", 1, 450, 20, Suggestion{{10, 170}, 462}},
        {"required area", 1, 489, 20, Suggestion{{10, 160}, 491}},
        // 1655: 10 to 14 mm fall short even at 100 mm; 16@130 gives 1547.
        {"larger bars", 1, 1655, 40, Suggestion{{16, 120}, 1676}},
        // Plain bars stop at 22 mm: 3801 at 100 mm is all grade I has.
        {"grade I ends at 22 mm", 1, 3802, 40, std::nullopt},
        // Ribbed bars go on: 25@100 gives 4909, one short; 28@130 4737.
        {"grade II goes on to 28 mm", 2, 4910, 40, Suggestion{{28, 120}, 5131}},
        // c = 40 on blinding leaves no room for even 10 mm bars.
        {"no bars when the cover allows none", 1, 450, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestMainBars(c.grade, c.target, c.largest), c.suggestion) << c.name;
    // c - d / 2 >= 40: c = 50 lets 20 mm bars through; 70 without blinding.
    EXPECT_EQ(LargestDiameterForCover(50, kBlinding), 20);
    EXPECT_EQ(LargestDiameterForCover(80, kNoBlinding), 20);

    const struct {
        const char* name;
        double mainArea;
        std::optional<Suggestion> suggestion;
    } distribution[] = {
        {"the widest bars suffice", 462, Suggestion{{8, 300}, 168}},
        // 15 % of 1127 is 169.05: 8@300 (168) falls short, 8@290 gives 173.
        {"just above 8@300", 1127, Suggestion{{8, 290}, 173}},
        // 15 % of 2080 is 312: 8@160 gives 314; 8 mm bars come before 10@250.
        {"smallest diameter first", 2080, Suggestion{{8, 160}, 314}},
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
        SlotDesign design;
    };
    static Row DefaultRow(double width, const std::map<InputBox, std::string>& changes = {}) {
        const RunRecord record = testing::RecordRun(changes);
        if (const std::optional<std::size_t> i = record.IndexOfWidth(width))
            return {record.rows[*i], record.layouts[*i],
                    record.slotRecords[static_cast<std::size_t>(SlotOfWidth(width))].design};
        ADD_FAILURE() << "no row " << width;
        return {};
    }
    static std::optional<RowCheck> Check(const Row& r, double cover,
                                         const CheckSettings& settings) {
        return CheckRow(r.row, r.layouts, cover, r.design, settings);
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
    // No bar has a clear cover of 70 at c = 50: no suggestion, but the c that
    // 12@100 (grade I's 1126 mm^2) would need, 70 + 6.
    EXPECT_FALSE(bare.gradeI.suggestion);
    EXPECT_EQ(bare.gradeI.coverNeeded, 76);
    EXPECT_FALSE(Check(row, 50, {RuleSet::None, true}));
}

TEST_F(RowCheckTest, SaysSoWhenNoLayoutSatisfies) {
    // 4910 mm^2 is more than 22@100 (3801) gives; at h0 = 4910 x 250 / 3801
    // = 323 it would do, h = 373 -> 400 (whose minimum, 600, it also meets).
    // Grade II's 3000 still has bars (20@100, 3142), and the distribution
    // bars go with those.
    Row row = DefaultRow(1300);
    row.row.steelAreaI = Cell::Number(4910);
    row.row.steelAreaII = Cell::Number(3000);
    const RowCheck check = *Check(row, 50, kBlinding);
    EXPECT_FALSE(check.gradeI.suggestion);
    EXPECT_EQ(check.gradeI.heightNeeded, 400);
    EXPECT_EQ(check.gradeI.coverNeeded, 0);
    ASSERT_TRUE(check.gradeII.suggestion);
    EXPECT_EQ(check.mainAreaForDistribution, check.gradeII.suggestion->area);
    EXPECT_TRUE(check.distribution);

    // Grade II's 28@120 would give 4910, with c = 40 + 14.
    row.row.steelAreaII = Cell::Number(4910);
    EXPECT_FALSE(Check(row, 50, kBlinding)->distribution);
    EXPECT_EQ(Check(row, 50, kBlinding)->gradeII.coverNeeded, 54);
}

// Rows of real runs, each worked by hand from its listed numbers.
TEST_F(RowCheckTest, RowsJudgedByTheirOwnBarsAndHeight) {
    const struct {
        const char* name;
        std::map<InputBox, std::string> changes;
        double width, cover;
        std::array<double, 3> clearCoverI;  // c - d/2 of grade I's three layouts
        std::array<bool, 3> coverPassesI;
        std::optional<BarLayout> suggestionI, suggestionII;
        double coverNeededI;
        bool raised;
        double height;
        bool edgePasses;
        double staggered;
    } cases[] = {
        // c = 40 (h0 260, A 285 and 193): 6@90, 8@170, 10@270 leave 37, 36, 35.
        // No bar passes; 450 would take 10@170, which wants c = 40 + 5.
        {"c = 40",
         {{InputBox::Cover, "40"}},
         1300,
         40,
         {37, 36, 35},
         {false, false, false},
         std::nullopt,
         std::nullopt,
         45,
         false,
         300,
         true,
         0},
        // Row 4000 (h0 350, A 2671 and 1809): 20@110, 22@140, 25@180 leave 40,
        // 39, 37.5. Up to 20 mm: 18@100 2545 < 2671 <= 20@110 2856 (20@120
        // 2618); grade II 16@110 1828 >= 1809 (16@120 1676). 0.9 x 4000.
        {"c = 50",
         {},
         4000,
         50,
         {40, 39, 37.5},
         {true, false, false},
         BarLayout{20, 110},
         BarLayout{16, 110},
         0,
         false,
         400,
         true,
         3600},
        // c = 60 (h0 340, A 2750 and 1862): 20@110, 22@130, 25@170 all pass;
        // 20@110 2856 >= 2750; grade II 16@100 2011 >= 1862 > 16@110 1828.
        {"c = 60",
         {{InputBox::Cover, "60"}},
         4000,
         60,
         {50, 49, 47.5},
         {true, true, true},
         BarLayout{20, 110},
         BarLayout{16, 100},
         0,
         false,
         400,
         true,
         3600},
        // q = 400: r = 400 x 0.5 x 3760 / 0.07 / 10000 = 1074.3, h0 = 1100,
        // so h = 1150 where range 3 says 400. Grade I (22@110, 25@140 twice)
        // needs 3400: 20@100 gives 3142, 22@110 3456 would, with c = 40 + 11
        // = 51; grade II 2303: 18@110 2313 (18@120 2121, 16@100 2011).
        {"raised h0",
         {{InputBox::Pressure, "400"}},
         4000,
         50,
         {39, 37.5, 37.5},
         {false, false, false},
         std::nullopt,
         BarLayout{18, 110},
         51,
         true,
         1150,
         true,
         3600},
        // h1 = 150: h0 = 100 is not raised (r = 25.7), h = 150 < 200; 225
        // needed, 10@200 gives 393; the design's bars are 6 mm.
        {"h = 150",
         {{InputBox::Height1, "150"}},
         600,
         50,
         {47, 47, 47},
         {true, true, true},
         BarLayout{10, 200},
         BarLayout{10, 200},
         0,
         false,
         150,
         false,
         0},
        // Row 2500 (12@100, 14@130, 16@170; A 1126 and 762): 12@100 1131
        // (12@110 1028); 10@100 785 (10@110 714). 0.9 x 2500 = 2250.
        {"2500 mm",
         {},
         2500,
         50,
         {44, 43, 42},
         {true, true, true},
         BarLayout{12, 100},
         BarLayout{10, 100},
         0,
         false,
         350,
         true,
         2250},
        // Row 2400 (12@110, 14@140, 16@190; A 1028 and 696): 12@110 1028.16;
        // 10@110 714 (10@120 654.5). Below 2500 mm: no staggered bars.
        {"2400 mm",
         {},
         2400,
         50,
         {44, 43, 42},
         {true, true, true},
         BarLayout{12, 110},
         BarLayout{10, 110},
         0,
         false,
         350,
         true,
         0},
    };
    for (const auto& c : cases) {
        const RowCheck check = *Check(DefaultRow(c.width, c.changes), c.cover, kBlinding);
        for (std::size_t i = 0; i < 3; ++i) {
            const RuleVerdict cover = VerdictOf(check.gradeI.layouts[i].verdicts, Rule::Cover);
            EXPECT_EQ(cover.value, c.clearCoverI[i]) << c.name << " layout " << i;
            EXPECT_EQ(cover.passes, c.coverPassesI[i]) << c.name << " layout " << i;
        }
        const auto bars = [](const std::optional<Suggestion>& s) {
            return s ? std::optional<BarLayout>(s->layout) : std::nullopt;
        };
        EXPECT_EQ(bars(check.gradeI.suggestion), c.suggestionI) << c.name;
        EXPECT_EQ(bars(check.gradeII.suggestion), c.suggestionII) << c.name;
        EXPECT_EQ(check.gradeI.coverNeeded, c.coverNeededI) << c.name;
        EXPECT_EQ(check.raised, c.raised) << c.name;
        EXPECT_EQ(check.height, c.height) << c.name;
        EXPECT_EQ(check.edgeHeight.passes, c.edgePasses) << c.name;
        EXPECT_EQ(check.staggeredLength, c.staggered) << c.name;
    }
}

// Row 900's grade I: 115 mm^2 calculated; 6@240 gives 117.8 -> 118, but
// the design's " 6-300" only 94, short by 21.
TEST_F(RowCheckTest, LayoutsShortOfTheCalculatedAreaFail) {
    const RowCheck check = *Check(DefaultRow(900), 50, kBlinding);
    EXPECT_TRUE(VerdictOf(check.gradeI.layouts[0].verdicts, Rule::CalculatedArea).passes);
    const RuleVerdict standIn = VerdictOf(check.gradeI.layouts[1].verdicts, Rule::CalculatedArea);
    EXPECT_FALSE(standIn.passes);
    EXPECT_EQ(standIn.Miss(), 21);
}

// Within a range (one height, one minimum) the suggested diameters only
// grow with the width, as a schedule's should: with the initial texts rows
// 3100 to 3700 had 16, 16, 18, 22, 16, 22, 18 when the smallest area won,
// and now read 16 five times, then 18.
TEST(Checks, SuggestedDiametersGrowWithTheWidth) {
    const RunRecord record = testing::RecordRun();
    const std::vector<RowCheck> checks = CheckRows(record, kBlinding);
    for (std::size_t i = 1; i < checks.size(); ++i) {
        if (checks[i].height != checks[i - 1].height) continue;
        for (const auto grade : {&RowCheck::gradeI, &RowCheck::gradeII}) {
            const GradeCheck& before = checks[i - 1].*grade;
            const GradeCheck& now = checks[i].*grade;
            ASSERT_TRUE(before.suggestion && now.suggestion) << checks[i].width;
            EXPECT_GE(now.suggestion->layout.diameter, before.suggestion->layout.diameter)
                << checks[i].width;
        }
    }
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
