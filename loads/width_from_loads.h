// From the wall's loads and the soil to a footing width and the net soil
// pressure the run designs for: the width by bearing capacity
// (GB 50007-2011, 5.2.1, 5.2.2, 5.2.4), the net pressure from the basic
// combination (GB 55001-2021). Every number on the way is kept, for the
// sheet that shows the steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "load_inputs.h"

namespace tavrel {

// The partial factors of the basic combination for permanent and variable
// loads (GB 55001-2021, 3.1.13).
inline constexpr double kPermanentFactor = 1.3;
inline constexpr double kVariableFactor = 1.5;

// The width correction counts b from 3 m and no further than 6 m (5.2.4);
// the depth correction counts d from 0.5 m.
inline constexpr double kWidthFrom = 3.0;
inline constexpr double kWidthTo = 6.0;
inline constexpr double kDepthFrom = 0.5;

// One width tried, from the narrowest up.
struct WidthTrial {
    double width = 0;          // b, mm, a multiple of 100
    double widthForFa = 0;     // b in m as the correction takes it: 3 to 6
    double widthTerm = 0;      // η_b γ (b − 3), kPa
    double fa = 0;             // f_a = f_ak + widthTerm + depthTerm, kPa
    double footingWeight = 0;  // G_k = γ_G d b, kN/m
    double pk = 0;             // p_k = (F_k + G_k) / b, kPa
    bool passes = false;       // p_k ≤ f_a
};

struct LoadsDesign {
    LoadInputs inputs;
    double largestWidth = 0;  // the widest footing of the table, mm, 8500 at most
    double depthForFa = 0;    // d as the correction takes it: 0.5 m or more
    double depthTerm = 0;     // η_d γ_m (d − 0.5), kPa
    double fk = 0;            // F_k = F_Gk + F_Qk, kN/m
    // Every width tried from 600 mm: up to the first that passes, or all
    // up to largestWidth when none does.
    std::vector<WidthTrial> trials;
    std::optional<double> width;  // b, mm: the last trial when it passes
    double combination = 0;       // 1.3 F_Gk + 1.5 F_Qk, kN/m
    double designLoad = 0;        // γ_0 × combination, kN/m
    double pj = 0;                // p_j = designLoad / b, kPa; 0 without a width
};

// The narrowest multiple of 100 mm from 600 mm up to `largestWidth` (mm),
// and no further than the table's last slot (8500 mm), whose p_k does not
// exceed its f_a, and the net pressure on it. The inputs
// are taken as InvalidLoadField finds them: valid.
LoadsDesign WidthFromLoads(const LoadInputs& inputs, double largestWidth);

// p_j rounded up to 0.1 kN/m² ("184.7", "150"), the text the net
// pressure's box takes: the run designs for no less than the loads give.
std::string NetPressureText(const LoadsDesign& design);

}  // namespace tavrel
