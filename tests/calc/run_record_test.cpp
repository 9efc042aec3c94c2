// The kept record of a run: what was typed and read, which pass designed each
// slot, the rows with their layouts as numbers, and the facts of a failure.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bar_layout.h"
#include "failure.h"
#include "number_rules.h"
#include "recording_sinks.h"
#include "run_record.h"

namespace tavrel {
namespace {

using testing::RecordingList;

RunRecord RecordRun(const std::map<InputBox, std::string>& changes) {
    RecordingList list;
    const RunRecord record = testing::RecordRun(changes, list);
    EXPECT_EQ(record.stage != RunStage::Done, record.failure.has_value())
        << "a failure leaves the record without it";
    EXPECT_EQ(record.rows, list.rows) << "the record keeps the rows the list got";
    EXPECT_EQ(record.layouts.size(), record.rows.size()) << "every row with its layouts";
    return record;
}

TEST(RunRecord, KeepsTextsValuesAndWhichPassDesignedEachSlot) {
    const RunRecord record =
        RecordRun({{InputBox::Pressure, " 100kN"}, {InputBox::Width1, "2030"}});
    EXPECT_EQ(record.Text(InputBox::Pressure), " 100kN");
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
        FailureKind kind;
        std::optional<InputBox> box;
    } cases[] = {
        {"pass 2 starts below slot 0",
         {{InputBox::Width1, "400"}},
         RunStage::Pass2,
         400,
         0,
         FailureKind::NoSlot,
         std::nullopt},
        {"row pass meets an empty slot",
         {{InputBox::Width1, "2050"}},
         RunStage::RowPass,
         2200,
         16,
         FailureKind::EmptySlot,
         std::nullopt},
        {"soil pressure too large to read",
         {{InputBox::Pressure, "1e400"}},
         RunStage::Inputs,
         std::nullopt,
         0,
         FailureKind::Overflow,
         InputBox::Pressure},
        // Pass 3's height is read at each width: the failure is pass 3's, at its first width.
        {"height of range 3 too large to read",
         {{InputBox::Height3, "1e400"}},
         RunStage::Pass3,
         3000,
         0,
         FailureKind::Overflow,
         InputBox::Height3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunRecord record = RecordRun(c.changes);
        ASSERT_TRUE(record.failure);
        EXPECT_EQ(record.failure->stage, c.stage);
        EXPECT_EQ(record.failure->width, c.width);
        EXPECT_EQ(record.rows.size(), c.rows);
        // The facts, for each view to word; the English sentence is the failure's own.
        EXPECT_EQ(record.failure->kind, c.kind);
        EXPECT_EQ(record.failure->box, c.box);
        EXPECT_FALSE(FailureDescription(*record.failure).empty());
    }
}

// The layouts kept as numbers are the very ones the row's texts show, for
// every row of runs that reach every diameter of the series, the stand-in
// " 6-300" and spacings from 60 to 300 mm.
TEST(RunRecord, KeepsEachRowsLayoutsAsNumbersThatTheTextsShow) {
    const std::map<InputBox, std::string> runs[] = {
        {},
        {{InputBox::Width3, "8500"}},
        {{InputBox::Pressure, "500"}, {InputBox::Width3, "8500"}},
        {{InputBox::Pressure, "0"}},
    };
    bool sawMinimum = false, sawNormal = false;
    for (const auto& changes : runs) {
        const RunRecord record = RecordRun(changes);
        ASSERT_FALSE(record.rows.empty());
        for (std::size_t i = 0; i < record.rows.size(); ++i) {
            const ResultRow& row = record.rows[i];
            const RowLayouts& kept = record.layouts[i];
            const Cell* texts[] = {&row.layoutI1,  &row.layoutI2,  &row.layoutI3,
                                   &row.layoutII1, &row.layoutII2, &row.layoutII3};
            const BarLayout* bars[] = {&kept.gradeI[0],  &kept.gradeI[1],  &kept.gradeI[2],
                                       &kept.gradeII[0], &kept.gradeII[1], &kept.gradeII[2]};
            for (std::size_t j = 0; j < 6; ++j) {
                SCOPED_TRACE(PlainText(row.width) + " mm, layout " + std::to_string(j + 1));
                EXPECT_EQ(LayoutText(*bars[j]), texts[j]->TextValue());
                (bars[j]->minimum ? sawMinimum : sawNormal) = true;
                // The stand-in is 6 mm bars at 300 mm, for the checks and the drawing.
                if (bars[j]->minimum) {
                    EXPECT_EQ(*bars[j], kMinimumLayoutBars);
                }
            }
        }
    }
    EXPECT_TRUE(sawMinimum && sawNormal);
    EXPECT_EQ(RecordRun({}).layouts[7].gradeII[2], kMinimumLayoutBars) << "row 1300: 6-300";
    EXPECT_EQ(RecordRun({}).layouts[7].gradeI[0], (BarLayout{6, 90})) << "row 1300: 6@ 90";
}

}  // namespace
}  // namespace tavrel
