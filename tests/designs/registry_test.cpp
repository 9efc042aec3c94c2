// The registry and the records of the program's two designs: the order
// every view lists them in, their tables reading exactly as the outputs
// before them read, their sections and bars. (Their settings' options are
// tried through the batch tool.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_sheet.h"
#include "current_codes_design.h"
#include "current_design.h"
#include "current_design_text.h"
#include "legacy_design.h"
#include "recorded_run.h"
#include "recording_sinks.h"
#include "registry.h"
#include "result_list_text.h"

namespace tavrel::testing {
namespace {

RunRecord DefaultRun() { return RecordedRun(MapInputs()); }

TEST(DesignRegistryTest, HoldsTheLegacyTableThenTheDesignToTodaysCodes) {
    const DesignRegistry& designs = RegisteredDesigns();
    ASSERT_EQ(designs.All().size(), 2u);
    EXPECT_EQ(designs.All()[0], &LegacyDesign());
    EXPECT_EQ(designs.All()[1], &CurrentCodesDesign());
    // Every run is the legacy table: only the other is asked for by option.
    EXPECT_EQ(designs.Optional(), std::vector<const Design*>{&CurrentCodesDesign()});
    EXPECT_EQ(designs.OfOption("--current-design"), &CurrentCodesDesign());
    EXPECT_EQ(designs.OfOption(""), nullptr);
    EXPECT_EQ(designs.Named("legacy"), &LegacyDesign());
    EXPECT_EQ(designs.Named("plain"), nullptr);
}

// The records' tables are what the list, --list, --current-design and the
// overviews write, to the byte.
TEST(DesignRegistryTest, TablesReadAsTheListAndTheOverviewRead) {
    const RunRecord record = DefaultRun();
    ASSERT_EQ(record.rows.size(), 35u);
    const Table legacy = TableOf(LegacyDesign(), record, LegacyDesign().defaults());
    const CurrentDesignSettings settings{ConcreteGrade::C30, SteelGrade::HRB500};
    const Table current = TableOf(CurrentCodesDesign(), record, DesignSettings(settings));
    EXPECT_EQ(HeaderLine(LegacyDesign()), ResultListHeaderLine());
    EXPECT_EQ(HeaderLine(CurrentCodesDesign()), CurrentDesignHeaderLine());
    for (std::size_t row = 0; row < record.rows.size(); ++row) {
        EXPECT_EQ(LineOf(legacy, row), TabSeparated(ResultListColumns(record.rows[row])));
        EXPECT_EQ(LineOf(current, row),
                  CurrentDesignLine(DesignToCurrentCodes(record, row, settings), settings));
    }
}

TEST(DesignRegistryTest, SheetCarriesTheChosenDesignsSectionsAsBefore) {
    const RunRecord record = DefaultRun();
    const CheckSettings checks;
    const CurrentDesignSettings settings;
    const auto sheet = SheetOfDesigns(record, 1300, checks, SheetDigits::Engineer,
                                      {ChosenCurrentCodes(settings)}, nullptr);
    // What the sheet was before designs were records: the checks' sheet
    // with the section of today's codes added by name.
    auto before = BuildSheetWithChecks(record, 1300, checks, SheetDigits::Engineer);
    ASSERT_TRUE(before);
    AddCurrentDesignSection(*before, record, settings);
    ASSERT_TRUE(sheet && before);
    ASSERT_EQ(sheet->sections.size(), before->sections.size());
    EXPECT_EQ(sheet->sections.back().heading, kCurrentDesignTitle);
    EXPECT_EQ(sheet->sections.back().lines, before->sections.back().lines);
    EXPECT_EQ(sheet->figure->layouts.size(), before->figure->layouts.size());
    EXPECT_EQ(SheetText(*sheet), SheetText(*before));
    // Without designs, the sheet with the checks alone.
    EXPECT_EQ(
        SheetOfDesigns(record, 1300, checks, SheetDigits::Engineer, {}, nullptr)->sections.size(),
        before->sections.size() - 1);
}

TEST(DesignRegistryTest, ChosenLayoutOfAWidth) {
    const RunRecord record = DefaultRun();
    // The worked example: C10@170 at 1300 mm to today's codes; the table's
    // first grade II layout in the legacy one.
    EXPECT_EQ(CurrentCodesDesign().chosenLayout(record, 1300, CurrentCodesDesign().defaults()),
              (BarLayout{10, 170}));
    EXPECT_EQ(LegacyDesign().chosenLayout(record, 1300, {}), record.layouts[7].gradeII[0]);
    for (const Design* design : RegisteredDesigns().All())
        EXPECT_EQ(design->chosenLayout(record, 1350, design->defaults()), std::nullopt)
            << design->id << ": no row lists 1350 mm";
}

// The figure draws the design's own bars: the letter of its steel grade.
TEST(DesignRegistryTest, FigureDrawsTheDesignsBars) {
    const RunRecord record = DefaultRun();
    const std::optional<SectionGeometry> figure =
        FigureOf(ChosenCurrentCodes({}), record, 1300, CheckSettings());
    ASSERT_TRUE(figure);
    EXPECT_EQ(CalloutText(*figure, CalloutBars::Main).substr(0, 7), "C10@170");
    EXPECT_FALSE(FigureOf(ChosenCurrentCodes({}), record, 1350, CheckSettings()));
}

}  // namespace
}  // namespace tavrel::testing
