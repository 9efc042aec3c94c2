#include "section_steps.h"

#include "checked_math.h"
#include "failure.h"
#include "number_rules.h"

namespace tavrel {
namespace {

using namespace checked;

void Area(const SectionSteps& steps, double strength, GradeArea& area) {
    area.strength = strength;
    area.perStrength = Div(steps.lever, strength);
    area.exact = Div(area.perStrength, steps.h0);
    area.steelArea = TruncateTowardZero(area.exact);
}

}  // namespace

WallFaceMoments CompareWallFaceMoments(double q, double b, double a) {
    WallFaceMoments m;
    m.b1 = (b - a) / 2;
    m.a1 = m.b1 + kBrickWallOffset;
    // q in kN/m^2 = 1e-3 N/mm^2, a1 in mm: q a1^2 / 2 N.mm/mm, / 1000 for kN.m/m.
    m.atFace = q * m.b1 * m.b1 / 2 / 1e6;
    m.brickWall = q * m.a1 * m.a1 / 2 / 1e6;
    m.increase = m.atFace > 0 ? m.brickWall / m.atFace - 1 : 0;
    return m;
}

void ComputeSectionSteps(const DesignInputs& inputs, double w, double h, SectionSteps& steps) {
    steps.reached = SectionStage::Started;
    steps.q = inputs.netPressure;
    steps.a = inputs.wallWidth;
    steps.c = inputs.cover;
    steps.w = w;
    steps.h = h;
    try {
        const double q = steps.q;
        const double a = steps.a;

        steps.overhang = Sub(w, a);
        std::array<double, 4>& m = steps.momentSteps;
        m[0] = Mul(q, 0.5);
        m[1] = Mul(m[0], steps.overhang);
        m[2] = Mul(m[1], steps.overhang);
        m[3] = Div(m[2], 4);
        steps.moment = m[3];
        steps.reached = SectionStage::Moment;

        steps.slot = CheckedSlotOfWidth(w);
        steps.heightLessCover = Sub(h, steps.c);
        steps.reached = SectionStage::Slot;

        std::array<double, 4>& r = steps.requiredSteps;
        r[0] = Mul(q, 0.5);
        r[1] = Mul(r[0], steps.overhang);
        r[2] = Div(r[1], 0.07);
        r[3] = Div(r[2], 10000);
        steps.required = r[3];

        // Raise to the next multiple of 50 strictly above r.
        steps.h0 = steps.heightLessCover;
        steps.raised = steps.h0 < steps.required;
        steps.requiredOver50 = 0;
        steps.raisedSteps = 0;
        if (steps.raised) {
            steps.requiredOver50 = Div(steps.required, 50);
            steps.raisedSteps = Add(TruncateTowardZero(steps.requiredOver50), 1);
            steps.h0 = Mul(50, steps.raisedSteps);
        }
        steps.reached = SectionStage::Depth;

        steps.lever = Div(steps.moment, 0.9);
        Area(steps, kStrengthI, steps.gradeI);
        Area(steps, kStrengthII, steps.gradeII);
        steps.reached = SectionStage::Areas;
    } catch (const CalculationFailure& failure) {
        throw failure.AtWidth(w);
    }
}

}  // namespace tavrel
