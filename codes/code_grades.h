// The materials today's codes design with: concrete grades and their
// strengths, steel grades with their strength and stiffness, the letter drawings
// write them with and the diameters they are rolled in; and the settings an
// engineer chooses among them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "checks.h"

namespace tavrel {

enum class ConcreteGrade { C20, C25, C30, C35, C40, C45, C50 };
enum class SteelGrade { HPB300, HRB400, HRB500 };
enum class WallMaterial { Brick, Concrete };

struct ConcreteGradeInfo {
    ConcreteGrade grade;
    std::string_view name;  // "C25": the command line's, the settings file's and the sheet's
    double ft;              // design axial tensile strength, N/mm² (GB 50010 table 4.1.4-2)
    double fc;              // design axial compressive strength, N/mm² (table 4.1.4-1)
};

// In the enum's order.
inline constexpr std::array<ConcreteGradeInfo, 7> kConcreteGrades = {{
    {ConcreteGrade::C20, "C20", 1.10, 9.6},
    {ConcreteGrade::C25, "C25", 1.27, 11.9},
    {ConcreteGrade::C30, "C30", 1.43, 14.3},
    {ConcreteGrade::C35, "C35", 1.57, 16.7},
    {ConcreteGrade::C40, "C40", 1.71, 19.1},
    {ConcreteGrade::C45, "C45", 1.80, 21.1},
    {ConcreteGrade::C50, "C50", 1.89, 23.1},
}};

struct SteelGradeInfo {
    SteelGrade grade;
    std::string_view name;    // "HRB400"
    double fy;                // design tensile strength, N/mm² (GB 50010 table 4.2.3-1)
    std::string_view letter;  // what a drawing writes before the diameter: "C10@170"
    // Plain round bars are rolled up to 22 mm, ribbed bars on to 32 mm.
    std::span<const double> diameters;
    double es;  // modulus of elasticity, N/mm² (GB 50010 table 4.2.5)
};

inline constexpr std::array<SteelGradeInfo, 3> kSteelGrades = {{
    {SteelGrade::HPB300, "HPB300", 270, "A", kGradeIDiameters, 2.1e5},
    {SteelGrade::HRB400, "HRB400", 360, "C", kGradeIIDiameters, 2.0e5},
    {SteelGrade::HRB500, "HRB500", 435, "D", kGradeIIDiameters, 2.0e5},
}};

struct WallMaterialInfo {
    WallMaterial material;
    std::string_view key;      // "brick": the command line's and the settings file's
    std::string_view caption;  // "砖墙"
};

inline constexpr std::array<WallMaterialInfo, 2> kWallMaterials = {{
    {WallMaterial::Brick, "brick", "砖墙"},
    {WallMaterial::Concrete, "concrete", "混凝土墙"},
}};

constexpr const ConcreteGradeInfo& InfoOf(ConcreteGrade grade) {
    return kConcreteGrades[static_cast<std::size_t>(grade)];
}
constexpr const SteelGradeInfo& InfoOf(SteelGrade grade) {
    return kSteelGrades[static_cast<std::size_t>(grade)];
}
constexpr const WallMaterialInfo& InfoOf(WallMaterial material) {
    return kWallMaterials[static_cast<std::size_t>(material)];
}

// The rectangular stress block of GB 50010 6.2.6 for concrete up to C50,
// which every grade here is: α_1, β_1 and the ultimate strain ε_cu.
inline constexpr double kStressBlockAlpha1 = 1.0;
inline constexpr double kStressBlockBeta1 = 0.8;
inline constexpr double kUltimateStrain = 0.0033;

// ξ_b = β_1 / (1 + f_y / (E_s ε_cu)), the relative depth of the compression
// zone at which the bars yield as the concrete crushes (GB 50010 6.2.7).
constexpr double RelativeLimitDepth(const SteelGradeInfo& steel) {
    return kStressBlockBeta1 / (1 + steel.fy / (steel.es * kUltimateStrain));
}

// By name ("C25", "HRB400", "brick"), exactly as the tables write them.
std::optional<ConcreteGrade> ConcreteGradeFromName(std::string_view name);
std::optional<SteelGrade> SteelGradeFromName(std::string_view name);
std::optional<WallMaterial> WallMaterialFromKey(std::string_view key);

// The largest clear cover taken, mm: twice the least without a blinding
// layer, beyond any footing's exposure.
inline constexpr double kLargestClearCover = 150;

// What the engineer chose; the window remembers it between starts.
struct CurrentDesignSettings {
    ConcreteGrade concrete = ConcreteGrade::C25;
    SteelGrade steel = SteelGrade::HRB400;
    WallMaterial wall = WallMaterial::Brick;
    // Clear cover to the bars' surface, mm; 0 takes the least allowed, and a
    // smaller one counts as that least (40 mm with a blinding layer, 70 mm
    // without). Who reads it refuses more than kLargestClearCover.
    double clearCover = 0;
    // Shared with the checks: whoever builds the settings copies it from
    // CheckSettings, so that one switch serves both.
    bool blindingLayer = true;

    friend bool operator==(const CurrentDesignSettings&, const CurrentDesignSettings&) = default;
};

// The clear cover the design works with.
double ClearCoverOf(const CurrentDesignSettings& settings);

}  // namespace tavrel
