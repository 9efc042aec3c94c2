#include "current_design.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "failure.h"
#include "section_steps.h"

namespace tavrel {
namespace {

// 0.7 β_hs f_t over 1000 mm of footing, in kN/m per mm of h0 before β_hs:
// N/mm² × mm × mm / 1000 = kN.
double ShearPerDepth(double ft) { return 0.7 * ft; }

// The smallest multiple of 50 mm above `height` that `passes`, searched from
// the height a closed form `estimate` gives, then corrected a step either
// way for the last bits of the powers and roots.
template <typename Passes>
double SmallestPassingStep(double estimate, double height, const Passes& passes) {
    double raised = kHeightStep * std::ceil(estimate / kHeightStep);
    if (!std::isfinite(raised)) return raised;
    raised = std::max(raised, kHeightStep * (std::floor(height / kHeightStep) + 1));
    // A step or two at most; bounded, so that a height too large for 50 mm
    // to change it cannot hold the design up.
    for (int step = 0; step < 4 && !passes(raised); ++step) raised += kHeightStep;
    for (int step = 0; step < 4 && raised - kHeightStep > height && passes(raised - kHeightStep);
         ++step)
        raised -= kHeightStep;
    return raised;
}

// The smallest multiple of 50 mm above `height` at which the footing, with
// bars of `diameter` under `cover`, resists `shear`. Solved for h0 first, so
// that a large load does not walk up in 50 mm steps.
double RaisedHeight(double shear, double height, double cover, double diameter, double ft) {
    const double k = ShearPerDepth(ft);
    const double lowFactor = 1;  // (800/800)^(1/4)
    const double highFactor = std::pow(kShearDepthLow / kShearDepthHigh, 0.25);
    double h0;
    if (shear <= k * lowFactor * kShearDepthLow) {
        h0 = shear / k;
    } else if (shear <= k * highFactor * kShearDepthHigh) {
        // V = k (800 / h0)^(1/4) h0 = k 800^(1/4) h0^(3/4)
        h0 = std::pow(shear / (k * std::pow(kShearDepthLow, 0.25)), 4.0 / 3.0);
    } else {
        h0 = shear / (k * highFactor);
    }
    const double offset = cover + diameter / 2;
    return SmallestPassingStep(h0 + offset, height, [&](double h) {
        return ShearResistanceAt(h - offset, ft).vc >= shear;
    });
}

// The smallest multiple of 50 mm above `height` whose compression zone
// stays within ξ_b: α_s may reach ξ_b (1 − ξ_b/2), so that
// h0 ≥ √(M / (α_1 f_c b α_s,b)).
double HeightForLimitDepth(const CurrentDesign& d, double height, double offset) {
    const double limit = d.xiB * (1 - d.xiB / 2);
    const double h0 = std::sqrt(d.moment * 1e6 / (d.alpha1 * d.fc * 1000 * limit));
    return SmallestPassingStep(h0 + offset, height, [&](double h) {
        return WithinLimitDepth(StressBlockAt(d.moment, h - offset, d.alpha1, d.fc, d.fy), d.xiB);
    });
}

}  // namespace

ShearResistance ShearResistanceAt(double h0, double ft) {
    ShearResistance r;
    r.shearDepth = std::clamp(h0, kShearDepthLow, kShearDepthHigh);
    r.betaHs = std::pow(kShearDepthLow / r.shearDepth, 0.25);
    r.vc = ShearPerDepth(ft) * r.betaHs * h0;
    return r;
}

StressBlock StressBlockAt(double moment, double h0, double alpha1, double fc, double fy) {
    StressBlock block;
    // kN·m → N·mm: × 10^6; b = 1000 mm.
    block.alphaS = moment * 1e6 / (alpha1 * fc * 1000 * h0 * h0);
    // A section without depth holds nothing, however small the moment.
    block.xi = h0 > 0 && 2 * block.alphaS < 1 ? 1 - std::sqrt(1 - 2 * block.alphaS)
                                              : std::numeric_limits<double>::quiet_NaN();
    block.area = alpha1 * fc * 1000 * h0 * block.xi / fy;
    return block;
}

// NaN compares false: a zone that cannot hold M is never within.
bool WithinLimitDepth(const StressBlock& block, double xiB) { return block.xi <= xiB; }

CurrentDesign DesignToCurrentCodes(double width, double rangeHeight, int pass, double pressure,
                                   double wallWidth, const CurrentDesignSettings& settings) {
    CurrentDesign d;
    d.width = width;
    d.wallWidth = wallWidth;
    d.pressure = pressure;
    d.pass = pass;
    d.rangeHeight = rangeHeight;
    d.clearCover = ClearCoverOf(settings);
    d.ft = InfoOf(settings.concrete).ft;
    d.fc = InfoOf(settings.concrete).fc;
    d.alpha1 = kStressBlockAlpha1;
    const SteelGradeInfo& steel = InfoOf(settings.steel);
    d.fy = steel.fy;
    d.xiB = RelativeLimitDepth(steel);

    d.b1 = (width - wallWidth) / 2;
    // A brick wall's footing bends at the wall's face plus a quarter brick
    // (60 mm); a concrete wall's at its face (GB 50007 8.2.14).
    d.a1 = settings.wall == WallMaterial::Brick ? d.b1 + kBrickWallOffset : d.b1;
    // kN/m² × m² = kN·m per metre of wall; the lengths are in mm.
    d.moment = 0.5 * pressure * (d.a1 / 1000) * (d.a1 / 1000);
    d.shear = pressure * d.b1 / 1000;

    // A larger bar lowers h0, which asks for more steel and may ask for a
    // larger bar again; h0 never counts on a bar thinner than one a round
    // already chose, so the rounds end.
    double diameter = kMinimumMainDiameter;
    while (true) {
        d.roundDiameters[d.rounds++] = diameter;
        d.diameter = diameter;
        const double offset = d.clearCover + diameter / 2;
        d.h0AtRangeHeight = rangeHeight - offset;
        d.vcAtRangeHeight = ShearResistanceAt(d.h0AtRangeHeight, d.ft).vc;
        d.raisedForShear = d.vcAtRangeHeight < d.shear;
        d.bendingCheckHeight =
            d.raisedForShear ? RaisedHeight(d.shear, rangeHeight, d.clearCover, diameter, d.ft)
                             : rangeHeight;
        // Raising only deepens the section, so the shear passed above still
        // passes at the height the bending asks for.
        d.h0AtBendingCheck = d.bendingCheckHeight - offset;
        const StressBlock atCheck =
            StressBlockAt(d.moment, d.h0AtBendingCheck, d.alpha1, d.fc, d.fy);
        d.alphaSAtBendingCheck = atCheck.alphaS;
        d.xiAtBendingCheck = atCheck.xi;
        d.raisedForBending = !WithinLimitDepth(atCheck, d.xiB);
        d.height = d.raisedForBending ? HeightForLimitDepth(d, d.bendingCheckHeight, offset)
                                      : d.bendingCheckHeight;
        d.raised = d.raisedForShear || d.raisedForBending;
        d.h0 = d.height - offset;
        const ShearResistance r = ShearResistanceAt(d.h0, d.ft);
        d.shearDepth = r.shearDepth;
        d.betaHs = r.betaHs;
        d.vc = r.vc;

        // kN·m → N·mm: × 10^6.
        d.leverArmArea = d.moment * 1e6 / (0.9 * d.fy * d.h0);
        const StressBlock block = StressBlockAt(d.moment, d.h0, d.alpha1, d.fc, d.fy);
        d.alphaS = block.alphaS;
        d.xi = block.xi;
        d.stressBlockArea = block.area;
        // Heavily reinforced, the zone grows past 0.2 h0 and the lever arm
        // falls below 0.9 h0: then the stress block asks for more.
        d.calculatedArea = std::max(d.leverArmArea, d.stressBlockArea);
        d.minimumArea = MinimumArea(d.height);
        d.targetArea = std::max(d.calculatedArea, d.minimumArea);
        d.main = SuggestLayout(steel.diameters, kMaximumMainSpacing, d.targetArea);
        if (!d.main || d.main->layout.diameter <= diameter || d.rounds == kMaximumBarRounds) break;
        diameter = d.main->layout.diameter;
    }

    if (d.main) {
        d.distributionTarget = DistributionTarget(d.main->area);
        d.distribution = SuggestDistributionBars(d.main->area);
    }
    if (width >= kStaggeredFromWidth) d.staggeredLength = kStaggeredLengthShare * width;
    d.concreteBelowC25 = settings.concrete < ConcreteGrade::C25;
    d.hrb500BelowC30 =
        settings.steel == SteelGrade::HRB500 && settings.concrete < ConcreteGrade::C30;
    d.belowEdgeHeight = d.height < kMinimumEdgeHeight;
    return d;
}

CurrentDesign DesignToCurrentCodes(const RunRecord& record, std::size_t index,
                                   const CurrentDesignSettings& settings) {
    const double width = record.rows.at(index).width.NumberValue();
    SlotDesign design;
    try {
        design = record.slotRecords[static_cast<std::size_t>(CheckedSlotOfWidth(width))].design;
    } catch (const CalculationFailure&) {
    }
    return DesignToCurrentCodes(width, design.height, design.pass, record.inputs.netPressure,
                                record.inputs.wallWidth, settings);
}

std::optional<CurrentDesign> CurrentDesignOfWidth(const RunRecord& record, double width,
                                                  const CurrentDesignSettings& settings) {
    const std::optional<std::size_t> index = record.IndexOfWidth(width);
    if (!index) return std::nullopt;
    return DesignToCurrentCodes(record, *index, settings);
}

std::vector<CurrentDesign> CurrentDesigns(const RunRecord& record,
                                          const CurrentDesignSettings& settings) {
    std::vector<CurrentDesign> designs;
    designs.reserve(record.rows.size());
    for (std::size_t i = 0; i < record.rows.size(); ++i)
        designs.push_back(DesignToCurrentCodes(record, i, settings));
    return designs;
}

}  // namespace tavrel
