#include "code_grades.h"

#include <algorithm>

namespace tavrel {
namespace {

template <typename Table, typename Name>
auto FindIn(const Table& table, std::string_view name, Name nameOf)
    -> std::optional<decltype(table[0].grade)> {
    for (const auto& row : table)
        if (nameOf(row) == name) return row.grade;
    return std::nullopt;
}

}  // namespace

std::optional<ConcreteGrade> ConcreteGradeFromName(std::string_view name) {
    return FindIn(kConcreteGrades, name, [](const ConcreteGradeInfo& row) { return row.name; });
}

std::optional<SteelGrade> SteelGradeFromName(std::string_view name) {
    return FindIn(kSteelGrades, name, [](const SteelGradeInfo& row) { return row.name; });
}

std::optional<WallMaterial> WallMaterialFromKey(std::string_view key) {
    for (const WallMaterialInfo& row : kWallMaterials)
        if (row.key == key) return row.material;
    return std::nullopt;
}

double ClearCoverOf(const CurrentDesignSettings& settings) {
    const double least = MinimumCover(CheckSettings{RuleSet::Gb50007_2011, settings.blindingLayer});
    return std::max(settings.clearCover, least);
}

}  // namespace tavrel
