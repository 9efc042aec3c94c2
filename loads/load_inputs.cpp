#include "load_inputs.h"

#include <cmath>

namespace tavrel {

void TakeSoilRow(LoadInputs& inputs, SoilRow row) {
    inputs.etaB = SoilRowInfoOf(row).etaB;
    inputs.etaD = SoilRowInfoOf(row).etaD;
    inputs.soil = row;
}

std::optional<LoadField> InvalidLoadField(const LoadInputs& in) {
    for (const LoadFieldInfo& info : kLoadFields) {
        const double value = in.*LoadFieldValue(info.field);
        bool valid = std::isfinite(value) && value <= info.most;
        switch (RuleOf(info.field)) {
            case LoadRule::AtLeastZero: valid = valid && value >= 0; break;
            // A wall with no load at all has no width to find.
            case LoadRule::LoadsNotBothZero:
                valid = valid && value >= 0 && in.gk + value > 0;
                break;
            case LoadRule::SafetyClass: valid = value == 0.9 || value == 1.0 || value == 1.1; break;
            case LoadRule::AboveZero: valid = valid && value > 0; break;
        }
        if (!valid) return info.field;
    }
    return std::nullopt;
}

bool AboveMost(const LoadInputs& in, LoadField field) {
    return in.*LoadFieldValue(field) > LoadFieldInfoOf(field).most;
}

}  // namespace tavrel
