// What the width from the wall's loads reads: the loads per metre of wall,
// the soil and the footing's depth. One table for every layer: the batch
// tool's option, the window's caption, the sheet's symbol and unit.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "soil_rows.h"

namespace tavrel {

enum class LoadField { Gk, Qk, Fak, EtaB, EtaD, Gamma, GammaM, Depth, GammaG, Gamma0 };

struct LoadFieldInfo {
    LoadField field;
    std::string_view option;       // the batch tool's option: "--gk"
    std::string_view caption;      // the window's label and the sheet's words
    std::string_view description;  // the same in English, for the batch tools
    std::string_view symbol;       // "F_Gk"
    std::string_view unit;         // "kN/m", "kPa", "kN/m³", "m" or empty
    // The window's first text and the batch tools' default; empty: the
    // value must be given (η_b and η_d come from the soil instead).
    std::string_view initialText;
    // The largest value taken, in `unit`. Far beyond any strip footing, yet
    // it keeps every step of the width and its sheet to ordinary numbers.
    double most;
};

inline constexpr std::array<LoadFieldInfo, 10> kLoadFields = {{
    {LoadField::Gk, "--gk", "永久荷载标准值", "permanent load per metre of wall", "F_Gk", "kN/m",
     "", 10000},
    {LoadField::Qk, "--qk", "可变荷载标准值", "variable load per metre of wall", "F_Qk", "kN/m", "",
     10000},
    // Hard unweathered rock reaches some 4000 kPa.
    {LoadField::Fak, "--fak", "地基承载力特征值", "characteristic bearing capacity", "f_ak", "kPa",
     "", 5000},
    // The largest η of GB 50007-2011, Table 5.2.4 (sands and gravels).
    {LoadField::EtaB, "--eta-b", "宽度修正系数", "width correction factor, over the soil's", "η_b",
     "", "", 3},
    {LoadField::EtaD, "--eta-d", "深度修正系数", "depth correction factor, over the soil's", "η_d",
     "", "", 4.4},
    {LoadField::Gamma, "--gamma", "基底以下土的重度", "unit weight of the soil below the base", "γ",
     "kN/m³", "", 30},
    {LoadField::GammaM, "--gamma-m", "基底以上土的加权平均重度",
     "mean unit weight of the soil above", "γ_m", "kN/m³", "", 30},
    {LoadField::Depth, "--depth", "基础埋置深度", "depth of the base", "d", "m", "", 30},
    // 20 kN/m³ for concrete and backfill together; 10 below the water table.
    {LoadField::GammaG, "--gamma-g", "基础及其上土的平均重度",
     "unit weight of footing and backfill", "γ_G", "kN/m³", "20", 30},
    {LoadField::Gamma0, "--gamma0", "结构重要性系数", "importance factor: 1.1, 1.0 or 0.9", "γ_0",
     "", "1.0", 1.1},
}};

constexpr const LoadFieldInfo& LoadFieldInfoOf(LoadField field) {
    return kLoadFields[static_cast<std::size_t>(field)];
}

static_assert([] {
    for (std::size_t i = 0; i < kLoadFields.size(); ++i)
        if (static_cast<std::size_t>(kLoadFields[i].field) != i) return false;
    return true;
}());

// The numbers, in the units of kLoadFields.
struct LoadInputs {
    double gk = 0;        // F_Gk, permanent load per metre at the footing's top, kN/m
    double qk = 0;        // F_Qk, variable load, kN/m
    double fak = 0;       // f_ak, characteristic bearing capacity, kPa
    double etaB = 0;      // η_b
    double etaD = 0;      // η_d
    double gamma = 0;     // γ below the base (effective below water), kN/m³
    double gammaM = 0;    // γ_m above the base, weighted (effective below water), kN/m³
    double depth = 0;     // d, m
    double gammaG = 20;   // γ_G, footing and backfill, kN/m³
    double gamma0 = 1.0;  // γ_0: 1.1, 1.0 or 0.9 for safety class 1, 2 or 3
    // The soil row η_b and η_d came from; none when both were typed.
    std::optional<SoilRow> soil;
};

constexpr double LoadInputs::*LoadFieldValue(LoadField field) {
    switch (field) {
        case LoadField::Gk: return &LoadInputs::gk;
        case LoadField::Qk: return &LoadInputs::qk;
        case LoadField::Fak: return &LoadInputs::fak;
        case LoadField::EtaB: return &LoadInputs::etaB;
        case LoadField::EtaD: return &LoadInputs::etaD;
        case LoadField::Gamma: return &LoadInputs::gamma;
        case LoadField::GammaM: return &LoadInputs::gammaM;
        case LoadField::Depth: return &LoadInputs::depth;
        case LoadField::GammaG: return &LoadInputs::gammaG;
        case LoadField::Gamma0: return &LoadInputs::gamma0;
    }
    return &LoadInputs::gk;  // unreachable: every field is named above
}

// The soil's η_b and η_d in `inputs`, and the soil named.
void TakeSoilRow(LoadInputs& inputs, SoilRow row);

// What a field's value must be besides finite and at most its `most`: the
// permanent load and the η at least 0; the variable load at least 0 with
// the loads not both 0; γ_0 one of the three classes' 1.1, 1.0 and 0.9;
// every other above 0.
enum class LoadRule { AtLeastZero, LoadsNotBothZero, SafetyClass, AboveZero };
constexpr LoadRule RuleOf(LoadField field) {
    switch (field) {
        case LoadField::Gk:
        case LoadField::EtaB:
        case LoadField::EtaD: return LoadRule::AtLeastZero;
        case LoadField::Qk: return LoadRule::LoadsNotBothZero;
        case LoadField::Gamma0: return LoadRule::SafetyClass;
        default: return LoadRule::AboveZero;
    }
}

// The first field whose value breaks its rule (RuleOf), lies above its
// most, or is not finite. Nothing when all are fine.
std::optional<LoadField> InvalidLoadField(const LoadInputs& inputs);

// Whether the field's value is refused for lying above its most, which the
// messages then name with the whole range.
bool AboveMost(const LoadInputs& inputs, LoadField field);

}  // namespace tavrel
