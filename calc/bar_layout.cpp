#include "bar_layout.h"

#include <charconv>
#include <cstdint>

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
    choice.tooWide = choice.spacing > 300;
    choice.layout = choice.tooWide ? kMinimumLayoutBars : BarLayout{diameter, choice.spacing};
}

// Appends a number with the blank of its sign position. Whole numbers of a
// 32-bit range are written here without temporaries, since the run writes
// six layouts per footing width; anything else as FormatSignedNumber has it.
char* AppendSigned(char* out, char* limit, double value) {
    if (value >= 0 && value <= 2147483647.0 && value == static_cast<std::int32_t>(value)) {
        *out++ = ' ';
        return std::to_chars(out, limit, static_cast<std::int32_t>(value)).ptr;
    }
    const std::string text = FormatSignedNumber(value);
    const std::size_t room = static_cast<std::size_t>(limit - out);
    return out + text.copy(out, room);
}

}  // namespace

LayoutTextBuffer FormatLayout(const BarLayout& layout) {
    LayoutTextBuffer buffer;
    if (layout.minimum) {
        buffer.size = std::string_view(kMinimumLayout).copy(buffer.text, sizeof buffer.text);
        return buffer;
    }
    char* const limit = buffer.text + sizeof buffer.text;
    char* end = AppendSigned(buffer.text, limit, layout.diameter);
    if (end != limit) *end++ = '@';
    end = AppendSigned(end, limit, layout.spacing);
    buffer.size = static_cast<std::size_t>(end - buffer.text);
    return buffer;
}

std::string LayoutText(const BarLayout& layout) { return std::string(FormatLayout(layout).View()); }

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
    Cell* const outputs[] = {&asout1, &asout2, &asout3};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        layouts[i] = steps.choices[i].layout;
        outputs[i]->SetText(FormatLayout(layouts[i]).View());
    }
}

void pj(const Cell& asin, Cell& asout1, Cell& asout2, Cell& asout3) {
    std::array<BarLayout, 3> layouts;
    pj(asin, asout1, asout2, asout3, layouts);
}

}  // namespace tavrel
