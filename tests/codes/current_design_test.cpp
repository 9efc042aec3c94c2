#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "code_grades.h"
#include "current_design.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {

using testing::RecordRun;

constexpr double kTolerance = 0.01;

struct Bars {
    double diameter;
    double spacing;
    double area;
};

void ExpectBars(const std::optional<Suggestion>& bars, const Bars& expected,
                const std::string& name) {
    ASSERT_TRUE(bars.has_value()) << name;
    EXPECT_EQ(bars->layout.diameter, expected.diameter) << name;
    EXPECT_EQ(bars->layout.spacing, expected.spacing) << name;
    EXPECT_EQ(bars->area, expected.area) << name;
}

CurrentDesignSettings Settings(ConcreteGrade concrete = ConcreteGrade::C25,
                               SteelGrade steel = SteelGrade::HRB400,
                               WallMaterial wall = WallMaterial::Brick, double clearCover = 0,
                               bool blinding = true) {
    return {concrete, steel, wall, clearCover, blinding};
}

// Whole designs, every intermediate number worked by hand. p_j = 100 kN/m²
// and a = 240 mm unless a row says otherwise; 0.7 f_t = 0.889 for C25.
TEST(CurrentDesign, WidthsAreDesignedStepByStep) {
    struct Inputs {
        double width, rangeHeight, pressure;
    };
    struct Actions {
        double b1, a1, moment, shear;
    };
    struct Depth {
        std::vector<double> rounds;  // the diameters h0 was worked with
        double height, h0, vc;
    };
    struct Steel {
        double calculatedArea, minimumArea;
        Bars main, distribution;
        double staggeredLength;
    };
    const struct {
        const char* name;
        Inputs in;
        CurrentDesignSettings settings;
        Actions actions;
        Depth depth;
        Steel steel;
    } cases[] = {
        // b1 = (1300 − 240)/2 = 530, a1 = 530 + 60 = 590; M = ½ 100 0.59² = 17.405;
        // V_s = 100 × 0.53 = 53.0; h0 = 300 − 40 − 10/2 = 255; h0 < 800: β_hs = 1,
        // V_c = 0.889 × 255 = 226.695 ≥ 53; A_s = 17.405e6 / (0.9 × 360 × 255) = 210.66;
        // A_s,min = 0.15 % × 1000 × 300 = 450 governs: 10@200 393, @180 436, @170 462;
        // 15 % × 462 = 69.3 → 8@300 = 167.6 → 168.
        {"worked example 1300",
         {1300, 300, 100},
         Settings(),
         {530, 590, 17.405, 53.0},
         {{10}, 300, 255, 226.695},
         {210.66, 450, {10, 170, 462}, {8, 300, 168}, 0}},
        // Concrete wall: a1 = b1 = 530, M = ½ 100 0.53² = 14.045,
        // A_s = 14.045e6 / 82620 = 170.0; the minimum still governs.
        {"concrete wall",
         {1300, 300, 100},
         Settings(ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Concrete),
         {530, 530, 14.045, 53.0},
         {{10}, 300, 255, 226.695},
         {170.0, 450, {10, 170, 462}, {8, 300, 168}, 0}},
        // Without blinding c = 70: h0 = 300 − 70 − 5 = 225, V_c = 0.889 × 225 = 200.025,
        // A_s = 17.405e6 / (0.9 × 360 × 225) = 238.75.
        {"cover 70 without blinding",
         {1300, 300, 100},
         Settings(ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Brick, 0, false),
         {530, 590, 17.405, 53.0},
         {{10}, 300, 225, 200.025},
         {238.75, 450, {10, 170, 462}, {8, 300, 168}, 0}},
        // A cover set below the least counts as the least: 40 without blinding → 70.
        {"cover 40 asked without blinding",
         {1300, 300, 100},
         Settings(ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Brick, 40, false),
         {530, 590, 17.405, 53.0},
         {{10}, 300, 225, 200.025},
         {238.75, 450, {10, 170, 462}, {8, 300, 168}, 0}},
        // b = 2500 (h = 350): b1 = 1130, a1 = 1190, M = 50 × 1.4161 = 70.805, V_s = 113;
        // h0 = 305, V_c = 0.889 × 305 = 271.145; A_s = 70.805e6 / 98820 = 716.50 > 525;
        // 10@110 = 714 < 716.5, 10@100 = 785; 15 % × 785 = 117.75 → 8@300;
        // bars may be 0.9 × 2500 = 2250 long.
        {"b = 2500 staggered",
         {2500, 350, 100},
         Settings(),
         {1130, 1190, 70.805, 113},
         {{10}, 350, 305, 271.145},
         {716.50, 525, {10, 100, 785}, {8, 300, 168}, 2250}},
        // p_j = 300, b = 1900: b1 = 830, a1 = 890, M = 150 × 0.7921 = 118.815, V_s = 249.
        // Round 1, d = 10: h0 = 255, V_c = 226.7 < 249: h0 ≥ 249 / 0.889 = 280.09,
        // h ≥ 280.09 + 45 → 350 (h0 = 305, V_c = 271.1); A_s = 118.815e6 / 98820 =
        // 1202.3: 12@100 = 1131 short, 14@130 = 1184 short, 14@120 = 1283.
        // Round 2, d = 14: h0 at 300 = 253 fails, h ≥ 280.09 + 47 → 350, h0 = 303,
        // V_c = 0.889 × 303 = 269.367; A_s = 118.815e6 / (0.9 × 360 × 303) = 1210.27,
        // 14@120 again. 15 % × 1283 = 192.45: 8@270 = 186, 8@260 = 193.
        {"raised height, bar grows",
         {1900, 300, 300},
         Settings(),
         {830, 890, 118.815, 249},
         {{10, 14}, 350, 303, 269.367},
         {1210.27, 525, {14, 120, 1283}, {8, 260, 193}, 0}},
    };
    for (const auto& c : cases) {
        const CurrentDesign d =
            DesignToCurrentCodes(c.in.width, c.in.rangeHeight, 1, c.in.pressure, 240, c.settings);
        EXPECT_EQ(d.b1, c.actions.b1) << c.name;
        EXPECT_EQ(d.a1, c.actions.a1) << c.name;
        EXPECT_NEAR(d.moment, c.actions.moment, kTolerance) << c.name;
        EXPECT_NEAR(d.shear, c.actions.shear, kTolerance) << c.name;
        EXPECT_EQ(
            std::vector<double>(d.roundDiameters.begin(), d.roundDiameters.begin() + d.rounds),
            c.depth.rounds)
            << c.name;
        EXPECT_EQ(d.height, c.depth.height) << c.name;
        EXPECT_EQ(d.raised, c.depth.height != c.in.rangeHeight) << c.name;
        EXPECT_EQ(d.h0, c.depth.h0) << c.name;
        EXPECT_NEAR(d.vc, c.depth.vc, kTolerance) << c.name;
        EXPECT_GE(d.vc, d.shear) << c.name;
        EXPECT_NEAR(d.calculatedArea, c.steel.calculatedArea, kTolerance) << c.name;
        // The stress block asks for more only once ξ > 0.2 (its lever arm
        // h0 (1 − ξ/2) below 0.9 h0); the deepest zone here is the raised
        // row's, α_s = 118.815e6 / (11900 × 303²) = 0.10875, ξ = 0.1154.
        EXPECT_EQ(d.calculatedArea, d.leverArmArea) << c.name;
        EXPECT_LT(d.stressBlockArea, d.leverArmArea) << c.name;
        EXPECT_EQ(d.minimumArea, c.steel.minimumArea) << c.name;
        ExpectBars(d.main, c.steel.main, c.name);
        ExpectBars(d.distribution, c.steel.distribution, c.name);
        EXPECT_EQ(d.staggeredLength, c.steel.staggeredLength) << c.name;
    }
}

// The moment's two areas over b = 1000 mm, C25 (α_1 = 1, f_c = 11.9) and
// HRB400 (f_y = 360, ξ_b = 0.8 / (1 + 360 / (2e5 × 0.0033)) = 0.5176).
TEST(CurrentDesign, StressBlockFollowsTheRectangularZone) {
    const struct {
        const char* name;
        double moment, h0;
        double alphaS, xi, area;  // NaN: the zone cannot hold M
        bool within;
    } cases[] = {
        // Row 6400 at h = 400 with d = 25: h0 = 347.5, α_s = 492.98e6 / (11900 ×
        // 347.5²) = 492.98e6 / 1.43700e9 = 0.34306, ξ = 1 − √0.31388 = 0.43975,
        // A_s = 11900 × 347.5 × 0.43975 / 360 = 5051.3 (0.9 h0 gives 4378.5).
        {"heavy, within ξ_b", 492.98, 347.5, 0.34306, 0.43975, 5051.3, true},
        // The worked example: α_s = 17.405e6 / (11900 × 255²) = 0.022493,
        // ξ = 1 − √0.955014 = 0.022752, A_s = 3034500 × 0.022752 / 360 = 191.78.
        {"light", 17.405, 255, 0.022493, 0.022752, 191.78, true},
        // p_j = 50, b = 6400 (M = 246.49) at h0 = 205: α_s = 246.49e6 / 500097500
        // = 0.49288, ξ = 1 − √0.014232 = 0.88070 > 0.5176; A_s = 2439500 ×
        // 0.88070 / 360 = 5968.0, bars that never yield.
        {"past ξ_b", 246.49, 205, 0.49288, 0.88070, 5968.0, false},
        // At h0 = 199: α_s = 246.49e6 / (11900 × 39601) = 0.52305, 2 α_s ≥ 1.
        {"2 α_s ≥ 1", 246.49, 199, 0.52305, NAN, NAN, false},
        // No depth holds even a small moment.
        {"no depth", 17.405, -5, 58.478, NAN, NAN, false},
    };
    const double xiB = RelativeLimitDepth(InfoOf(SteelGrade::HRB400));
    EXPECT_NEAR(xiB, 0.5176, 1e-4);
    for (const auto& c : cases) {
        const StressBlock block = StressBlockAt(c.moment, c.h0, 1, 11.9, 360);
        EXPECT_NEAR(block.alphaS, c.alphaS, 1e-3 * c.alphaS) << c.name;
        if (std::isnan(c.xi)) {
            EXPECT_TRUE(std::isnan(block.xi)) << c.name;
            EXPECT_TRUE(std::isnan(block.area)) << c.name;
        } else {
            EXPECT_NEAR(block.xi, c.xi, 1e-4) << c.name;
            EXPECT_NEAR(block.area, c.area, 0.1) << c.name;
        }
        EXPECT_EQ(WithinLimitDepth(block, xiB), c.within) << c.name;
    }
}

// ξ_b = β_1 / (1 + f_y / (E_s ε_cu)) for every steel (GB 50010 6.2.7):
// HPB300 0.8 / (1 + 270/693) = 0.5757, HRB500 0.8 / (1 + 435/660) = 0.4823.
TEST(CurrentDesign, LimitDepthOfEachSteel) {
    EXPECT_NEAR(RelativeLimitDepth(InfoOf(SteelGrade::HPB300)), 0.576, 5e-4);
    EXPECT_NEAR(RelativeLimitDepth(InfoOf(SteelGrade::HRB400)), 0.518, 5e-4);
    EXPECT_NEAR(RelativeLimitDepth(InfoOf(SteelGrade::HRB500)), 0.482, 5e-4);
}

// A wide, heavily loaded row: 0.9 h0 falls short, and the larger bars it
// needs lower h0 until the shear raises the footing. b = 6400, h = 400,
// p_j = 100: b1 = 3080, a1 = 3140, M = 50 × 3.14² = 492.98, V_s = 308.
// Round 1, d = 10: h0 = 355, α_s = 492.98e6 / (11900 × 126025) = 0.32872,
//   ξ = 0.41471, A_s2 = 11900 × 355 × 0.41471 / 360 = 4866.5 → C25@100 = 4909.
// Round 2, d = 25: h0 = 347.5, A_s2 = 5051.3 (A_s1 only 4378.5) → C28@120 = 5131.
// Round 3, d = 28: h0 = 346, V_c = 0.889 × 346 = 307.6 < 308: h0 ≥ 308 / 0.889
//   = 346.5, h ≥ 346.5 + 54 → 450, h0 = 396; A_s1 = 492.98e6 / (0.9 × 360 × 396)
//   = 3842.3; α_s = 492.98e6 / (11900 × 156816) = 0.26418, ξ = 1 − √0.47165 =
//   0.31323, A_s2 = 11900 × 396 × 0.31323 / 360 = 4100.2 governs: C25@120 = 4091
//   falls short of it (0.9 h0 alone would have taken it), C25@110 = 4462.
TEST(CurrentDesign, StressBlockGovernsHeavyWideRows) {
    const CurrentDesign d = DesignToCurrentCodes(6400, 400, 3, 100, 240, Settings());
    EXPECT_EQ(std::vector<double>(d.roundDiameters.begin(), d.roundDiameters.begin() + d.rounds),
              (std::vector<double>{10, 25, 28}));
    EXPECT_TRUE(d.raisedForShear);
    EXPECT_FALSE(d.raisedForBending);
    EXPECT_EQ(d.height, 450);
    EXPECT_EQ(d.h0, 396);
    EXPECT_NEAR(d.leverArmArea, 3842.3, 0.1);
    EXPECT_NEAR(d.alphaS, 0.26418, 1e-4);
    EXPECT_NEAR(d.xi, 0.31323, 1e-4);
    EXPECT_NEAR(d.stressBlockArea, 4100.2, 0.1);
    EXPECT_EQ(d.calculatedArea, d.stressBlockArea);
    ExpectBars(d.main, {25, 110, 4462}, "6400");
}

// A light, wide row whose shear passes at its height but whose compression
// zone does not: p_j = 50, b = 6400, h = 250: M = 246.49, V_s = 154;
// α_s,b = 0.5176 × (1 − 0.2588) = 0.38368, so h0 ≥ √(246.49e6 / (11900 ×
// 0.38368)) = 232.35.
// Round 1, d = 10: h0 = 205, V_c = 182.2 ≥ 154, but ξ = 0.88070 > ξ_b:
//   h ≥ 232.35 + 45 → 300, h0 = 255, α_s = 0.31855, ξ = 0.39759, A_s2 = 3034500
//   × 0.39759 / 360 = 3351.4 (A_s1 2983.4) → C20@100 = 3142 short, C22@110 = 3456.
// Round 2, d = 22: h0 at 250 = 199, 2 α_s = 1.0461 ≥ 1: again 300 (232.35 + 51
//   → 300), h0 = 249, α_s = 246.49e6 / (11900 × 62001) = 0.33408, ξ = 1 −
//   √0.33183 = 0.42395, A_s2 = 11900 × 249 × 0.42395 / 360 = 3489.5 (A_s1 =
//   246.49e6 / 80676 = 3055.3) → C22@110 short, C22@100 = 3801.
TEST(CurrentDesign, DeepZoneRaisesTheHeight) {
    const CurrentDesign d = DesignToCurrentCodes(6400, 250, 3, 50, 240, Settings());
    EXPECT_EQ(std::vector<double>(d.roundDiameters.begin(), d.roundDiameters.begin() + d.rounds),
              (std::vector<double>{10, 22}));
    EXPECT_FALSE(d.raisedForShear);
    EXPECT_TRUE(d.raisedForBending);
    EXPECT_TRUE(d.raised);
    EXPECT_EQ(d.bendingCheckHeight, 250);
    EXPECT_EQ(d.h0AtBendingCheck, 199);
    EXPECT_NEAR(d.alphaSAtBendingCheck, 0.52305, 1e-4);
    EXPECT_TRUE(std::isnan(d.xiAtBendingCheck));
    EXPECT_EQ(d.height, 300);
    EXPECT_EQ(d.h0, 249);
    EXPECT_NEAR(d.xi, 0.42395, 1e-4);
    EXPECT_LE(d.xi, d.xiB);
    EXPECT_NEAR(d.stressBlockArea, 3489.5, 0.1);
    EXPECT_NEAR(d.leverArmArea, 3055.3, 0.1);
    EXPECT_EQ(d.calculatedArea, d.stressBlockArea);
    ExpectBars(d.main, {22, 100, 3801}, "6400 at p_j 50");
    EXPECT_TRUE(d.HasNotes());
}

// Raised for both: the shear first, then the zone from the shear's height.
// p_j = 30, b = 8500, h = 150, concrete wall: b1 = a1 = 4130, M = 15 × 4.13² =
// 255.8535, V_s = 123.9.
// d = 10: h0 = 105, V_c = 93.3 < 123.9: h0 ≥ 123.9 / 0.889 = 139.37, h ≥ 184.37
//   → 200, h0 = 155, α_s = 255.8535e6 / (11900 × 24025) = 0.8949, 2 α_s ≥ 1:
//   h0 ≥ √(255.8535e6 / (11900 × 0.38368)) = 236.72, h ≥ 281.72 → 300, h0 = 255,
//   α_s = 0.33065, ξ = 0.41801, A_s2 = 3034500 × 0.41801 / 360 = 3523.5 → C22@100.
// d = 22: h0 at 150 = 99, V_c = 88.0 < 123.9: h ≥ 139.37 + 51 → 200 (h0 = 149);
//   h ≥ 236.72 + 51 = 287.72 → 300, h0 = 249, α_s = 255.8535e6 / (11900 × 62001)
//   = 0.34677, ξ = 1 − √0.30645 = 0.44642, A_s2 = 2963100 × 0.44642 / 360 = 3674.4
//   → C22@100 = 3801 again. At 250 (h0 = 199) α_s = 0.54292: 2 α_s ≥ 1.
TEST(CurrentDesign, ShearThenZoneRaiseInTurn) {
    const CurrentDesign d = DesignToCurrentCodes(
        8500, 150, 3, 30, 240,
        Settings(ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Concrete));
    EXPECT_TRUE(d.raisedForShear);
    EXPECT_TRUE(d.raisedForBending);
    EXPECT_EQ(d.bendingCheckHeight, 200);
    EXPECT_EQ(d.h0AtBendingCheck, 149);
    EXPECT_EQ(d.height, 300);
    EXPECT_EQ(d.h0, 249);
    EXPECT_NEAR(d.xi, 0.44642, 1e-4);
    EXPECT_NEAR(d.calculatedArea, 3674.4, 0.1);
    ExpectBars(d.main, {22, 100, 3801}, "8500 at p_j 30");
    EXPECT_GE(d.vc, d.shear);
    EXPECT_FALSE(WithinLimitDepth(StressBlockAt(d.moment, 199, d.alpha1, d.fc, d.fy), d.xiB));
}

// Each grade once through its strength: row 1300 at h0 = 255.
// V_c = 0.7 f_t × 255 = 178.5 f_t; A_s = 17.405e6 / (229.5 f_y).
TEST(CurrentDesign, GradesEnterThroughTheirStrengths) {
    const struct {
        ConcreteGrade concrete;
        SteelGrade steel;
        double vc, calculatedArea;
        bool belowC25, hrb500BelowC30;
    } cases[] = {
        {ConcreteGrade::C20, SteelGrade::HRB400, 196.35, 210.66, true, false},
        {ConcreteGrade::C25, SteelGrade::HPB300, 226.695, 280.88, false, false},  // 17.405e6/61965
        {ConcreteGrade::C25, SteelGrade::HRB500, 226.695, 174.34, false, true},   // /99832.5
        {ConcreteGrade::C30, SteelGrade::HRB500, 255.255, 174.34, false, false},
        {ConcreteGrade::C35, SteelGrade::HRB400, 280.245, 210.66, false, false},
        {ConcreteGrade::C40, SteelGrade::HRB400, 305.235, 210.66, false, false},
        {ConcreteGrade::C45, SteelGrade::HRB400, 321.3, 210.66, false, false},
        {ConcreteGrade::C50, SteelGrade::HRB400, 337.365, 210.66, false, false},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::string(InfoOf(c.concrete).name) + " " + std::string(InfoOf(c.steel).name);
        const CurrentDesign d =
            DesignToCurrentCodes(1300, 300, 1, 100, 240, Settings(c.concrete, c.steel));
        EXPECT_NEAR(d.vc, c.vc, kTolerance) << name;
        EXPECT_NEAR(d.calculatedArea, c.calculatedArea, kTolerance) << name;
        EXPECT_EQ(d.concreteBelowC25, c.belowC25) << name;
        EXPECT_EQ(d.hrb500BelowC30, c.hrb500BelowC30) << name;
    }
}

// β_hs = (800 / h0)^(1/4) with h0 held within 800..2000 mm.
TEST(CurrentDesign, ShearDepthFactorIsHeldBetween800And2000) {
    const struct {
        double h0, shearDepth, betaHs, vc;
    } cases[] = {
        {255, 800, 1, 226.695},  // 0.889 × 255
        {800, 800, 1, 711.2},
        // (800/955)^(1/4) = 0.837696^(1/4) = 0.95669; 0.889 × 0.95669 × 955 = 812.23
        {955, 955, 0.95669, 812.23},
        // (800/2000)^(1/4) = 0.4^(1/4) = 0.79527; 0.889 × 0.79527 × 2455 = 1735.67
        {2455, 2000, 0.79527, 1735.67},
    };
    for (const auto& c : cases) {
        const ShearResistance r = ShearResistanceAt(c.h0, 1.27);
        EXPECT_EQ(r.shearDepth, c.shearDepth) << c.h0;
        EXPECT_NEAR(r.betaHs, c.betaHs, 1e-5) << c.h0;
        EXPECT_NEAR(r.vc, c.vc, kTolerance) << c.h0;
    }
}

// A large load raises the footing by solving for h0, not in 50 mm walks:
// p_j = 2000, b = 4000: b1 = 1880, V_s = 3760. Past 800 and 2000 mm:
// h0 ≥ 3760 / (0.889 × 0.79527) = 5318.3, h ≥ 5318.3 + 45 → 5400, and
// 5350 (h0 = 5305, V_c = 3750.6) falls short.
TEST(CurrentDesign, LargeShearRaisesToTheSmallestPassingStep) {
    const CurrentDesign d = DesignToCurrentCodes(4000, 300, 1, 2000, 240, Settings());
    ASSERT_TRUE(d.raised);
    EXPECT_EQ(d.rounds, 1u);
    EXPECT_EQ(d.height, 5400);
    EXPECT_GE(d.vc, d.shear);
    EXPECT_LT(ShearResistanceAt(5350 - 45, 1.27).vc, d.shear);
}

TEST(CurrentDesign, NotesFollowTheFacts) {
    // h = 150 < 200; and the design's own table never goes lower than it was given.
    const CurrentDesign low = DesignToCurrentCodes(800, 150, 1, 100, 240, Settings());
    EXPECT_TRUE(low.belowEdgeHeight);
    EXPECT_TRUE(low.HasNotes());
    const CurrentDesign plain = DesignToCurrentCodes(1300, 300, 1, 100, 240, Settings());
    EXPECT_FALSE(plain.HasNotes());
}

TEST(CurrentDesign, GradeNamesReadBackAndRefuseOthers) {
    for (const ConcreteGradeInfo& info : kConcreteGrades)
        EXPECT_EQ(ConcreteGradeFromName(info.name), info.grade) << info.name;
    for (const SteelGradeInfo& info : kSteelGrades)
        EXPECT_EQ(SteelGradeFromName(info.name), info.grade) << info.name;
    for (const WallMaterialInfo& info : kWallMaterials)
        EXPECT_EQ(WallMaterialFromKey(info.key), info.material) << info.key;
    EXPECT_FALSE(ConcreteGradeFromName("C12"));
    EXPECT_FALSE(ConcreteGradeFromName("c25"));
    EXPECT_FALSE(SteelGradeFromName("HRB335"));
    EXPECT_FALSE(WallMaterialFromKey("stone"));
}

// Through the run's record: each row at its range's height (initial texts:
// 300 mm to 2000, 350 to 3000, 400 to 4000), p_j = q = 100, a = 240.
TEST(CurrentDesign, RecordRowsTakeTheirRangesHeight) {
    const RunRecord record = RecordRun();
    const std::vector<CurrentDesign> designs = CurrentDesigns(record, Settings());
    ASSERT_EQ(designs.size(), record.rows.size());
    const std::optional<CurrentDesign> example = CurrentDesignOfWidth(record, 1300, Settings());
    ASSERT_TRUE(example);
    EXPECT_EQ(example->rangeHeight, 300);
    EXPECT_EQ(example->pass, 1);
    ExpectBars(example->main, {10, 170, 462}, "1300");
    const std::optional<CurrentDesign> wide = CurrentDesignOfWidth(record, 3500, Settings());
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->rangeHeight, 400);
    EXPECT_EQ(wide->pass, 3);
    EXPECT_FALSE(CurrentDesignOfWidth(record, 4100, Settings()));
}

}  // namespace
}  // namespace tavrel
