#include "width_from_loads.h"

#include <algorithm>
#include <cmath>

#include "calculation_run.h"
#include "number_rules.h"

namespace tavrel {

LoadsDesign WidthFromLoads(const LoadInputs& inputs, double largestWidth) {
    LoadsDesign design;
    design.inputs = inputs;
    // No table holds a row beyond its last slot, however wide its last range
    // is typed (a run fails there); nor can the search run on without end.
    design.largestWidth = std::min(largestWidth, kHighestTableWidth - 50);
    design.depthForFa = std::max(inputs.depth, kDepthFrom);
    design.depthTerm = inputs.etaD * inputs.gammaM * (design.depthForFa - kDepthFrom);
    design.fk = inputs.gk + inputs.qk;
    for (double width = kFirstWidth; width <= design.largestWidth; width += 100) {
        WidthTrial trial;
        trial.width = width;
        const double b = width / 1000;
        trial.widthForFa = std::clamp(b, kWidthFrom, kWidthTo);
        trial.widthTerm = inputs.etaB * inputs.gamma * (trial.widthForFa - kWidthFrom);
        trial.fa = inputs.fak + trial.widthTerm + design.depthTerm;
        trial.footingWeight = inputs.gammaG * inputs.depth * b;
        trial.pk = (design.fk + trial.footingWeight) / b;
        trial.passes = trial.pk <= trial.fa;
        design.trials.push_back(trial);
        if (trial.passes) {
            design.width = width;
            break;
        }
    }
    design.combination = kPermanentFactor * inputs.gk + kVariableFactor * inputs.qk;
    design.designLoad = inputs.gamma0 * design.combination;
    if (design.width) design.pj = design.designLoad / (*design.width / 1000);
    return design;
}

std::string NetPressureText(const LoadsDesign& design) {
    // The tenths of p_j, up; a p_j already on a tenth (150 from 195 / 1.3)
    // stays, though its double lies a hair above.
    const double tenths = std::ceil(design.pj * 10 - 1e-9);
    return FormatPlainNumber(tenths / 10);
}

}  // namespace tavrel
