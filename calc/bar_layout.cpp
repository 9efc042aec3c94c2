#include "bar_layout.h"

#include <cstring>

#include "checked_math.h"
#include "number_rules.h"

namespace tavrel {
namespace {

using namespace checked;

// Above 22 mm the bar series goes on with 25, not 24.
double LimitToSeries(double diameter) { return diameter > 22 ? 25 : diameter; }

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Appends a whole number from 0 to 999.
char* AppendSmallWhole(char* out, unsigned whole) {
    if (whole >= 100) {
        const unsigned hundreds = whole / 100;
        *out++ = static_cast<char>('0' + hundreds);
        whole -= 100 * hundreds;
    } else if (whole < 10) {
        *out++ = static_cast<char>('0' + whole);
        return out;
    }
    std::memcpy(out, &kDigitPairs[2 * whole], 2);
    return out + 2;
}

// " 10@ 170" into `out`, returning its end: the notation for whole numbers
// from 0 to 999 (every diameter and spacing the layout choice makes), each
// with the blank of its sign position as FormatSignedNumber writes it.
char* WriteWholeLayout(unsigned diameter, unsigned spacing, char* out) {
    *out++ = ' ';
    out = AppendSmallWhole(out, diameter);
    *out++ = '@';
    *out++ = ' ';
    return AppendSmallWhole(out, spacing);
}

char* WriteMinimumLayout(char* out) {
    const std::string_view text = kMinimumLayout;
    return out + text.copy(out, text.size());
}

void Choose(double diameter, double area, BarChoice& choice) {
    choice.diameter = diameter;
    std::array<double, 4>& s = choice.spacingSteps;
    s[0] = Mul(314.15926, diameter);
    s[1] = Mul(s[0], diameter);
    s[2] = Div(s[1], 4);
    s[3] = Div(s[2], area);
    choice.wholeTens = TruncateTowardZero(s[3]);
    choice.spacing = Mul(10, choice.wholeTens);
    choice.tooWide = choice.spacing > 300;
    choice.layout = choice.tooWide ? kMinimumLayoutBars : BarLayout{diameter, choice.spacing};
    // Written here, as the choice is made: the run lists six per footing
    // width. Diameters are 6 to 25 and spacings 0 to 300 mm here.
    char* const end = choice.tooWide
                          ? WriteMinimumLayout(choice.text)
                          : WriteWholeLayout(static_cast<unsigned>(diameter),
                                             static_cast<unsigned>(choice.spacing), choice.text);
    choice.size = static_cast<std::size_t>(end - choice.text);
}

}  // namespace

std::string LayoutText(const BarLayout& layout) {
    char text[16];
    const auto whole = [](double value) {
        return value >= 0 && value < 1000 && value == static_cast<unsigned>(value);
    };
    if (layout.minimum) return std::string(text, WriteMinimumLayout(text));
    if (whole(layout.diameter) && whole(layout.spacing)) {
        return std::string(text, WriteWholeLayout(static_cast<unsigned>(layout.diameter),
                                                  static_cast<unsigned>(layout.spacing), text));
    }
    return FormatSignedNumber(layout.diameter) + "@" + FormatSignedNumber(layout.spacing);
}

void ChooseBarLayouts(double area, LayoutSteps& steps) {
    steps.area = area;
    steps.noSteel = area == 0;
    steps.reached = LayoutStage::Started;
    if (steps.noSteel) {
        // No steel needed: the spacing would be infinite, so the widest layout.
        steps = LayoutSteps{};
        steps.noSteel = true;
        for (BarChoice& choice : steps.choices) {
            choice.tooWide = true;
            choice.layout = kMinimumLayoutBars;
            choice.size = static_cast<std::size_t>(WriteMinimumLayout(choice.text) - choice.text);
        }
        steps.reached = LayoutStage::Done;
        return;
    }

    // Diameter whose bars at 150 mm give exactly the area.
    std::array<double, 3>& r = steps.diameterSteps;
    r[0] = Mul(area, 0.6);
    r[1] = Div(r[0], 3.1415926);
    r[2] = Sqrt(r[1]);
    steps.diameterAt150 = r[2];

    // The largest even number not above r, less 2, kept within 6..25.
    steps.halfDiameter = Mul(0.5, steps.diameterAt150);
    steps.firstUnlimited = Mul(2, Sub(TruncateTowardZero(steps.halfDiameter), 1));
    double d1 = steps.firstUnlimited;
    steps.raisedTo6 = d1 < 6;
    if (steps.raisedTo6) d1 = 6;
    steps.firstAbove22 = d1 > 22;
    d1 = LimitToSeries(d1);
    steps.secondUnlimited = Add(d1, 2);
    steps.thirdUnlimited = Add(d1, 4);
    steps.reached = LayoutStage::Diameter;

    Choose(d1, area, steps.choices[0]);
    Choose(LimitToSeries(steps.secondUnlimited), area, steps.choices[1]);
    Choose(LimitToSeries(steps.thirdUnlimited), area, steps.choices[2]);
    steps.reached = LayoutStage::Done;
}

void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3,
        std::array<BarLayout, 3>& layouts) {
    if (asin.IsEmpty()) throw CalculationFailure(FailureKind::EmptySlot);
    // All three are chosen before any is written, so a failure leaves the
    // outputs as they were.
    LayoutSteps steps;
    ChooseBarLayouts(asin.NumberValue(), steps);
    asout1.SetText(steps.choices[0].Text());
    asout2.SetText(steps.choices[1].Text());
    asout3.SetText(steps.choices[2].Text());
    for (std::size_t i = 0; i < layouts.size(); ++i) layouts[i] = steps.choices[i].layout;
}

void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3) {
    std::array<BarLayout, 3> layouts;
    pj(asin, asout1, asout2, asout3, layouts);
}

}  // namespace tavrel
