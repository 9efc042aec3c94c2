// The design of one footing section as a record of its steps: every
// intermediate value in the order it is computed. The run stores the three
// results in the width table; the calculation sheet explains the rest.
#pragma once

#include <array>
#include <cstdint>

#include "calculation_run.h"

namespace tavrel {

// Grade I bars have the design strength 210 N/mm^2, grade II 310 N/mm^2.
inline constexpr double kStrengthI = 210;
inline constexpr double kStrengthII = 310;

// The steel area of one grade: M / 0.9 / f / h0, then truncated.
struct GradeArea {
    double strength = 0;     // f, N/mm^2
    double perStrength = 0;  // M / 0.9 / f
    double exact = 0;        // ... / h0, before truncation, mm^2 per metre
    double steelArea = 0;    // the whole number the table keeps
};

// How far a design got; a failed step leaves the values before it.
enum class SectionStage {
    Started,  // nothing yet
    Moment,   // M
    Slot,     // the table slot and h - c
    Depth,    // the required depth r and h0
    Areas,    // both steel areas: the design is complete
};

// A step that was not reached is left as it was: value-initialise a record
// that is kept (`SectionSteps steps{};`); the run's own record skips that,
// as it runs for every width of every range pass.
struct SectionSteps {
    // What went in: soil pressure, wall width, cover, footing width and height.
    double q = 0, a = 0, c = 0, w = 0, h = 0;

    // Cantilever moment at the wall face per metre of footing, N.mm:
    // q x 0.5, x (w - a), x (w - a), / 4.
    double overhang = 0;  // w - a
    std::array<double, 4> momentSteps;
    double moment = 0;  // M, the last of the steps

    std::int32_t slot = 0;       // the width table's slot for w
    double heightLessCover = 0;  // h - c

    // Effective depth the shear check requires, mm: q x 0.5, x (w - a),
    // / 0.07, / 10000.
    std::array<double, 4> requiredSteps;
    double required = 0;  // r, the last of the steps

    // h0 is raised when h - c < r, to 50 x (TruncateTowardZero(r / 50) + 1).
    bool raised = false;
    double requiredOver50 = 0;  // r / 50
    double raisedSteps = 0;     // TruncateTowardZero(r / 50) + 1
    double h0 = 0;              // the effective depth the areas use

    double lever = 0;  // M / 0.9
    GradeArea gradeI, gradeII;

    SectionStage reached = SectionStage::Started;
};

// GB 50007-2011 clause 8.2.14 takes the moment of a footing under a brick
// wall at a1 = b1 + 60 mm (a quarter brick in from the wall face), where
// the design takes it at the face itself, a1 = b1 = (b - a) / 2.
inline constexpr double kBrickWallOffset = 60;  // mm

// Both moments per metre of footing, M = q a1^2 / 2, in kN.m/m.
struct WallFaceMoments {
    double b1 = 0;         // (b - a) / 2, mm
    double a1 = 0;         // b1 + 60, mm
    double atFace = 0;     // the design's, at b1
    double brickWall = 0;  // 8.2.14's, at a1
    double increase = 0;   // brickWall / atFace - 1, a fraction
};
WallFaceMoments CompareWallFaceMoments(double q, double b, double a);

// Designs the section of width w and height h per metre of footing length,
// one checked double operation at a time in the written order. Throws
// CalculationFailure (with the width) at a failing step; `steps` then holds
// everything before it and says how far it got.
void ComputeSectionSteps(const DesignInputs& inputs, double w, double h, SectionSteps& steps);

}  // namespace tavrel
