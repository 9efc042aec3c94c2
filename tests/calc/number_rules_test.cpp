#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "failure.h"
#include "number_rules.h"

namespace tavrel {
namespace {

struct ParseCase {
    const char* name;
    std::string text;
    double value;
};

TEST(ParseNumberText, ReadsTheLeadingNumber) {
    const ParseCase cases[] = {
        {"plain", "100", 100},
        {"leading blank", " 240", 240},
        {"trailing blank", "50 ", 50},
        {"blanks inside", " 3 000", 3000},
        {"tab and line feed inside", "2\t0\n00", 2000},
        {"unit after number", "350mm", 350},
        {"comma ends the number", "1,5", 1},
        {"letters only", "abc", 0},
        {"empty", "", 0},
        {"exponent", "4e3", 4000},
        {"capital exponent with sign", "25E-1", 2.5},
        {"D exponent", "1.5d2", 150},
        {"capital D exponent", "2D+3", 2000},
        {"bare exponent letter", "7e", 7},
        {"exponent letter and sign only", "7e+x", 7},
        {"second point ends", "1.2.3", 1.2},
        {"point first", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"point only", ".", 0},
        {"sign only", "-", 0},
        {"negative", "-20", -20},
        {"blank after sign", "- 20", -20},
        {"plus sign", "+7", 7},
        {"two signs", "+-7", 0},
        {"radix prefix is not a number", "&H10", 0},
        {"hex is not read", "0x1A", 0},
        {"inf is not read", "inf", 0},
        {"nan is not read", "nan", 0},
        {"carriage return ends", "1\r2", 1},
        {"many leading zeros", "000000000000000000000000000123", 123},
        {"underflow becomes zero", "1e-400", 0},
        {"huge negative exponent", "1e-99999999999999999999", 0},
        {"subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"zero with huge exponent", "0e99999", 0},
        // Correct rounding: halfway between two doubles goes to even.
        {"round to even", "9007199254740993", 9007199254740992.0},
        {"long fraction", "0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumberText(c.text), c.value) << c.name << ": '" << c.text << "'";
    }
}

TEST(ParseNumberText, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(ParseNumberText("-0")));
    EXPECT_TRUE(std::signbit(ParseNumberText("-1e-400")));
}

TEST(ParseNumberText, TooLargeForADoubleIsOverflow) {
    for (const char* text : {"1e400", "-1e400", "1.8e308", "1e99999999999999999999"}) {
        try {
            ParseNumberText(text);
            ADD_FAILURE() << text << " did not fail";
        } catch (const CalculationFailure& failure) {
            EXPECT_EQ(failure.Kind(), FailureKind::Overflow) << text;
        }
    }
}

TEST(TruncateTowardZero, DropsTheFraction) {
    const std::pair<double, double> cases[] = {{2.9, 2},  {-2.9, -2}, {0.4, 0},      {34.2857, 34},
                                               {-0.9, 0}, {7, 7},     {1e300, 1e300}};
    for (const auto& [in, out] : cases) EXPECT_EQ(TruncateTowardZero(in), out) << in;
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{0.5, 0},
                                            {1.5, 2},
                                            {2.5, 2},
                                            {15.5, 16},
                                            {16.5, 16},
                                            {-4.5, -4},
                                            {1, 1},
                                            {35, 35},
                                            {-0.5, 0},
                                            {80.5, 80},
                                            {81.5, 82},
                                            {0.49, 0},
                                            {2147483647.4, 2147483647},
                                            {-2147483648.0, -2147483647 - 1}};
    for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(RoundHalfEven, OutsideThe32BitRangeFails) {
    for (double v : {2147483647.5, -2147483649.0, 1e300, std::numeric_limits<double>::infinity(),
                     std::nan("")}) {
        EXPECT_THROW(RoundHalfEven(v), CalculationFailure) << v;
    }
}

TEST(FormatSignedNumber, HasASignPosition) {
    const std::pair<double, const char*> cases[] = {
        {6, " 6"},    {8, " 8"},    {150, " 150"},     {2310, " 2310"}, {0, " 0"},
        {-0.0, " 0"}, {-20, "-20"}, {247.5, " 247.5"}, {-0.5, "-0.5"},  {1e15, " 1E+15"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatSignedNumber(in), out) << in;
}

TEST(FormatPlainNumber, ShortestTextUpTo15Digits) {
    const std::pair<double, const char*> cases[] = {
        {250, "250"},
        {600, "600"},
        {34, "34"},
        {-20, "-20"},
        {0, "0"},
        {-0.0, "0"},
        {247.5, "247.5"},
        {0.5, "0.5"},
        {0.2, "0.2"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        // Rounding to 15 digits can carry into a new power of ten.
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {2.57142857142857e19, "2.57142857142857E+19"},
        {1234567890123456, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.000015, "1.5E-05"},
        {1e-300, "1E-300"},
        {-1e308, "-1E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatPlainNumber(in), out) << in;
}

// Every digit that tells the double apart, where FormatPlainNumber stops at 15.
TEST(FormatExactNumber, ReadsBackAsTheSameDouble) {
    const std::pair<double, const char*> cases[] = {
        {8550.000000000002, "8550.000000000002"},
        {449.99999999999994, "449.99999999999994"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2250.5, "2250.5"},
        {8550, "8550"},
        {-0.0, "0"},
        {-1e12, "-1000000000000"},
        {1234567890123456, "1.234567890123456E+15"},
        {1e300, "1E+300"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FormatExactNumber(in), out) << in;
        EXPECT_EQ(ParseNumberText(out), in) << out;
    }
}

// Every formatter, whatever the value and the decimals asked for, writes a
// bounded text of the characters a number holds: the sanitizer build and the
// fuzz targets found 300 digits read past a 64-byte buffer here.
TEST(NumberFormatters, StayShortAndReadableForAnyValue) {
    const double odd[] = {1e300,
                          -1e300,
                          1e308,
                          -std::numeric_limits<double>::max(),
                          1e62,
                          1e15,
                          999999999999999.9,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          -0.0,
                          -1e-300,
                          123456789012345.67};
    const auto readable = [](const std::string& text) {
        return !text.empty() && text.size() <= kLongestNumberText &&
               text.find_first_not_of("0123456789.-+EInfNa ") == std::string::npos;
    };
    for (const double value : odd) {
        for (const std::string& text :
             {FormatPlainNumber(value), FormatExactNumber(value), FormatSignedNumber(value)})
            EXPECT_TRUE(readable(text)) << value << ": " << text;
        for (int decimals : {-1, 0, 1, 2, 3, kMostDecimals, kMostDecimals + 1, 400}) {
            EXPECT_TRUE(readable(FormatFixedNumber(value, decimals)))
                << value << ", " << decimals << ": " << FormatFixedNumber(value, decimals);
            EXPECT_TRUE(readable(FormatRoundedNumber(value, decimals)))
                << value << ", " << decimals << ": " << FormatRoundedNumber(value, decimals);
        }
    }
}

TEST(FormatFixedNumber, RoundsToTheDecimalsOrGivesThePlainText) {
    const struct {
        double value;
        int decimals;
        const char* fixed;
        const char* rounded;
    } cases[] = {
        {14.049999, 2, "14.05", "14.05"},
        {24, 2, "24.00", "24"},
        {25.7142857142857, 1, "25.7", "25.7"},
        {250, 1, "250.0", "250"},
        {0.3, 3, "0.300", "0.3"},
        {162.0, 0, "162", "162"},
        // Exact halves go to the even neighbour, as printf's "%.2f" rounds them.
        {0.125, 2, "0.12", "0.12"},
        {0.375, 2, "0.38", "0.38"},
        // No sign on a value that rounds to nothing.
        {-0.0, 2, "0.00", "0"},
        {-0.004, 2, "0.00", "0"},
        {-0.5, 0, "0", "0"},
        {-0.006, 2, "-0.01", "-0.01"},
        {std::numeric_limits<double>::denorm_min(), 2, "0.00", "0"},
        {999999999999999.4, 0, "999999999999999", "999999999999999"},
        // From 1E+15 on, and where there are no digits, the plain text: the
        // exponent keeps its zeros.
        {1e15, 2, "1E+15", "1E+15"},
        {1.5e20, 2, "1.5E+20", "1.5E+20"},
        {1.62e305, 2, "1.62E+305", "1.62E+305"},
        {-1e300, 2, "-1E+300", "-1E+300"},
        {1e308, 0, "1E+308", "1E+308"},
        {1e62, 1, "1E+62", "1E+62"},
        {std::numeric_limits<double>::infinity(), 2, "Inf", "Inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-Inf", "-Inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN", "NaN"},
        // Decimals beyond the most taken are the most.
        {0.1, 40, "0.100000000000000", "0.1"},
        {2.5, -3, "2", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixedNumber(c.value, c.decimals), c.fixed) << c.value << ", " << c.decimals;
        EXPECT_EQ(FormatRoundedNumber(c.value, c.decimals), c.rounded)
            << c.value << ", " << c.decimals;
    }
}

// The sheet's and the schedule's figures were written by printf's "%.*f"
// in the C locale; ordinary values keep those very bytes.
TEST(FormatFixedNumber, WritesWhatPrintfWroteForOrdinaryValues) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> spread(-2e6, 2e6);
    for (int i = 0; i < 20000; ++i) {
        // Every other value a multiple of 1/8 or 1/1000: exact and near halves.
        const double value = i % 3 == 0   ? spread(random)
                             : i % 3 == 1 ? std::floor(spread(random)) / 8
                                          : std::floor(spread(random)) / 1000;
        for (int decimals = 0; decimals <= 4; ++decimals) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            std::string printed = expected;
            if (printed.find_first_not_of("-0.") == std::string::npos && printed[0] == '-')
                printed.erase(0, 1);
            ASSERT_EQ(FormatFixedNumber(value, decimals), printed) << value << ", " << decimals;
        }
    }
}

TEST(PlainText, ShowsEachKindOfCell) {
    EXPECT_EQ(PlainText(Cell()), "");
    EXPECT_EQ(PlainText(Cell::Number(1300)), "1300");
    EXPECT_EQ(PlainText(Cell::Number(312.5)), "312.5");
    EXPECT_EQ(PlainText(Cell::Text(" 6-300")), " 6-300");
}

}  // namespace
}  // namespace tavrel
