#include "line_breaks.h"
#include "utf8_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// One unit a character, as a fixed-pitch pane measures: the widths below
// are character counts.
double Measure(std::string_view text) { return static_cast<double>(CharacterCount(text)); }

struct BreakCase {
    const char* name;
    const char* line;
    double width, continued;
    std::vector<std::string> pieces;
};

class BreakLineTest : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakLineTest, BreaksWhereAnEngineerWould) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(BreakLine(c.line, c.width, c.continued, Measure), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BreakLineTest,
    testing::Values(
        // 12 characters in 12: whole, spaces and all.
        BreakCase{"Fits", "M = 14.04 kN", 12, 12, {"M = 14.04 kN"}},
        // The formula of 八、 (55 characters) in 30, then 22: only before
        // each "=", never inside 取整(…) nor between "−" and "1"; the pieces
        // are 28, 19 and 6 wide (the last two, 25, would not fit 22).
        BreakCase{"FormulaAtEquals",
                  "d1 = 2 × (取整(0.5 × d150) − 1) = 2 × (取整(3.1) − 1) = 4 mm",
                  30,
                  22,
                  {"d1 = 2 × (取整(0.5 × d150) − 1)", "= 2 × (取整(3.1) − 1)", "= 4 mm"}},
        // Two pieces fit one line of 40 after the first: greedy, not one
        // piece a line. "= 0.15% × 1000 × 300 = 450 mm²/m" is 32.
        BreakCase{"UnitStaysWithItsNumber",
                  "A_s,min = 0.15% × 1000 × h = 0.15% × 1000 × 300 = 450 mm²/m",
                  26,
                  40,
                  {"A_s,min = 0.15% × 1000 × h", "= 0.15% × 1000 × 300 = 450 mm²/m"}},
        // A sentence in 13: after "。" (13 characters with it), not between
        // "）" and "，"; the number stays with 差 and the unit whole (14).
        BreakCase{"SentenceAfterPunctuation",
                  "弯矩取墙边截面（偏安全），钢筋面积差 4 mm²/m",
                  13,
                  14,
                  {"弯矩取墙边截面（偏安全），", "钢筋面积差 4 mm²/m"}},
        // In 13, at the space before 由 (12 before it; 宽度 and 1300 stay
        // together), then in 10 after "，" (7) rather than inside "II 级" (9).
        BreakCase{"SpaceBeforeAChineseWord",
                  "本行宽度 1300 mm 由第1段设计，II 级钢筋",
                  13,
                  10,
                  {"本行宽度 1300 mm", "由第1段设计，", "II 级钢筋"}},
        // A term with no break of its own breaks before an operator (27 of
        // 45 in 30, then 17) …
        BreakCase{"FallsBackToSpaces",
                  "q × 0.5 × (b − a) × (b − a) / 4 × 1000 × 1000",
                  30,
                  30,
                  {"q × 0.5 × (b − a) × (b − a)", "/ 4 × 1000 × 1000"}},
        // … and one without a space stays whole, wider than the pane.
        BreakCase{
            "WholeWhenUnbreakable", "314.15926×10×10/4/297", 10, 10, {"314.15926×10×10/4/297"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavrel
