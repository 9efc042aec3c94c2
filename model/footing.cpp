#include "footing.h"

#include "failure.h"
#include "number_rules.h"

namespace tavrel {

std::optional<SectionShape> SectionShapeFromKey(std::string_view key) {
    for (const SectionShapeInfo& info : kSectionShapes)
        if (info.key == key) return info.shape;
    return std::nullopt;
}

double NumberOfText(std::string_view text) {
    try {
        return ParseNumberText(text);
    } catch (const CalculationFailure&) {
        return 0;  // as the run reads it
    }
}

Footing FootingFromTexts(const std::array<std::string, 9>& texts) {
    Footing footing;
    TakeTexts(footing, texts);
    return footing;
}

void TakeTexts(Footing& footing, const std::array<std::string, 9>& texts) {
    if (texts[IndexOf(InputBox::Pressure)] != footing.Text(InputBox::Pressure))
        footing.loads.reset();
    footing.legacyTexts = texts;
    footing.wall.thickness = NumberOfText(footing.Text(InputBox::Wall));
    footing.netPressure = NumberOfText(footing.Text(InputBox::Pressure));
}

void TakeLoads(Footing& footing, const LoadInputs& inputs) {
    FootingLoads loads;
    loads.permanent = inputs.gk;
    loads.variable = inputs.qk;
    loads.importanceFactor = inputs.gamma0;
    // A load or a factor the width from loads does not read stays as it was.
    if (footing.loads) {
        loads.permanentMoment = footing.loads->permanentMoment;
        loads.variableMoment = footing.loads->variableMoment;
        loads.quasiPermanent = footing.loads->quasiPermanent;
    }
    footing.loads = loads;
    FootingGround ground = footing.ground.value_or(FootingGround{});
    ground.fak = inputs.fak;
    ground.soil = inputs.soil;
    ground.etaB = inputs.etaB;
    ground.etaD = inputs.etaD;
    ground.gamma = inputs.gamma;
    ground.gammaM = inputs.gammaM;
    ground.depth = inputs.depth;
    ground.backfillWeight = inputs.gammaG;
    footing.ground = std::move(ground);
}

std::optional<LoadInputs> LoadInputsOf(const Footing& footing) {
    if (!footing.loads || !footing.ground) return std::nullopt;
    const FootingGround& ground = *footing.ground;
    LoadInputs inputs;
    inputs.gk = footing.loads->permanent;
    inputs.qk = footing.loads->variable;
    inputs.fak = ground.fak;
    inputs.etaB = ground.etaB;
    inputs.etaD = ground.etaD;
    inputs.gamma = ground.gamma;
    inputs.gammaM = ground.gammaM;
    inputs.depth = ground.depth;
    inputs.gammaG = ground.backfillWeight;
    inputs.gamma0 = footing.loads->importanceFactor;
    inputs.soil = ground.soil;
    return inputs;
}

CurrentDesignSettings CurrentDesignSettingsOf(const Footing& footing) {
    CurrentDesignSettings settings;
    settings.concrete = footing.materials.concrete;
    settings.steel = footing.materials.steel;
    settings.wall = footing.wall.material;
    settings.clearCover = footing.materials.clearCover;
    settings.blindingLayer = footing.materials.blinding;
    return settings;
}

}  // namespace tavrel
