// Bar layout selection: three alternative bar layouts for one steel area.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cell.h"

namespace tavrel {

// The layout text used whenever the spacing would exceed 300 mm: 6 mm bars
// at the largest spacing.
inline constexpr const char* kMinimumLayout = " 6-300";

// Bars of one diameter at one spacing, both in mm: the one record of a bar
// layout, from the run's choice to the checks, the sheet and the drawing.
// Only a view turns it into a text.
struct BarLayout {
    double diameter = 0;
    double spacing = 0;
    // The layout choice's stand-in for a spacing above 300 mm: 6 mm bars at
    // 300 mm, written as kMinimumLayout.
    bool minimum = false;

    friend bool operator==(const BarLayout&, const BarLayout&) = default;
};

// What kMinimumLayout stands for.
inline constexpr BarLayout kMinimumLayoutBars = {6, 300, true};

// " 10@ 170": the diameter and the spacing, each with the blank of its sign
// position as FormatSignedNumber writes it, joined by "@"; kMinimumLayout
// for the stand-in. The one writer of the list's notation: the run's own
// texts come from the same code, written as the layouts are chosen.
std::string LayoutText(const BarLayout& layout);

// One of the three layouts: a diameter at the spacing that gives the area.
struct BarChoice {
    double diameter = 0;  // mm
    // 314.15926 x d, x d, / 4, / A: the spacing at which bars of this
    // diameter give exactly the area, in tens of mm (one bar is
    // 3.1415926 d^2 / 4 mm^2, at s mm that is 1000 x ... / s per metre).
    std::array<double, 4> spacingSteps;
    double wholeTens = 0;  // TruncateTowardZero of the last step
    double spacing = 0;    // 10 x wholeTens, mm: rounded down to 10 mm
    bool tooWide = false;  // spacing > 300: the layout is kMinimumLayoutBars

    // What the row lists: diameter at spacing, or the stand-in, and its text
    // as LayoutText writes it, made with the choice.
    BarLayout layout;
    char text[16];
    std::size_t size = 0;
    std::string_view Text() const { return {text, size}; }
};

// How far a bar choice got; a failed step leaves the values before it.
enum class LayoutStage { Started, Diameter, Done };

// The bar choice for one steel area as a record of its steps. A step that
// was not reached is left as it was: value-initialise a record that is kept
// (`LayoutSteps steps{};`); pj's own record skips that, as it runs twice per
// footing width.
struct LayoutSteps {
    double area = 0;       // A, mm^2 per metre
    bool noSteel = false;  // A = 0: kMinimumLayout three times, nothing computed

    // A x 0.6, / 3.1415926, square root: the diameter whose bars at 150 mm
    // give exactly A.
    std::array<double, 3> diameterSteps;
    double diameterAt150 = 0;

    // d1 = 2 x (TruncateTowardZero(0.5 x r) - 1), then at least 6, then 25
    // when above 22.
    double halfDiameter = 0;    // 0.5 x r
    double firstUnlimited = 0;  // d1 before its limits
    bool raisedTo6 = false;
    bool firstAbove22 = false;
    // d2 = d1 + 2 and d3 = d1 + 4, each 25 when above 22.
    double secondUnlimited = 0, thirdUnlimited = 0;

    std::array<BarChoice, 3> choices;
    LayoutStage reached = LayoutStage::Started;
};

// Chooses three neighbouring diameters of the series 6..22, 25 around the
// diameter that gives the area at 150 mm, each at the spacing (a multiple of
// 10 mm) that gives at least the area, one checked double operation at a
// time. Throws CalculationFailure (NegativeSquareRoot for a negative area,
// Overflow for a non-finite step); `steps` then holds what came before.
void ChooseBarLayouts(double area, LayoutSteps& steps);

// Sets asout1..asout3 to three layouts (" 8@ 70", " 10@ 110", " 12@ 160")
// for the steel area `asin` in mm^2 per metre, as ChooseBarLayouts chooses
// them. An area of zero needs no steel and gives kMinimumLayout three times.
// Throws CalculationFailure (EmptySlot for an empty cell, or as
// ChooseBarLayouts) before any output is written.
void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3);

// pj that also hands back the three layouts as numbers, for the run's record.
void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3,
        std::array<BarLayout, 3>& layouts);

}  // namespace tavrel
