// The soils of the bearing capacity's width and depth correction
// (GB 50007-2011, Table 5.2.4), each with its η_b and η_d: the one list that
// the batch tool's --soil, the window's chooser and the sheet read.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrel {

enum class SoilRow {
    Muck,
    SoftClayOrFill,
    RedClayWet,
    RedClayDry,
    CompactedSilt,
    CompactedGravel,
    ClayeySilt,
    Silt,
    Clay,
    FineSand,
    CoarseSand,
};

struct SoilRowInfo {
    SoilRow row;
    std::string_view name;         // the batch tool's --soil: "clay"
    std::string_view description;  // the table's words, for the window and the sheet
    double etaB;                   // η_b, for the width
    double etaD;                   // η_d, for the depth
};

inline constexpr std::array<SoilRowInfo, 11> kSoilRows = {{
    {SoilRow::Muck, "muck", "淤泥和淤泥质土", 0, 1.0},
    {SoilRow::SoftClayOrFill, "fill", "人工填土，e 或 I_L 大于等于 0.85 的黏性土", 0, 1.0},
    {SoilRow::RedClayWet, "red-clay-wet", "红黏土，含水比 α_w > 0.8", 0, 1.2},
    {SoilRow::RedClayDry, "red-clay", "红黏土，含水比 α_w ≤ 0.8", 0.15, 1.4},
    {SoilRow::CompactedSilt, "compacted-silt",
     "大面积压实填土，压实系数大于 0.95、黏粒含量 ρ_c ≥ 10% 的粉土", 0, 1.5},
    {SoilRow::CompactedGravel, "compacted-gravel",
     "大面积压实填土，最大干密度大于 2100 kg/m³ 的级配砂石", 0, 2.0},
    {SoilRow::ClayeySilt, "clayey-silt", "粉土，黏粒含量 ρ_c ≥ 10%", 0.3, 1.5},
    {SoilRow::Silt, "silt", "粉土，黏粒含量 ρ_c < 10%", 0.5, 2.0},
    {SoilRow::Clay, "clay", "e 及 I_L 均小于 0.85 的黏性土", 0.3, 1.6},
    {SoilRow::FineSand, "fine-sand", "粉砂、细砂（不包括很湿与饱和时的稍密状态）", 2.0, 3.0},
    {SoilRow::CoarseSand, "coarse-sand", "中砂、粗砂、砾砂和碎石土", 3.0, 4.4},
}};

constexpr const SoilRowInfo& SoilRowInfoOf(SoilRow row) {
    return kSoilRows[static_cast<std::size_t>(row)];
}

// The table is in the enum's order, so that SoilRowInfoOf finds a row.
static_assert([] {
    for (std::size_t i = 0; i < kSoilRows.size(); ++i)
        if (static_cast<std::size_t>(kSoilRows[i].row) != i) return false;
    return true;
}());

// The row of a --soil name, exactly as listed; nothing for any other text.
constexpr std::optional<SoilRow> SoilRowNamed(std::string_view name) {
    for (const SoilRowInfo& info : kSoilRows)
        if (info.name == name) return info.row;
    return std::nullopt;
}

}  // namespace tavrel
