#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "control_named_project.h"
#include "mark_run.h"
#include "number_rules.h"
#include "odd_numbers.h"
#include "project_test_files.h"
#include "schedule.h"
#include "shown_text.h"

namespace tavrel::project {
namespace {

using tavrel::testing::kThreeMarks;

TEST(QuantitiesTest, TheWorkedExample) {
    // b = 1300, h = 300, clear cover 40, B10@170 and B8@300, with blinding.
    const Quantities q = QuantitiesPerMetre(1300, 300, 40, {10, 170}, {8, 300}, true);
    // 1000 / 170 = 5.882 bars per metre, each 1300 − 2 × 40 = 1220 mm long.
    EXPECT_NEAR(q.mainBarsPerMetre, 5.882, 0.0005);
    EXPECT_DOUBLE_EQ(q.mainBarLength, 1.22);
    // 5.882 × 1.22 × 0.00617 × 10² (0.617 kg/m) = 4.428 kg/m.
    EXPECT_NEAR(q.mainSteel, 4.428, 0.0005);
    // floor(1220 / 300) + 1 = 4 + 1 = 5 bars of 0.00617 × 8² = 0.395 kg/m: 1.974 kg/m.
    EXPECT_EQ(q.distributionBars, 5);
    EXPECT_NEAR(q.distributionSteel, 1.974, 0.0005);
    // 4.428 + 1.974 = 6.402 kg/m.
    EXPECT_NEAR(q.steel, 6.402, 0.0005);
    // 1.3 × 0.3 = 0.390 m³/m; blinding (1.3 + 0.2) × 0.1 = 0.150 m³/m.
    EXPECT_DOUBLE_EQ(q.concrete, 0.39);
    EXPECT_DOUBLE_EQ(q.blinding, 0.15);
    EXPECT_EQ(QuantitiesPerMetre(1300, 300, 40, {10, 170}, {8, 300}, false).blinding, 0);
}

TEST(QuantitiesTest, FromTwoAndAHalfMetresHalfTheMainBarsAreShorter) {
    // b = 2600, clear cover 38 (B14 under a 45 mm cover to the centre):
    // full bars 2600 − 76 = 2524 mm, staggered ones 0.9 × 2600 = 2340 mm,
    // mean (2524 + 2340) / 2 = 2432 mm.
    const Quantities wide = QuantitiesPerMetre(2600, 350, 38, {14, 180}, {8, 260}, true);
    EXPECT_DOUBLE_EQ(wide.mainBarLength, 2.432);
    // 1000 / 180 = 5.556 bars × 2.432 m × 0.00617 × 14² (1.209 kg/m) = 16.339 kg/m.
    EXPECT_NEAR(wide.mainSteel, 16.339, 0.0005);
    // floor(2524 / 260) + 1 = 9 + 1 = 10 bars × 0.395 kg/m = 3.949 kg/m.
    EXPECT_EQ(wide.distributionBars, 10);
    EXPECT_NEAR(wide.distributionSteel, 3.949, 0.0005);
    // Just below 2500 mm every bar runs the full width: 2490 − 80 = 2410 mm.
    EXPECT_DOUBLE_EQ(QuantitiesPerMetre(2490, 350, 40, {14, 180}, {8, 260}, true).mainBarLength,
                     2.41);
}

TEST(BarNotationTest, GradeLetterDiameterAndSpacing) {
    EXPECT_EQ(BarNotation({10, 170}, BarGrade::II), "B10@170");
    EXPECT_EQ(BarNotation({12, 150}, BarGrade::I), "A12@150");
    EXPECT_EQ(BarNotation(kMinimumLayoutBars, BarGrade::I), "A6@300");
}

TEST(ScheduleTest, EachMarkFromItsOwnRun) {
    const Project project = ProjectFromText(kThreeMarks);
    const Schedule schedule = ScheduleOf(project);
    ASSERT_EQ(schedule.rows.size(), 3u);

    // J-1: the run's row at 1300 mm has h0 = 300 − 45 = 255 mm, h = 255 + 45
    // = 300 mm; its grade II suggestion is B10@170 with B8@300 distribution
    // bars (tavrel-report --cover 45 --checks); clear cover 45 − 10/2 = 40:
    // the worked example. 6.402 kg/m × 36.5 m = 233.68 kg → 233.7 kg;
    // 0.390 × 36.5 = 14.235 m³ → 14.24 m³; blinding 0.150 × 36.5 = 5.475 → 5.48 m³.
    const ScheduleRow& j1 = schedule.rows[0];
    EXPECT_EQ(j1.problem, "");
    EXPECT_EQ(j1.height, 300);
    EXPECT_EQ(j1.h0, 255);
    EXPECT_EQ(j1.clearCover, 40);
    EXPECT_EQ(ScheduleColumns(j1),
              (std::vector<std::string>{"J-1", "1300", "300", "255", "B10@170", "B8@300", "1220",
                                        "6.40", "0.390", "0.150", "36.5", "233.7", "14.24"}));
    EXPECT_DOUBLE_EQ(j1.blinding, 5.48);

    // J-2 at 2600 mm lies in range 2: h = 350 mm, cover 50, h0 = 300 mm
    // (r = 100 × 0.5 × 2360 / 0.07 / 10000 = 168.6 needs no raise).
    // M = 100 × 0.5 × 2360² / 4 = 69 620 000 N·mm/m; grade II A_s =
    // M / 0.9 / 310 / 300 = 831.8 → 831 (minimum 0.15% × 350 000 = 525).
    // 10@100 gives 785 < 831; 12 mm at s ≤ 113 097 / 831 = 136 → B12@130,
    // 870 mm²/m, clear cover 50 − 6 = 44 ≥ 40. Grade I: A_s = 1227, A14@120
    // (1283), so the distribution bars serve 15% × 1283 = 192.5: 8 mm at
    // s ≤ 50 265 / 192.5 = 261 → 8@260. Bars 0.9 b = 2340 and b − 2 × 44 =
    // 2512 mm long, mean 2426 mm: 1000 / 130 × 2.426 × 0.00617 × 12² =
    // 16.580 kg/m; floor(2512 / 260) + 1 = 10 distribution bars × 0.00617 ×
    // 8² = 3.949 kg/m; 20.529 kg/m → 20.53, × 12 m = 246.35 → 246.4 kg;
    // 2.6 × 0.35 = 0.910 m³/m × 12 = 10.92 m³; blinding 2.8 × 0.1 = 0.280.
    EXPECT_EQ(ScheduleColumns(schedule.rows[1]),
              (std::vector<std::string>{"J-2", "2600", "350", "300", "B12@130", "B8@260", "2426",
                                        "20.53", "0.910", "0.280", "12", "246.4", "10.92"}));

    // J-3 chose the design's second grade I layout, which the run lists.
    const RunRecord j3Run = MarkRun(project.marks[2]);
    const RowLayouts& layouts = j3Run.layouts[*j3Run.IndexOfWidth(900)];
    EXPECT_EQ(schedule.rows[2].main, layouts.gradeI[1]);
    EXPECT_EQ(ScheduleColumns(schedule.rows[2])[4], BarNotation(layouts.gradeI[1], BarGrade::I));
}

TEST(ScheduleTest, TheTotalIsTheSumOfTheRowsAsShown) {
    const Schedule schedule = ScheduleOf(ProjectFromText(kThreeMarks));
    double steel = 0, concrete = 0, length = 0;
    for (const ScheduleRow& row : schedule.rows) {
        steel += std::stod(ScheduleColumns(row)[11]);
        concrete += std::stod(ScheduleColumns(row)[12]);
        length += std::stod(ScheduleColumns(row)[10]);
    }
    const std::vector<std::string> total = ScheduleTotalColumns(schedule);
    EXPECT_EQ(total[0], "合计");
    EXPECT_EQ(total[10], Fixed(length, 2).substr(0, total[10].size()));
    EXPECT_EQ(total[11], Fixed(steel, 1));
    EXPECT_EQ(total[12], Fixed(concrete, 2));
    // 36.5 + 12 + 8.25 = 56.75 m.
    EXPECT_EQ(total[10], "56.75");
}

// A wall length no project has still gives numbers in every column and in
// the total line: from 1E+62 on the fixed layout once left its buffer's
// bytes unwritten and printed them.
TEST(ScheduleTest, OddLengthsShowAsNumbers) {
    for (const double length : tavrel::testing::kOddNumbers) {
        Project project = ProjectFromText(kThreeMarks);
        project.marks[0].length = length;
        const Schedule schedule = ScheduleOf(project);
        std::vector<std::vector<std::string>> lines;
        for (const ScheduleRow& row : schedule.rows) lines.push_back(ScheduleColumns(row));
        lines.push_back(ScheduleTotalColumns(schedule));
        for (const std::vector<std::string>& columns : lines) {
            // b, h, h0, then the quantities and the length: numbers only.
            for (const std::size_t c : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12}) {
                if (columns[c].empty()) continue;  // the total line has no b
                EXPECT_LE(columns[c].size(), kLongestNumberText) << length << ": " << columns[c];
                EXPECT_EQ(columns[c].find_first_not_of("0123456789.-+EInfNa"), std::string::npos)
                    << length << ": " << columns[c];
            }
        }
    }
    Project project = ProjectFromText(kThreeMarks);
    project.marks[0].length = 1e62;
    const std::vector<std::string> total = ScheduleTotalColumns(ScheduleOf(project));
    EXPECT_EQ(total[10], "1E+62");
    EXPECT_EQ(total[11].substr(total[11].size() - 4), "E+62");
}

TEST(ScheduleTest, AMarkWithoutItsRowSaysWhy) {
    Project project = ProjectFromText(kThreeMarks);
    // The run now ends at 1200 mm.
    project.marks[0].footing.legacyTexts[IndexOf(InputBox::Width3)] = "1200";
    const ScheduleRow row = ScheduleOf(project).rows[0];
    EXPECT_EQ(row.problem, "1300 mm is no row of the mark's run (600 to 1200 mm, every 100 mm)");
    EXPECT_EQ(row.steel, 0);
}

// A name as read may hold a tab or a line feed, which would split the
// tab-separated text's columns and lines, and characters that reach a
// terminal as commands: every mark keeps its one line of 13 columns, named
// as ShownText.
TEST(ScheduleTest, NamesReachTheScheduleAsShownText) {
    const std::vector<testing::ControlText>& names = testing::ControlTexts();
    std::istringstream text(ScheduleText(ScheduleOf(testing::ControlNamedProject())));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), names.size() + 2);  // the header and the total line
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& line = lines[i + 1];
        EXPECT_TRUE(line.starts_with(names[i].shown + "\t1300\t300\t255\t")) << names[i].kind;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 12) << names[i].kind;
        std::string columns = line;
        std::replace(columns.begin(), columns.end(), '\t', ' ');
        EXPECT_EQ(ShownText(columns), columns) << names[i].kind;
    }
}

}  // namespace
}  // namespace tavrel::project
