// One footing width designed to today's codes (GB 50007-2011, GB 50010-2010
// 2015 edition, GB 55008-2021), per metre of wall, with every intermediate
// value kept for a view that explains it. The design's own table is not
// touched: this reads the run's record and stands beside it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "checks.h"
#include "code_grades.h"
#include "run_record.h"

namespace tavrel {

// The shear depth factor stops changing outside 800..2000 mm (8.2.9).
inline constexpr double kShearDepthLow = 800;    // mm
inline constexpr double kShearDepthHigh = 2000;  // mm
// A raised footing grows in steps of 50 mm.
inline constexpr double kHeightStep = 50;  // mm
// Each round of the bar choice may pick a larger bar, which lowers h0; the
// rounds stop when the choice repeats, and never go on longer than this.
inline constexpr std::size_t kMaximumBarRounds = 12;

struct CurrentDesign {
    // What went in.
    double width = 0;        // b, mm
    double wallWidth = 0;    // a, mm
    double pressure = 0;     // p_j, taken as the run's q, kN/m²
    int pass = 0;            // the range pass that designed the width (0: not known)
    double rangeHeight = 0;  // the range's footing height h, mm
    double clearCover = 0;   // c, mm, to the bars' surface
    double ft = 0, fy = 0;   // N/mm²
    double fc = 0;           // N/mm²
    double alpha1 = 0;       // the stress block's α_1
    double xiB = 0;          // ξ_b of the steel

    // Cantilever and its actions, per metre of wall.
    double b1 = 0;      // (b − a) / 2, mm
    double a1 = 0;      // b1 + 60 (brick) or b1 (concrete), mm
    double moment = 0;  // M = ½ p_j a1², kN·m/m
    double shear = 0;   // V_s = p_j b1, kN/m

    // The bar diameters h0 was worked with, round by round: the first is
    // 10 mm, each next one the diameter the round before chose.
    std::array<double, kMaximumBarRounds> roundDiameters{};
    std::size_t rounds = 0;
    double diameter = 0;  // the last of them: h0 = h − c − d/2

    // The shear check at the range's height with the final diameter; when
    // it fails, the same check at the raised height.
    double h0AtRangeHeight = 0;
    double vcAtRangeHeight = 0;  // kN/m
    bool raisedForShear = false;
    // The compression zone at the height the shear left (the range's or the
    // raised one); when it is deeper than ξ_b allows, or the section cannot
    // hold M at all (2 α_s ≥ 1: ξ stays NaN), the footing is raised again.
    double bendingCheckHeight = 0;  // mm
    double h0AtBendingCheck = 0;    // mm
    double alphaSAtBendingCheck = 0;
    double xiAtBendingCheck = 0;
    bool raisedForBending = false;
    bool raised = false;    // for either: the height is not the range's
    double height = 0;      // h: the range's, or the raised one
    double h0 = 0;          // h − c − d/2 at `height`, mm
    double shearDepth = 0;  // h0 within 800..2000, mm
    double betaHs = 0;      // (800 / shearDepth)^(1/4)
    double vc = 0;          // 0.7 β_hs f_t · 1000 · h0, kN/m

    // The two areas the moment asks for, mm²/m: the lever arm 0.9 h0 of
    // GB 50007 8.2.12, and the rectangular stress block of GB 50010 6.2.10
    // over b = 1000 mm (α_s = M / (α_1 f_c b h0²), ξ = 1 − √(1 − 2 α_s)).
    double leverArmArea = 0;         // A_s1 = M / (0.9 f_y h0)
    double alphaS = 0;               // at h0
    double xi = 0;                   // at h0
    double stressBlockArea = 0;      // A_s2 = α_1 f_c b h0 ξ / f_y
    double calculatedArea = 0;       // the larger of A_s1 and A_s2, mm²/m
    double minimumArea = 0;          // 0.15 % × 1000 × h, mm²/m
    double targetArea = 0;           // the larger
    std::optional<Suggestion> main;  // empty: even the largest bars at 100 mm fall short
    double distributionTarget = 0;   // 15 % of the main bars' provided area
    std::optional<Suggestion> distribution;

    // The notes, as facts: from 2500 mm on the main bars may be cut to
    // 0.9 b (0 below); concrete below C25; HRB500 in concrete below C30;
    // a footing lower than 200 mm.
    double staggeredLength = 0;
    bool concreteBelowC25 = false;
    bool hrb500BelowC30 = false;
    bool belowEdgeHeight = false;

    bool HasNotes() const {
        return raised || !main || staggeredLength > 0 || concreteBelowC25 || hrb500BelowC30 ||
               belowEdgeHeight;
    }
};

// The shear resistance of 1000 mm of footing at effective depth h0, kN/m,
// with the factor's depth and the factor itself.
struct ShearResistance {
    double shearDepth = 0;
    double betaHs = 0;
    double vc = 0;
};
ShearResistance ShearResistanceAt(double h0, double ft);

// The compression zone of 1000 mm of footing at effective depth h0 under
// M (kN·m/m): α_s, ξ (NaN when 2 α_s ≥ 1) and A_s2, mm²/m.
struct StressBlock {
    double alphaS = 0;
    double xi = 0;
    double area = 0;
};
StressBlock StressBlockAt(double moment, double h0, double alpha1, double fc, double fy);

// Whether that zone may be taken: ξ ≤ ξ_b.
bool WithinLimitDepth(const StressBlock& block, double xiB);

// The width `width` of height `rangeHeight` (range pass `pass`) under the
// net pressure and wall width given.
CurrentDesign DesignToCurrentCodes(double width, double rangeHeight, int pass, double pressure,
                                   double wallWidth, const CurrentDesignSettings& settings);

// The record's row `index`.
CurrentDesign DesignToCurrentCodes(const RunRecord& record, std::size_t index,
                                   const CurrentDesignSettings& settings);

// The first listed row of `width`; nothing for a width that has none.
std::optional<CurrentDesign> CurrentDesignOfWidth(const RunRecord& record, double width,
                                                  const CurrentDesignSettings& settings);

// Every listed row, in order.
std::vector<CurrentDesign> CurrentDesigns(const RunRecord& record,
                                          const CurrentDesignSettings& settings);

}  // namespace tavrel
