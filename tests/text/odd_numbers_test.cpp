// Every text of the text library writes numbers no footing has as numbers:
// no byte from beyond a buffer, no number spelled out to 300 digits. The
// pressure box once took 1e300 into the sheet's moment, which read past the
// 64-byte buffer of its fixed layout (the sanitizer build stops there).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_overview.h"
#include "check_sheet.h"
#include "current_design.h"
#include "current_design_text.h"
#include "loads_sheet.h"
#include "odd_numbers.h"
#include "recording_sinks.h"
#include "shown_text.h"
#include "width_from_loads.h"

namespace tavrel {
namespace {

using testing::kOddNumbers;
using testing::LongestDigitRun;

// Every line and column valid UTF-8 without control characters, and no
// number longer than the formatters write.
void ExpectNumbersOnly(const std::string& text, const std::string& what) {
    std::size_t start = 0;
    for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
        end = text.find_first_of("\n\t", start);
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(ShownText(line), line) << what;
        EXPECT_LE(LongestDigitRun(line), 20u) << what << ": " << line;
    }
}

// The boxes take any text; these are the ones a double can hold.
const char* const kOddBoxTexts[] = {"1e300", "-1e300", "1e308", "1e62", "4.9e-324"};

// The sheet with its checks and the section of today's codes, for every
// listed width and the width a run stopped at, under a pressure or a clear
// cover no footing has; and the checks overview of the same rows.
TEST(OddNumbersInTexts, SheetsChecksAndOverviewsShowNumbersOnly) {
    for (const char* pressure : kOddBoxTexts) {
        const RunRecord record = testing::RecordRun({{InputBox::Pressure, pressure}});
        std::vector<double> widths;
        for (const ResultRow& row : record.rows) widths.push_back(row.width.NumberValue());
        if (record.failure && record.failure->width) widths.push_back(*record.failure->width);
        ASSERT_FALSE(widths.empty()) << pressure;
        for (const double cover : {0.0, 1e300, 1e62}) {
            CurrentDesignSettings settings;
            settings.clearCover = cover;
            for (const double width : widths) {
                std::optional<CalculationSheet> sheet =
                    BuildSheetWithChecks(record, width, CheckSettings{});
                ASSERT_TRUE(sheet) << pressure << ", " << width;
                AddCurrentDesignSection(*sheet, record, settings);
                ExpectNumbersOnly(SheetText(*sheet), std::string(pressure) + " at " +
                                                         std::to_string(width) + ", cover " +
                                                         std::to_string(cover));
            }
        }
        for (const RowCheck& check : CheckRows(record, CheckSettings{}))
            ExpectNumbersOnly(CheckOverviewLine(check), pressure);
    }
    // The moment of 1e300 kN/m² over a1 = 0.18 m, to two decimals where a
    // fixed layout has room, in the exponent form beyond it.
    const RunRecord huge = testing::RecordRun({{InputBox::Pressure, "1e300"}});
    ASSERT_FALSE(huge.rows.empty());
    const std::string text =
        SheetText(*BuildSheetWithChecks(huge, huge.rows.front().width.NumberValue(), {}));
    EXPECT_NE(text.find("M = q a1² / 2 = 1.62E+298 kN·m/m"), std::string::npos) << text;
}

// The design to today's codes and its texts, fed every odd number as the
// pressure and as the clear cover.
TEST(OddNumbersInTexts, TodaysCodesShowNumbersOnly) {
    for (const double odd : kOddNumbers) {
        CurrentDesignSettings settings;
        const CurrentDesign byPressure = DesignToCurrentCodes(1300, 300, 1, odd, 240, settings);
        settings.clearCover = odd;
        const CurrentDesign byCover = DesignToCurrentCodes(1300, 300, 1, 100, 240, settings);
        for (const CurrentDesign* design : {&byPressure, &byCover}) {
            const std::string what = std::to_string(odd);
            ExpectNumbersOnly(CurrentDesignLine(*design, settings), what);
            for (const std::string& line : CurrentDesignSectionLines(*design, settings))
                ExpectNumbersOnly(line, what);
        }
        ExpectNumbersOnly(CurrentDesignSettingsSummary(settings), std::to_string(odd));
    }
}

// The width from the loads takes only bounded inputs, but its texts write
// whatever they are given.
TEST(OddNumbersInTexts, LoadsTextShowsNumbersOnly) {
    for (const double odd : kOddNumbers) {
        for (const LoadFieldInfo& info : kLoadFields) {
            LoadInputs inputs;
            inputs.gk = 150;
            inputs.qk = 30;
            inputs.fak = 140;
            inputs.etaB = 0.3;
            inputs.etaD = 1.6;
            inputs.gamma = 18;
            inputs.gammaM = 18;
            inputs.depth = 1.2;
            inputs.*LoadFieldValue(info.field) = odd;
            const LoadsDesign design = WidthFromLoads(inputs, 4000);
            const std::string what = std::string(info.option) + " " + std::to_string(odd);
            ExpectNumbersOnly(LoadsText(design), what);
            ExpectNumbersOnly(LoadsResultLine(design), what);
        }
    }
}

}  // namespace
}  // namespace tavrel
