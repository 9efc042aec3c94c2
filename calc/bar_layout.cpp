#include "bar_layout.h"

#include <charconv>

#include "checked_math.h"
#include "number_rules.h"

namespace tavrel {
namespace {

using namespace checked;

// Above 22 mm the bar series goes on with 25, not 24.
double LimitToSeries(double diameter) { return diameter > 22 ? 25 : diameter; }

void Choose(double diameter, double area, BarChoice& choice) {
    choice.diameter = diameter;
    std::array<double, 4>& s = choice.spacingSteps;
    s[0] = Mul(314.15926, diameter);
    s[1] = Mul(s[0], diameter);
    s[2] = Div(s[1], 4);
    s[3] = Div(s[2], area);
    choice.wholeTens = TruncateTowardZero(s[3]);
    choice.spacing = Mul(10, choice.wholeTens);

    const std::string_view minimum = kMinimumLayout;
    choice.tooWide = choice.spacing > 300;
    if (choice.tooWide) {
        choice.size = minimum.copy(choice.text, sizeof choice.text);
        return;
    }
    // Diameter (6..25) and spacing (0..300) each with the blank of their sign
    // position, as FormatSignedNumber writes them; done here without the
    // temporaries since this runs six times per footing width.
    char* const begin = choice.text;
    char* const limit = choice.text + sizeof choice.text;
    char* end = begin;
    *end++ = ' ';
    end = std::to_chars(end, limit, static_cast<int>(diameter)).ptr;
    *end++ = '@';
    *end++ = ' ';
    end = std::to_chars(end, limit, static_cast<int>(choice.spacing)).ptr;
    choice.size = static_cast<std::size_t>(end - begin);
}

}  // namespace

void ChooseBarLayouts(double area, LayoutSteps& steps) {
    steps.area = area;
    steps.noSteel = area == 0;
    steps.reached = LayoutStage::Started;
    if (steps.noSteel) {
        // No steel needed: the spacing would be infinite, so the widest layout.
        steps = LayoutSteps{};
        steps.noSteel = true;
        const std::string_view minimum = kMinimumLayout;
        for (BarChoice& choice : steps.choices) {
            choice.tooWide = true;
            choice.size = minimum.copy(choice.text, sizeof choice.text);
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

void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3) {
    if (asin.IsEmpty()) throw CalculationFailure(FailureKind::EmptySlot);
    // All three are chosen before any is written, so a failure leaves the
    // outputs as they were.
    LayoutSteps steps;
    ChooseBarLayouts(asin.NumberValue(), steps);
    asout1.SetText(steps.choices[0].Text());
    asout2.SetText(steps.choices[1].Text());
    asout3.SetText(steps.choices[2].Text());
}

}  // namespace tavrel
