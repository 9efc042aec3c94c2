#include <gtest/gtest.h>

#include <limits>

#include "odd_numbers.h"
#include "table.h"

namespace tavrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One cell in a column of `decimals` places, dropping zeros or not.
std::string Shown(TableCell cell, int decimals, bool dropZeros = false) {
    const Table table{{{"x", "", decimals, dropZeros}}, {{std::move(cell)}}};
    return CellText(table, 0, 0);
}

TEST(CellTextTest, NumbersToTheirColumnsPlaces) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        bool dropZeros;
        std::string text;
    };
    const Case cases[] = {
        {"fixed keeps trailing zeros", 6.4, 2, false, "6.40"},
        {"fixed rounds to the nearest", 20.526, 2, false, "20.53"},
        {"no places", 1219.6, 0, false, "1220"},
        {"rounded drops zeros", 25.70, 2, true, "25.7"},
        {"rounded drops the bare point", 250.0, 2, true, "250"},
        {"a value that rounds to zero has no sign", -0.004, 2, false, "0.00"},
        {"all digits: a typed width", 1300, kAllDigits, false, "1300"},
        {"all digits: a length with its fraction", 36.5, kAllDigits, false, "36.5"},
        {"all digits: negative zero", -0.0, kAllDigits, false, "0"},
        // The sizes no fixed layout may spell out, and the values without digits.
        {"huge in a fixed column", 1e62, 1, false, "1E+62"},
        {"huge with all digits", 1e300, kAllDigits, false, "1E+300"},
        {"NaN", kNaN, 2, false, "NaN"},
        {"infinity", kInf, 3, true, "Inf"},
        {"minus infinity", -kInf, kAllDigits, false, "-Inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.value, c.decimals, c.dropZeros), c.text) << c.name;
}

// Whatever the double, a number cell is a short run of number characters:
// the workbook, the page and the window take it as it comes.
TEST(CellTextTest, OddNumbersStayShortNumbers) {
    for (const double odd : testing::kOddNumbers)
        for (const int decimals : {kAllDigits, 0, 3})
            for (const bool dropZeros : {false, true}) {
                const std::string text = Shown(odd, decimals, dropZeros);
                EXPECT_FALSE(text.empty()) << odd;
                EXPECT_LE(testing::LongestDigitRun(text), 17u) << odd << ": " << text;
                EXPECT_EQ(text.find_first_not_of("0123456789.-+EInfNa"), std::string::npos)
                    << odd << ": " << text;
            }
}

TEST(CellTextTest, TextsEmptyCellsAndCellsBeyondTheTable) {
    const Table table{{{"基础编号", ""}, {"b", "mm", kAllDigits}},
                      {{std::string("J-1"), 1300.0}, {std::monostate{}}}};
    EXPECT_EQ(CellText(table, 0, 0), "J-1");
    EXPECT_EQ(CellText(table, 1, 0), "");
    // A row shorter than the columns, a row or column past the end.
    EXPECT_EQ(CellText(table, 1, 1), "");
    EXPECT_EQ(CellText(table, 2, 0), "");
    EXPECT_EQ(CellText(table, 0, 2), "");
    EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"J-1", "1300"}));
    EXPECT_EQ(HeaderTexts(table.columns), (std::vector<std::string>{"基础编号", "b (mm)"}));
}

}  // namespace
}  // namespace tavrel
