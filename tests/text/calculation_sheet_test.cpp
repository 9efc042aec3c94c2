// The calculation sheet built from a run's record: it must explain exactly
// the row the run listed, digit for digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "calculation_sheet.h"
#include "failure_text.h"
#include "number_rules.h"
#include "recording_sinks.h"
#include "run_record.h"
#include "sheet_numbers.h"
#include "temp_folder.h"

namespace tavrel {
namespace {

using testing::RecordRun;

// The message's lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> Layouts(const ResultRow& row) {
    return {PlainText(row.layoutI1),  PlainText(row.layoutI2),  PlainText(row.layoutI3),
            PlainText(row.layoutII1), PlainText(row.layoutII2), PlainText(row.layoutII3)};
}

// Every row of these runs: the sheet recomputes the design from what the
// record says designed the row's slot, so a wrong pass, height or width
// in the record shows here as a different h0, area or layout.
TEST(CalculationSheet, ExplainsExactlyTheListedRow) {
    const struct {
        const char* name;
        std::map<InputBox, std::string> changes;
        std::size_t rows;
    } runs[] = {
        {"initial texts", {}, 35},
        {"to 8500 mm", {{InputBox::Width3, "8500"}}, 80},
        {"range 2 off the grid", {{InputBox::Width1, "2030"}, {InputBox::Width2, "3070"}}, 35},
        {"raised h0", {{InputBox::Pressure, "500"}}, 35},
        {"failed run, rows before the failure", {{InputBox::Width1, "2050"}}, 16},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const RunRecord record = RecordRun(run.changes);
        ASSERT_EQ(record.rows.size(), run.rows);
        for (const ResultRow& row : record.rows) {
            const double width = row.width.NumberValue();
            SCOPED_TRACE(width);
            const auto sheet = BuildCalculationSheet(record, width);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(sheet->section && sheet->figure && sheet->layouts[0] && sheet->layouts[1]);
            EXPECT_EQ(Cell::Number(sheet->section->h0), row.h0);
            EXPECT_EQ(Cell::Number(sheet->section->gradeI.steelArea), row.steelAreaI);
            EXPECT_EQ(Cell::Number(sheet->section->gradeII.steelArea), row.steelAreaII);

            std::vector<std::string> figureLayouts;
            for (const FigureLayout& layout : sheet->figure->layouts)
                figureLayouts.push_back(LayoutText(layout.bars));
            EXPECT_EQ(figureLayouts, Layouts(row));

            // The text says the same numbers.
            const std::string text = SheetText(*sheet);
            const auto shear =
                std::find_if(sheet->sections.begin(), sheet->sections.end(),
                             [](const SheetSection& s) { return s.heading == "抗剪验算"; });
            ASSERT_NE(shear, sheet->sections.end());
            // A raised h0 is followed by the height the footing then needs.
            const bool raised = sheet->section->raised;
            const std::string& h0Line = shear->lines[shear->lines.size() - (raised ? 2 : 1)];
            EXPECT_TRUE(h0Line.ends_with(" = " + PlainText(row.h0) + " mm")) << h0Line;
            if (raised) {
                EXPECT_NE(shear->lines.back().find("条基高度应加大至 " +
                                                   Number(sheet->figure->height) + " mm（第"),
                          std::string::npos)
                    << shear->lines.back();
            }
            EXPECT_NE(text.find("取整 " + PlainText(row.steelAreaI) + " mm²/m"), std::string::npos);
            EXPECT_NE(text.find("取整 " + PlainText(row.steelAreaII) + " mm²/m"),
                      std::string::npos);
            for (const std::string& layout : Layouts(row))
                EXPECT_NE(text.find("→" + layout + "\n"), std::string::npos) << layout;
        }
    }
}

// A width that failed has a sheet that goes as far as the run went and then
// says the failure; a width the run never reached has none.
TEST(CalculationSheet, FailedWidthSaysTheFailure) {
    const struct {
        const char* name;
        std::map<InputBox, std::string> changes;
        double width;
        SectionStage reached;  // Started: no design at all
        const char* lastLine;  // of the sections before the failure
    } cases[] = {
        {"a width no range designed",
         {{InputBox::Width1, "2050"}},
         2200,
         SectionStage::Started,
         "宽度 2200 mm 没有设计：宽度表中这一宽度的位置没有任何一段设计过。"},
        {"pass 2 starts below slot 0",
         {{InputBox::Width1, "400"}},
         400,
         SectionStage::Moment,
         // 100 x 0.5 x 160 x 160 / 4 = 320000 N·mm/m.
         "  = 0.32 kN·m/m"},
        {"zero h0 and zero moment",
         {{InputBox::Pressure, "0"}, {InputBox::Height1, "50"}},
         600,
         SectionStage::Depth,
         "h − c = 0 mm ≥ r = 0 mm：h0 不提高，h0 = 0 mm"},
        {"negative areas",
         {{InputBox::Pressure, "-100"}},
         600,
         SectionStage::Areas,
         "A_s × 0.6 / 3.1415926 = (-23) × 0.6 / 3.1415926 = -4.4 < 0：负数不能开方"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunRecord record = RecordRun(c.changes);
        const auto sheet = BuildCalculationSheet(record, c.width);
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->figure);
        EXPECT_EQ(sheet->section ? sheet->section->reached : SectionStage::Started, c.reached);
        ASSERT_GE(sheet->sections.size(), 3u);
        const SheetSection& last = sheet->sections.back();
        EXPECT_EQ(last.heading, "计算中止");
        // In the words of the window's warning, whichever program builds the sheet.
        EXPECT_EQ(last.lines, LinesOf(FailureText(*record.failure)));
        EXPECT_EQ(last.lines.front(), "计算中止，未能完成。");
        const SheetSection& before = sheet->sections[sheet->sections.size() - 2];
        EXPECT_EQ(before.lines.back(), c.lastLine);

        EXPECT_FALSE(BuildCalculationSheet(record, c.width + 100)) << "never reached";
    }
    // Not a width of the run at all.
    EXPECT_FALSE(BuildCalculationSheet(RecordRun({}), 650));
    EXPECT_FALSE(BuildCalculationSheet(RecordRun({}), 4100));
}

// The whole text, byte for byte: a raised h0, a row of " 6-300" only, and a
// row designed at another width by a range that starts off the grid, to an
// engineer's precision; and the raised row with every digit.
TEST(CalculationSheet, MatchesTheGoldenText) {
    const struct {
        const char* golden;
        std::map<InputBox, std::string> changes;
        double width;
        SheetDigits digits = SheetDigits::Engineer;
    } cases[] = {
        {"sheet_pressure500_1500.txt", {{InputBox::Pressure, "500"}}, 1500},
        {"sheet_default_600.txt", {}, 600},
        {"sheet_width1_2030_2100.txt", {{InputBox::Width1, "2030"}}, 2100},
        {"sheet_exact_pressure500_1500.txt",
         {{InputBox::Pressure, "500"}},
         1500,
         SheetDigits::Exact},
    };
    for (const auto& c : cases) {
        const auto sheet = BuildCalculationSheet(RecordRun(c.changes), c.width, c.digits);
        ASSERT_TRUE(sheet) << c.golden;
        const std::filesystem::path golden =
            std::filesystem::path(TAVREL_SHEET_GOLDEN_DIR) / c.golden;
        const std::string text = SheetText(*sheet);
        EXPECT_EQ(text, testing::ReadBytes(golden)) << c.golden;
    }
}

// An engineer's precision, except where the next truncation or comparison
// would read otherwise from the rounded figure.
TEST(CalculationSheet, NumbersToAnEngineersPrecision) {
    const SheetDigits e = SheetDigits::Engineer;
    const struct {
        const char* name;
        std::string shown, expected;
    } cases[] = {
        {"r to 0.1 mm", Rounded(25.7142857142857, 1, e), "25.7"},
        {"a whole length stays whole", Rounded(250, 1, e), "250"},
        {"every digit when asked", Rounded(25.7142857142857, 1, SheetDigits::Exact),
         "25.7142857142857"},
        // A_s 34.29 -> 34, truncated 34: the rounded figure says it.
        {"an area to 1 mm2", BeforeTruncation(34.2857142857143, 0, e), "34"},
        // 787.5 would read 788 and 取整 787: every digit instead.
        {"an area whose rounding crosses a whole number", BeforeTruncation(787.5, 0, e), "787.5"},
        // r / 50 = 8.97 would read 9.0, and 取整 gives 8.
        {"r / 50 just below a whole number", BeforeTruncation(8.97, 1, e), "8.97"},
        {"r / 50 well inside", BeforeTruncation(9.04, 1, e), "9"},
        // r = 249.96 would read 250, equal to h - c = 250, and r is more.
        {"r that would look equal to h - c", BeforeComparison(249.96, 250, 1, e), "249.96"},
        {"r well below h - c", BeforeComparison(25.71, 250, 1, e), "25.7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.name;
}

TEST(CalculationSheet, HeadingsAreNumberedInChinese) {
    const struct {
        std::size_t number;
        const char* heading;
    } cases[] = {{1, "一、输入"},    {7, "七、输入"},      {10, "十、输入"},  {12, "十二、输入"},
                 {20, "二十、输入"}, {99, "九十九、输入"}, {100, "100、输入"}};
    for (const auto& c : cases) EXPECT_EQ(NumberedHeading(c.number, "输入"), c.heading);
}

}  // namespace
}  // namespace tavrel
