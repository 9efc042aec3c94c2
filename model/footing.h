// One footing mark as the engineer decided and typed it, as numbers: the
// wall it carries, the loads or the net pressure, the ground, the materials
// and the section's shape. The nine texts of the boxes stay beside them,
// exactly as typed: they alone are what the design reads, so that its
// results never change with the record around them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_grades.h"
#include "input_boxes.h"
#include "load_inputs.h"
#include "width_from_loads.h"  // the partial factors of today's combination

namespace tavrel {

// The section across the wall. Only a flat footing (one height throughout)
// is designed today; the others are named so that a file may already say
// which one a mark will be.
enum class SectionShape { Flat, Sloped, Stepped, Plain };

struct SectionShapeInfo {
    SectionShape shape;
    std::string_view key;  // in the project file
};

inline constexpr std::array<SectionShapeInfo, 4> kSectionShapes = {{
    {SectionShape::Flat, "flat"},
    {SectionShape::Sloped, "sloped"},
    {SectionShape::Stepped, "stepped"},
    {SectionShape::Plain, "plain"},
}};

std::optional<SectionShape> SectionShapeFromKey(std::string_view key);
constexpr std::string_view KeyOf(SectionShape shape) {
    return kSectionShapes[static_cast<std::size_t>(shape)].key;
}

// The least and the largest value a footing's number may take, both
// included; what the project file refuses beyond.
struct NumberLimits {
    double least = 0;
    double most = 0;
    bool Hold(double value) const { return value >= least && value <= most; }
};

// Half the widest footing of the table (8500 mm): a wall further off its
// footing's centre stands beside it.
inline constexpr NumberLimits kWallOffsetLimits{-4250, 4250};  // mm
// A moment per metre of wall of either sense, as large as the largest load.
inline constexpr NumberLimits kMomentLimits{-10000, 10000};  // kN·m/m
inline constexpr NumberLimits kQuasiPermanentLimits{0, 1};
// The partial factors of a combination: 1.3 and 1.5 today, 1.2, 1.35 and
// 1.4 in older codes, 1.0 where a load helps.
inline constexpr NumberLimits kPartialFactorLimits{1, 1.5};
inline constexpr NumberLimits kClearCoverLimits{0, kLargestClearCover};  // mm
inline constexpr NumberLimits kBlindingThicknessLimits{0, 300};          // mm
// A layer, or the water table, deeper than a hundred metres is no strip
// footing's concern.
inline constexpr NumberLimits kLayerThicknessLimits{0, 100};  // m, above 0
inline constexpr NumberLimits kWaterTableLimits{0, 100};      // m below the ground
// E_s of the stiffest soils stays far below this.
inline constexpr NumberLimits kModulusLimits{0, 1000};  // MPa, above 0

// The lean concrete under a footing, mm, unless the engineer says otherwise.
inline constexpr double kBlindingThickness = 100;
// ψ_q of a residence's or an office's floor load (GB 50009-2012, Table 5.1.1).
inline constexpr double kQuasiPermanentFactor = 0.4;

struct FootingWall {
    double thickness = 0;  // a, mm: the number the wall's box holds
    WallMaterial material = WallMaterial::Brick;
    double offset = 0;  // the footing's centre from the wall's axis, mm; 0: centred
    friend bool operator==(const FootingWall&, const FootingWall&) = default;
};

// The characteristic loads per metre of wall at the footing's top, and how
// the basic combination takes them.
struct FootingLoads {
    double permanent = 0;                           // F_Gk, kN/m
    double variable = 0;                            // F_Qk, kN/m
    double permanentMoment = 0;                     // M_Gk, kN·m/m
    double variableMoment = 0;                      // M_Qk, kN·m/m
    double quasiPermanent = kQuasiPermanentFactor;  // ψ_q of the variable load
    double permanentFactor = kPermanentFactor;      // γ_G of the combination
    double variableFactor = kVariableFactor;        // γ_Q
    double importanceFactor = 1.0;                  // γ_0: 1.1, 1.0 or 0.9
    friend bool operator==(const FootingLoads&, const FootingLoads&) = default;
};

// One layer of a soil profile, from the top down.
struct SoilLayer {
    std::string name;
    double thickness = 0;  // m
    double gamma = 0;      // γ, kN/m³
    double gammaSat = 0;   // γ_sat, kN/m³
    double fak = 0;        // f_ak, kPa
    double modulus = 0;    // E_s, MPa
    friend bool operator==(const SoilLayer&, const SoilLayer&) = default;
};

// The ground under the footing as the bearing capacity reads it; a layered
// profile and the water table are kept for the design that will read them.
struct FootingGround {
    double fak = 0;                    // f_ak, kPa
    std::optional<SoilRow> soil;       // the row η_b and η_d came from; none: typed
    double etaB = 0;                   // η_b
    double etaD = 0;                   // η_d
    double gamma = 0;                  // γ below the base, kN/m³
    double gammaM = 0;                 // γ_m above the base, kN/m³
    double depth = 0;                  // d, m
    double backfillWeight = 20;        // γ_G of footing and backfill together, kN/m³
    std::vector<SoilLayer> layers;     // none: one soil as above
    std::optional<double> waterTable;  // depth below the ground, m; none: not met
    friend bool operator==(const FootingGround&, const FootingGround&) = default;
};

struct FootingMaterials {
    ConcreteGrade concrete = ConcreteGrade::C25;
    SteelGrade steel = SteelGrade::HRB400;
    // To the bars' surface, mm; 0 takes the least allowed (ClearCoverOf).
    double clearCover = 0;
    bool blinding = true;
    double blindingThickness = kBlindingThickness;  // mm
    friend bool operator==(const FootingMaterials&, const FootingMaterials&) = default;
};

struct Footing {
    FootingWall wall;
    // p_j, kPa: the number the pressure's box holds, typed or given by the
    // loads.
    double netPressure = 0;
    // None when p_j was typed rather than worked out from the loads.
    std::optional<FootingLoads> loads;
    // None when nothing is known of the soil; always there with loads.
    std::optional<FootingGround> ground;
    FootingMaterials materials;
    SectionShape shape = SectionShape::Flat;
    // Whether each sheet of the mark carries its design to today's codes.
    bool currentDesignInSheet = false;
    // The nine boxes' texts as typed, in InputBox order: the legacy design's
    // one input.
    std::array<std::string, 9> legacyTexts;

    const std::string& Text(InputBox box) const { return legacyTexts[IndexOf(box)]; }
    friend bool operator==(const Footing&, const Footing&) = default;
};

// The number a box's text holds as the design reads it: its leading number,
// 0 for none or for one too large for a double.
double NumberOfText(std::string_view text);

// A footing of those texts, its wall and net pressure read from them, with
// no loads and nothing known of the ground.
Footing FootingFromTexts(const std::array<std::string, 9>& texts);

// New texts for the footing, its wall and net pressure read again. Loads
// stay only while the pressure's text is the one they gave.
void TakeTexts(Footing& footing, const std::array<std::string, 9>& texts);

// The loads and the soil a width was worked out from, kept in the footing.
void TakeLoads(Footing& footing, const LoadInputs& inputs);

// What the width from loads reads, when the footing has loads.
std::optional<LoadInputs> LoadInputsOf(const Footing& footing);

// The settings of the design to today's codes that the footing chose.
CurrentDesignSettings CurrentDesignSettingsOf(const Footing& footing);

}  // namespace tavrel
