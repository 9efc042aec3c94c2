// The materials today's codes design with: concrete grades and their
// tensile strength, steel grades with their strength, the letter drawings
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
};

// In the enum's order.
inline constexpr std::array<ConcreteGradeInfo, 7> kConcreteGrades = {{
    {ConcreteGrade::C20, "C20", 1.10},
    {ConcreteGrade::C25, "C25", 1.27},
    {ConcreteGrade::C30, "C30", 1.43},
    {ConcreteGrade::C35, "C35", 1.57},
    {ConcreteGrade::C40, "C40", 1.71},
    {ConcreteGrade::C45, "C45", 1.80},
    {ConcreteGrade::C50, "C50", 1.89},
}};

struct SteelGradeInfo {
    SteelGrade grade;
    std::string_view name;    // "HRB400"
    double fy;                // design tensile strength, N/mm² (GB 50010 table 4.2.3-1)
    std::string_view letter;  // what a drawing writes before the diameter: "C10@170"
    // Plain round bars are rolled up to 22 mm, ribbed bars on to 32 mm.
    std::span<const double> diameters;
};

inline constexpr std::array<SteelGradeInfo, 3> kSteelGrades = {{
    {SteelGrade::HPB300, "HPB300", 270, "A", kGradeIDiameters},
    {SteelGrade::HRB400, "HRB400", 360, "C", kGradeIIDiameters},
    {SteelGrade::HRB500, "HRB500", 435, "D", kGradeIIDiameters},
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
