#include "width_from_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "loads_example.h"

namespace tavrel {
namespace {

// γ_G and γ_0 as given, else 20 kN/m³ and 1.0.
LoadInputs Inputs(double gk, double qk, double fak, SoilRow soil, double gamma, double gammaM,
                  double depth, double gammaG = 20, double gamma0 = 1.0) {
    LoadInputs in = testing::LoadsOnSoil(gk, qk, fak, soil, gamma, gammaM, depth);
    in.gammaG = gammaG;
    in.gamma0 = gamma0;
    return in;
}

TEST(WidthFromLoads, FindsTheNarrowestWidthAndItsNetPressure) {
    const struct {
        const char* name;
        LoadInputs inputs;
        double largestWidth;
        std::optional<double> width;  // mm
        double fa, pk;                // at the last width tried, kPa
        double pj;
        const char* box;
    } cases[] = {
        // The worked example. f_a = 150 + 0.3 × 18 × 0 + 1.6 × 18 × (1.2 − 0.5) = 170.16;
        // b = 1.3: G_k = 20 × 1.2 × 1.3 = 31.2, p_k = (180 + 31.2) / 1.3 = 162.46 ≤ 170.16;
        // p_j = (1.3 × 150 + 1.5 × 30) / 1.3 = 240 / 1.3 = 184.615, up to 184.7 for the box.
        {"worked example", Inputs(150, 30, 150, SoilRow::Clay, 18, 18, 1.2), 4000, 1300, 170.16,
         211.2 / 1.3, 240 / 1.3, "184.7"},
        // F_k = 450 > 400 kN/m. f_a = 120 + 0.3 × 18 × (b − 3) + 1.6 × 18 × 1.0, p_k = 450 / b
        // + 20 × 1.5. b = 3.6: f_a = 152.04 < p_k = 155; b = 3.7: f_a = 152.58 ≥ p_k = 151.62.
        // Without the width's 5.4 × 0.7 = 3.78 kPa, 3.7 m would fail (148.8) and 3.8 m be needed.
        // p_j = (455 + 150) / 3.7 = 163.51.
        {"width correction decides above 3 m", Inputs(350, 100, 120, SoilRow::Clay, 18, 18, 1.5),
         4000, 3700, 152.58, 450 / 3.7 + 30, 605 / 3.7, "163.6"},
        // Above 6 m the width counts as 6 m: f_a = 100 + 3.0 × 18 × 3 = 262 at d = 0.5 m.
        // p_k = 1600 / b + 20 × 0.5: 6.3 m gives 263.97 > 262 (an uncapped f_a = 278.2 would
        // pass it); 6.4 m gives 260. p_j = (1560 + 600) / 6.4 = 337.5, already on a tenth.
        {"width counts at most 6 m", Inputs(1200, 400, 100, SoilRow::CoarseSand, 18, 18, 0.5), 8500,
         6400, 262, 260, 337.5, "337.5"},
        // Below water: γ' = 9, γ_m = 13 (weighted), γ_G = 10. f_a = 140 + 2.0 × 13 × 1.0 = 166;
        // p_k = 250 / b + 10 × 1.5: 1.6 m gives 171.25, 1.7 m gives 162.06 (with γ_G = 20 it
        // would take 1.9 m). p_j = (260 + 75) / 1.7 = 197.06.
        {"below water", Inputs(200, 50, 140, SoilRow::Silt, 9, 13, 1.5, 10), 4000, 1700, 166,
         250 / 1.7 + 15, 335 / 1.7, "197.1"},
        // d = 0.4 m < 0.5 m: no depth correction, f_a = 100, but G_k = 20 × 0.4 × b still
        // counts: p_k = 100 / b + 8; 1.0 m gives 108, 1.1 m gives 98.91. p_j = 130 / 1.1.
        {"shallow footing", Inputs(100, 0, 100, SoilRow::Clay, 18, 18, 0.4), 4000, 1100, 100,
         100 / 1.1 + 8, 130 / 1.1, "118.2"},
        // γ_0 = 1.1 (safety class 1) on the worked example: p_j = 1.1 × 240 / 1.3 = 203.08;
        // γ_0 = 0.9: 216 / 1.3 = 166.15. The width does not depend on it.
        {"safety class 1", Inputs(150, 30, 150, SoilRow::Clay, 18, 18, 1.2, 20, 1.1), 4000, 1300,
         170.16, 211.2 / 1.3, 1.1 * 240 / 1.3, "203.1"},
        {"safety class 3", Inputs(150, 30, 150, SoilRow::Clay, 18, 18, 1.2, 20, 0.9), 4000, 1300,
         170.16, 211.2 / 1.3, 0.9 * 240 / 1.3, "166.2"},
        // Muck: f_a = 80 + 1.0 × 17 × 0.5 = 88.5; p_k = 400 / b + 20 needs b ≥ 5.84 m, beyond
        // the table's 4 m: every width up to 4000 mm is tried and fails (4 m: 120 > 88.5).
        {"no width fits", Inputs(300, 100, 80, SoilRow::Muck, 16, 17, 1.0), 4000, std::nullopt,
         88.5, 120, 0, "0"},
        // A last range typed far beyond the table: the search ends at its last row, 8500 mm
        // (p_k = 400 / 8.5 + 20 = 67.06 ≤ 88.5 would pass at 5.9 m already, so the load is
        // 1000 kN/m: 1000 / 8.5 + 20 = 137.65 > 88.5).
        {"no width up to the table's last row", Inputs(800, 200, 80, SoilRow::Muck, 16, 17, 1.0),
         1e300, std::nullopt, 88.5, 1000 / 8.5 + 20, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadsDesign design = WidthFromLoads(c.inputs, c.largestWidth);
        EXPECT_EQ(design.width, c.width);
        ASSERT_FALSE(design.trials.empty());
        const WidthTrial& last = design.trials.back();
        EXPECT_EQ(last.width, c.width.value_or(std::min(c.largestWidth, 8500.0)));
        EXPECT_EQ(last.passes, c.width.has_value());
        // Every width from 600 mm is tried in turn, none skipped.
        EXPECT_EQ(design.trials.size(), (last.width - 600) / 100 + 1);
        for (std::size_t i = 0; i + 1 < design.trials.size(); ++i)
            EXPECT_FALSE(design.trials[i].passes) << design.trials[i].width;
        EXPECT_NEAR(last.fa, c.fa, 1e-9);
        EXPECT_NEAR(last.pk, c.pk, 1e-9);
        EXPECT_NEAR(design.pj, c.pj, 1e-9);
        EXPECT_EQ(NetPressureText(design), c.box);
    }
}

// The width just below the answer fails by the margin the sheet shows: in the worked example
// b = 1.2 m gives G_k = 20 × 1.2 × 1.2 = 28.8 and p_k = 208.8 / 1.2 = 174.0 > 170.16.
TEST(WidthFromLoads, KeepsTheFailingWidthBeforeTheAnswer) {
    const LoadsDesign design =
        WidthFromLoads(Inputs(150, 30, 150, SoilRow::Clay, 18, 18, 1.2), 4000);
    ASSERT_GE(design.trials.size(), 2u);
    const WidthTrial& before = design.trials[design.trials.size() - 2];
    EXPECT_EQ(before.width, 1200);
    EXPECT_NEAR(before.footingWeight, 28.8, 1e-9);
    EXPECT_NEAR(before.pk, 174.0, 1e-9);
    EXPECT_NEAR(before.fa, 170.16, 1e-9);
    EXPECT_NEAR(design.depthTerm, 20.16, 1e-9);
    EXPECT_EQ(design.fk, 180);
    EXPECT_EQ(design.combination, 240);
}

// Each soil by its --soil name, through f_a at b = 4 m, d = 1.5 m, γ = 10 and γ_m = 20:
// f_a = 100 + η_b × 10 × 1 + η_d × 20 × 1, so a swapped η_b and η_d shows too.
TEST(WidthFromLoads, EachSoilRowCorrectsByItsCoefficients) {
    const struct {
        const char* name;
        double fa;
    } cases[] = {
        {"muck", 120},              // 100 + 0 + 20 × 1.0
        {"fill", 120},              // 100 + 0 + 20 × 1.0
        {"red-clay-wet", 124},      // 100 + 0 + 20 × 1.2
        {"red-clay", 129.5},        // 100 + 1.5 + 20 × 1.4
        {"compacted-silt", 130},    // 100 + 0 + 20 × 1.5
        {"compacted-gravel", 140},  // 100 + 0 + 20 × 2.0
        {"clayey-silt", 133},       // 100 + 3 + 20 × 1.5
        {"silt", 145},              // 100 + 5 + 20 × 2.0
        {"clay", 135},              // 100 + 3 + 20 × 1.6
        {"fine-sand", 180},         // 100 + 20 + 20 × 3.0
        {"coarse-sand", 218},       // 100 + 30 + 20 × 4.4
    };
    ASSERT_EQ(std::size(cases), kSoilRows.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SoilRow> row = SoilRowNamed(c.name);
        ASSERT_TRUE(row);
        // A load no width up to 4 m carries, so that the 4 m trial is made.
        const LoadsDesign design = WidthFromLoads(Inputs(5000, 0, 100, *row, 10, 20, 1.5), 4000);
        EXPECT_EQ(design.trials.back().width, 4000);
        EXPECT_NEAR(design.trials.back().fa, c.fa, 1e-9);
    }
    EXPECT_FALSE(SoilRowNamed("Clay"));
    EXPECT_FALSE(SoilRowNamed("help"));
}

TEST(LoadInputs, NamesTheFirstValueTheCalculationCannotTake) {
    const LoadInputs valid = Inputs(150, 30, 150, SoilRow::Clay, 18, 18, 1.2);
    const struct {
        const char* name;
        double LoadInputs::*value;
        double set;
        std::optional<LoadField> invalid;
    } cases[] = {
        {"valid", &LoadInputs::gk, 150, std::nullopt},
        {"only a variable load", &LoadInputs::gk, 0, std::nullopt},
        {"negative load", &LoadInputs::gk, -1, LoadField::Gk},
        {"no bearing capacity", &LoadInputs::fak, 0, LoadField::Fak},
        {"negative η_b", &LoadInputs::etaB, -0.3, LoadField::EtaB},
        {"zero η_b, as for clay-free rows", &LoadInputs::etaB, 0, std::nullopt},
        {"no soil weight", &LoadInputs::gamma, 0, LoadField::Gamma},
        {"no depth", &LoadInputs::depth, 0, LoadField::Depth},
        {"not a number", &LoadInputs::gammaM, std::numeric_limits<double>::quiet_NaN(),
         LoadField::GammaM},
        {"infinite", &LoadInputs::qk, std::numeric_limits<double>::infinity(), LoadField::Qk},
        {"no footing weight", &LoadInputs::gammaG, 0, LoadField::GammaG},
        {"γ_0 of no safety class", &LoadInputs::gamma0, 1.2, LoadField::Gamma0},
        {"γ_0 of class 3", &LoadInputs::gamma0, 0.9, std::nullopt},
    };
    for (const auto& c : cases) {
        LoadInputs in = valid;
        in.*c.value = c.set;
        EXPECT_EQ(InvalidLoadField(in), c.invalid) << c.name;
    }
    // No load at all leaves nothing to carry: the second load is named.
    LoadInputs none = valid;
    none.gk = 0;
    none.qk = 0;
    EXPECT_EQ(InvalidLoadField(none), LoadField::Qk);
}

}  // namespace
}  // namespace tavrel
