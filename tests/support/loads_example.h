// The wall's loads of the tests: on the batch tools' command lines, and as
// the libraries take them.
#pragma once

#include <string>
#include <vector>

#include "load_inputs.h"

namespace tavrel::testing {

inline std::vector<std::string> Appended(std::vector<std::string> args,
                                         const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The worked example: F_Gk = 150, F_Qk = 30 kN/m, f_ak = 150 kPa, clay (η_b 0.3, η_d 1.6),
// γ = γ_m = 18 kN/m³, d = 1.2 m. f_a = 150 + 1.6 × 18 × 0.7 = 170.16; b = 1300 mm
// (p_k = 211.2 / 1.3 = 162.46); p_j = 240 / 1.3 = 184.6, the box 184.7. `more` follows.
inline std::vector<std::string> WorkedExampleLoads(const std::vector<std::string>& more = {}) {
    return Appended({"--width-from-loads", "--gk", "150", "--qk", "30", "--fak", "150", "--soil",
                     "clay", "--gamma", "18", "--gamma-m", "18", "--depth", "1.2"},
                    more);
}

// Loads, soil and depth as the window and the libraries take them.
inline LoadInputs LoadsOnSoil(double gk, double qk, double fak, SoilRow soil, double gamma,
                              double gammaM, double depth) {
    LoadInputs in;
    in.gk = gk;
    in.qk = qk;
    in.fak = fak;
    TakeSoilRow(in, soil);
    in.gamma = gamma;
    in.gammaM = gammaM;
    in.depth = depth;
    return in;
}

// The worked example's inputs (below).
inline LoadInputs WorkedExampleInputs() {
    return LoadsOnSoil(150, 30, 150, SoilRow::Clay, 18, 18, 1.2);
}

// Muck under 400 kN/m: f_a = 80 + 1.0 × 17 × 0.5 = 88.5, p_k = 400 / b + 20 needs
// b ≥ 5.84 m, beyond the initial table's 4 m. `more` follows.
inline std::vector<std::string> MuckLoads(const std::vector<std::string>& more = {}) {
    return Appended({"--width-from-loads", "--gk", "300", "--qk", "100", "--fak", "80", "--soil",
                     "muck", "--gamma", "16", "--gamma-m", "17", "--depth", "1"},
                    more);
}

}  // namespace tavrel::testing
