// The kept record of a run and the calculation sheet built from it: the
// sheet must explain exactly the row the run listed, digit for digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "calculation_sheet.h"
#include "number_rules.h"
#include "recording_sinks.h"
#include "run_record.h"
#include "temp_folder.h"

namespace tavrel {
namespace {

using testing::RecordingList;

RunRecord RecordRun(const std::map<InputBox, std::string>& changes) {
    RecordingList list;
    const RunRecord record = testing::RecordRun(changes, list);
    EXPECT_EQ(record.stage != RunStage::Done, record.failure.has_value())
        << "a failure leaves the record without it";
    EXPECT_EQ(record.rows, list.rows) << "the record keeps the rows the list got";
    return record;
}

std::vector<std::string> Layouts(const ResultRow& row) {
    return {PlainText(row.layoutI1),  PlainText(row.layoutI2),  PlainText(row.layoutI3),
            PlainText(row.layoutII1), PlainText(row.layoutII2), PlainText(row.layoutII3)};
}

TEST(RunRecord, KeepsTextsValuesAndWhichPassDesignedEachSlot) {
    const RunRecord record = RecordRun({{InputBox::Text1, " 100kN"}, {InputBox::Text3, "2030"}});
    EXPECT_EQ(record.Text(InputBox::Text1), " 100kN");
    EXPECT_EQ(record.inputs.netPressure, 100);
    EXPECT_EQ(record.inputs.rangeWidth1, 2030);
    EXPECT_EQ(record.inputs.rangeHeight3, 400);
    EXPECT_EQ(record.stage, RunStage::Done);
    EXPECT_FALSE(record.failure);

    const struct {
        int slot;
        SlotDesign design, replaced;
    } slots[] = {
        {1, {1, 600, 300}, {}},
        // 2000 is pass 1's last width; pass 2 starts at 2030 and rounds there too.
        {15, {2, 2030, 350}, {1, 2000, 300}},
        {16, {2, 2130, 350}, {}},
        {24, {2, 2930, 350}, {}},
        {25, {3, 3000, 400}, {}},
    };
    for (const auto& s : slots) {
        const SlotRecord& kept = record.slotRecords[static_cast<std::size_t>(s.slot)];
        EXPECT_EQ(kept.design.pass, s.design.pass) << "slot " << s.slot;
        EXPECT_EQ(kept.design.width, s.design.width) << "slot " << s.slot;
        EXPECT_EQ(kept.design.height, s.design.height) << "slot " << s.slot;
        EXPECT_EQ(kept.replaced.pass, s.replaced.pass) << "slot " << s.slot;
        EXPECT_EQ(kept.replaced.width, s.replaced.width) << "slot " << s.slot;
    }
}

TEST(RunRecord, KeepsTheFailureAndWhereTheRunStopped) {
    const struct {
        const char* name;
        std::map<InputBox, std::string> changes;
        RunStage stage;
        std::optional<double> width;
        std::size_t rows;
    } cases[] = {
        {"pass 2 starts below slot 0", {{InputBox::Text3, "400"}}, RunStage::Pass2, 400, 0},
        {"row pass meets an empty slot", {{InputBox::Text3, "2050"}}, RunStage::RowPass, 2200, 16},
        {"soil pressure too large to read",
         {{InputBox::Text1, "1e400"}},
         RunStage::Inputs,
         std::nullopt,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunRecord record = RecordRun(c.changes);
        ASSERT_TRUE(record.failure);
        EXPECT_EQ(record.failure->stage, c.stage);
        EXPECT_EQ(record.failure->width, c.width);
        EXPECT_EQ(record.rows.size(), c.rows);
        EXPECT_FALSE(record.failure->message.empty());
    }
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
        {"to 8500 mm", {{InputBox::Text7, "8500"}}, 80},
        {"range 2 off the grid", {{InputBox::Text3, "2030"}, {InputBox::Text5, "3070"}}, 35},
        {"raised h0", {{InputBox::Text1, "500"}}, 35},
        {"failed run, rows before the failure", {{InputBox::Text3, "2050"}}, 16},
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
                figureLayouts.push_back(layout.text);
            EXPECT_EQ(figureLayouts, Layouts(row));

            // The text says the same numbers.
            const std::string text = SheetText(*sheet);
            const auto shear =
                std::find_if(sheet->sections.begin(), sheet->sections.end(),
                             [](const SheetSection& s) { return s.heading == "抗剪验算"; });
            ASSERT_NE(shear, sheet->sections.end());
            EXPECT_TRUE(shear->lines.back().ends_with(" = " + PlainText(row.h0) + " mm"))
                << shear->lines.back();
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
         {{InputBox::Text3, "2050"}},
         2200,
         SectionStage::Started,
         "宽度 2200 mm 没有设计：宽度表中这一宽度的位置没有任何一段设计过。"},
        {"pass 2 starts below slot 0",
         {{InputBox::Text3, "400"}},
         400,
         SectionStage::Moment,
         "（逐步：50，8000，1280000，320000）"},
        {"zero h0 and zero moment",
         {{InputBox::Text1, "0"}, {InputBox::Text4, "50"}},
         600,
         SectionStage::Depth,
         "h − c = 0 mm ≥ r = 0 mm：h0 不提高，h0 = 0 mm"},
        {"negative areas",
         {{InputBox::Text1, "-100"}},
         600,
         SectionStage::Areas,
         "A_s × 0.6 / 3.1415926 = (-23) × 0.6 / 3.1415926 = -4.39267650426729 < 0：负数不能开方"},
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
        EXPECT_EQ(last.lines, std::vector<std::string>{record.failure->message});
        const SheetSection& before = sheet->sections[sheet->sections.size() - 2];
        EXPECT_EQ(before.lines.back(), c.lastLine);

        EXPECT_FALSE(BuildCalculationSheet(record, c.width + 100)) << "never reached";
    }
    // Not a width of the run at all.
    EXPECT_FALSE(BuildCalculationSheet(RecordRun({}), 650));
    EXPECT_FALSE(BuildCalculationSheet(RecordRun({}), 4100));
}

// The whole text, byte for byte: a raised h0, a row of " 6-300" only, and a
// row designed at another width by a range that starts off the grid.
TEST(CalculationSheet, MatchesTheGoldenText) {
    const struct {
        const char* golden;
        std::map<InputBox, std::string> changes;
        double width;
    } cases[] = {
        {"sheet_pressure500_1500.txt", {{InputBox::Text1, "500"}}, 1500},
        {"sheet_default_600.txt", {}, 600},
        {"sheet_width1_2030_2100.txt", {{InputBox::Text3, "2030"}}, 2100},
    };
    for (const auto& c : cases) {
        const auto sheet = BuildCalculationSheet(RecordRun(c.changes), c.width);
        ASSERT_TRUE(sheet) << c.golden;
        const std::filesystem::path golden =
            std::filesystem::path(TAVREL_SHEET_GOLDEN_DIR) / c.golden;
        const std::string text = SheetText(*sheet);
        EXPECT_EQ(text, testing::ReadBytes(golden)) << c.golden;
    }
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
