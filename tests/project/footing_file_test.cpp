#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "loads_example.h"
#include "project.h"
#include "project_test_files.h"

namespace tavrel::project {
namespace {

using tavrel::testing::kThreeMarks;

// kThreeMarks saved by this program: version 2, a footing per mark.
std::string SavedThreeMarks() { return ProjectText(ProjectFromText(kThreeMarks)); }

// `text` with its first `from` replaced by `to`; the test fails when there
// is none.
std::string Changed(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A mark whose width came from the loads, on a layered ground, with every
// choice away from its default.
Project ProjectWithLoads() {
    Project project = ProjectFromText(kThreeMarks);
    Footing& footing = project.marks[0].footing;
    TakeLoads(footing, tavrel::testing::LoadsOnSoil(150, 30, 150, SoilRow::Clay, 18, 18, 1.2));
    footing.loads->permanentMoment = -12.5;
    footing.loads->variableMoment = 4;
    footing.loads->quasiPermanent = 0.5;
    footing.wall.material = WallMaterial::Concrete;
    footing.wall.offset = 60;
    footing.ground->layers = {{"粉质黏土", 2.5, 18.5, 19.5, 150, 6.2},
                              {"中砂", 4, 19, 20, 220, 15}};
    footing.ground->waterTable = 3.2;
    footing.materials = {ConcreteGrade::C30, SteelGrade::HRB500, 45, false, 0};
    footing.shape = SectionShape::Stepped;
    footing.currentDesignInSheet = true;
    // η typed rather than a soil's.
    Footing& second = project.marks[1].footing;
    LoadInputs typed = tavrel::testing::LoadsOnSoil(80, 0, 120, SoilRow::Muck, 17, 16, 0.8);
    typed.soil.reset();
    typed.etaB = 0.15;
    typed.etaD = 1.1;
    typed.gamma0 = 1.1;
    TakeLoads(second, typed);
    return project;
}

TEST(FootingFile, AVersion1FileIsSavedAsVersion2WithAFootingMadeOfItsTexts) {
    const Project read = ProjectFromText(kThreeMarks);
    const Footing& j3 = read.marks[2].footing;
    EXPECT_EQ(j3.wall.thickness, 370);
    EXPECT_EQ(j3.netPressure, 150);
    EXPECT_EQ(j3.legacyTexts[IndexOf(InputBox::Cover)], "50");
    EXPECT_FALSE(j3.loads);
    EXPECT_FALSE(j3.ground);
    // The project's one switch was the marks' blinding.
    EXPECT_TRUE(j3.materials.blinding);
    EXPECT_FALSE(ProjectFromText(Changed(kThreeMarks, R"("revision")",
                                         R"("checks": {"blinding": false}, "revision")"))
                     .marks[0]
                     .footing.materials.blinding);

    const std::string saved = ProjectText(read);
    EXPECT_NE(saved.find(R"("version": 2,)"), std::string::npos);
    EXPECT_NE(saved.find(R"("thickness_mm": 370,)"), std::string::npos);
    const Project reread = ProjectFromText(saved);
    EXPECT_EQ(reread, read);
    EXPECT_EQ(ProjectText(reread), saved);
}

TEST(FootingFile, AFootingWithLoadsAndLayersRoundTripsWithItsUnknownKeys) {
    const Project project = ProjectWithLoads();
    std::string text = ProjectText(project);
    EXPECT_NE(text.find(R"("soil": "clay",)"), std::string::npos);
    EXPECT_NE(text.find(R"("eta_b": 0.15,)"), std::string::npos);
    EXPECT_EQ(ProjectFromText(text), project);
    // Moments left out are none.
    const std::string noMoment = Changed(text, R"("permanent_moment_knm_per_m": -12.5,)", "");
    EXPECT_EQ(ProjectFromText(noMoment).marks[0].footing.loads->permanentMoment, 0);

    // A later version's keys at every level of the footing survive a save.
    text = Changed(text, R"("offset_mm": 60)", R"("offset_mm": 60, "pier": "P1")");
    text = Changed(text, R"("gamma_0": 1)", R"("gamma_0": 1, "wind": 3)");
    text = Changed(text, R"("es_mpa": 15)", R"("es_mpa": 15, "c_kpa": 0)");
    text = Changed(text, R"("water_table_m": 3.2)", R"("water_table_m": 3.2, "bore": 7)");
    text = Changed(text, R"("blinding_mm": 0)", R"("blinding_mm": 0, "exposure": "2a")");
    text = Changed(text, R"("current_design_in_sheet": true)",
                   R"("current_design_in_sheet": true, "haunch": 50)");
    const Project extended = ProjectFromText(text);
    const std::string saved = ProjectText(extended);
    for (const char* kept : {R"("pier": "P1")", R"("wind": 3)", R"("c_kpa": 0)", R"("bore": 7)",
                             R"("exposure": "2a")", R"("haunch": 50)"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    EXPECT_EQ(ProjectFromText(saved), extended);

    // Loads dropped since: their unknown keys go with them, and the file
    // stays readable.
    Project dropped = extended;
    dropped.marks[0].footing.loads.reset();
    const std::string withoutLoads = ProjectText(dropped);
    EXPECT_EQ(withoutLoads.find(R"("wind")"), std::string::npos);
    EXPECT_FALSE(ProjectFromText(withoutLoads).marks[0].footing.loads);
    EXPECT_EQ(ProjectText(ProjectFromText(withoutLoads)), withoutLoads);
}

// A version 2 footing that no engineer could have typed, or that says two
// things at once, is refused with its key path and what is wrong.
TEST(FootingFile, MalformedFootingsAreRefusedSayingWhereAndWhat) {
    const std::string plain = SavedThreeMarks();
    const std::string withLoads = ProjectText(ProjectWithLoads());
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"no footing", Changed(plain, R"("footing": {)", R"("old_footing": {)"),
         "marks[0].footing: missing"},
        {"footing not an object", Changed(plain, R"("footing": {)", R"("footing": [], "old": {)"),
         "marks[0].footing: expected an object, found a list"},
        {"wall thickness not the wall's text",
         Changed(plain, R"("thickness_mm": 240)", R"("thickness_mm": 250)"),
         R"(marks[0].footing.wall.thickness_mm: 250 is not the wall input's "240" (240))"},
        {"net pressure not the pressure's text",
         Changed(plain, R"("net_pressure_kpa": 100)", R"("net_pressure_kpa": 1e2)"),
         ""},  // the same number written otherwise is the same number
        {"net pressure not the pressure's text, really",
         Changed(plain, R"("net_pressure_kpa": 100)", R"("net_pressure_kpa": 100.5)"),
         R"(marks[0].footing.net_pressure_kpa: 100.5 is not the pressure input's "100" (100))"},
        {"unknown wall material",
         Changed(plain, R"("material": "brick")", R"("material": "stone")"),
         R"(marks[0].footing.wall.material: "stone" is none of brick, concrete)"},
        {"offset beyond half the widest footing",
         Changed(plain, R"("offset_mm": 0)", R"("offset_mm": -4300)"),
         "marks[0].footing.wall.offset_mm: -4300 is below -4250 mm"},
        {"unknown concrete", Changed(plain, R"("concrete": "C25")", R"("concrete": "C15")"),
         R"(marks[0].footing.materials.concrete: "C15" is none of C20, C25, C30, C35, C40, )"
         "C45, C50"},
        {"clear cover too large",
         Changed(plain, R"("clear_cover_mm": 0)", R"("clear_cover_mm": 151)"),
         "marks[0].footing.materials.clear_cover_mm: 151 is above 150 mm"},
        {"blinding not a switch", Changed(plain, R"("blinding": true,)", R"("blinding": 1,)"),
         "marks[0].footing.materials.blinding: expected true or false, found a number"},
        {"unknown shape", Changed(plain, R"("shape": "flat")", R"("shape": "round")"),
         R"(marks[0].footing.shape: "round" is none of flat, sloped, stepped, plain)"},
        {"loads without ground", Changed(withLoads, R"("ground": {)", R"("soil_report": {)"),
         "marks[0].footing.ground: missing, which the loads need"},
        {"load above the largest",
         Changed(withLoads, R"("permanent_kn_per_m": 150)", R"("permanent_kn_per_m": 10001)"),
         "marks[0].footing.loads.permanent_kn_per_m: 10001 is above 10000 kN/m"},
        {"negative variable load",
         Changed(withLoads, R"("variable_kn_per_m": 30)", R"("variable_kn_per_m": -1)"),
         "marks[0].footing.loads.variable_kn_per_m: -1 is below 0 kN/m"},
        {"no load at all",
         Changed(Changed(withLoads, R"("permanent_kn_per_m": 150)", R"("permanent_kn_per_m": 0)"),
                 R"("variable_kn_per_m": 30)", R"("variable_kn_per_m": 0)"),
         "marks[0].footing.loads.variable_kn_per_m: the permanent and the variable load are "
         "both 0"},
        {"importance factor of no safety class",
         Changed(withLoads, R"("gamma_0": 1)", R"("gamma_0": 1.05)"),
         "marks[0].footing.loads.gamma_0: 1.05 is none of 0.9, 1.0 and 1.1"},
        {"quasi-permanent factor above 1", Changed(withLoads, R"("psi_q": 0.5)", R"("psi_q": 1.5)"),
         "marks[0].footing.loads.psi_q: 1.5 is above 1"},
        {"moment as a text",
         Changed(withLoads, R"("variable_moment_knm_per_m": 4)",
                 R"("variable_moment_knm_per_m": "4")"),
         "marks[0].footing.loads.variable_moment_knm_per_m: expected a number, found a text"},
        {"bearing capacity of 0", Changed(withLoads, R"("fak_kpa": 150,)", R"("fak_kpa": 0,)"),
         "marks[0].footing.ground.fak_kpa: 0 is not above 0 kPa"},
        {"unknown soil", Changed(withLoads, R"("soil": "clay")", R"("soil": "peat")"),
         R"(marks[0].footing.ground.soil: "peat" is none of muck, fill, red-clay-wet, red-clay, )"
         "compacted-silt, compacted-gravel, clayey-silt, silt, clay, fine-sand, coarse-sand"},
        {"η beside the soil's",
         Changed(withLoads, R"("soil": "clay",)", R"("soil": "clay", "eta_b": 0.3,)"),
         "marks[0].footing.ground.eta_b: given beside the soil, whose it is"},
        {"η above the largest", Changed(withLoads, R"("eta_d": 1.1)", R"("eta_d": 4.5)"),
         "marks[1].footing.ground.eta_d: 4.5 is above 4.4"},
        {"depth of 0", Changed(withLoads, R"("depth_m": 1.2)", R"("depth_m": 0)"),
         "marks[0].footing.ground.depth_m: 0 is not above 0 m"},
        {"layers not a list", Changed(withLoads, R"("layers": [)", R"("layers": 1, "old": [)"),
         "marks[0].footing.ground.layers: expected a list, found a number"},
        {"layer without thickness", Changed(withLoads, R"("thickness_m": 4,)", R"("depth_m": 4,)"),
         "marks[0].footing.ground.layers[1].thickness_m: missing"},
        {"layer named with a control character",
         Changed(withLoads, R"("name": "中砂")", R"("name": "中\u001b砂")"),
         "marks[0].footing.ground.layers[1].name: holds the control character U+001B"},
        {"water table below 0",
         Changed(withLoads, R"("water_table_m": 3.2)", R"("water_table_m": -1)"),
         "marks[0].footing.ground.water_table_m: -1 is below 0 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ProjectFromText(c.text);
            EXPECT_EQ("", c.message) << "taken";
        } catch (const ProjectError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// The nine texts stay the design's one input; the footing's numbers follow
// them, and loads stay only as long as the pressure they gave.
TEST(Footing, NewTextsKeepTheLoadsOnlyWhileThePressureIsTheirs) {
    std::array<std::string, 9> texts = ProjectFromText(kThreeMarks).marks[0].footing.legacyTexts;
    texts[IndexOf(InputBox::Pressure)] = "184.7";
    Footing footing = FootingFromTexts(texts);
    TakeLoads(footing, tavrel::testing::LoadsOnSoil(150, 30, 150, SoilRow::Clay, 18, 18, 1.2));
    const std::optional<LoadInputs> inputs = LoadInputsOf(footing);
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->etaD, 1.6);
    EXPECT_EQ(inputs->soil, SoilRow::Clay);

    texts[IndexOf(InputBox::Wall)] = "370mm";
    TakeTexts(footing, texts);
    EXPECT_EQ(footing.wall.thickness, 370);
    EXPECT_TRUE(footing.loads);
    texts[IndexOf(InputBox::Pressure)] = "1e999";  // too large for the run, which reads 0
    TakeTexts(footing, texts);
    EXPECT_EQ(footing.netPressure, 0);
    EXPECT_FALSE(footing.loads);
    EXPECT_FALSE(LoadInputsOf(footing));
    EXPECT_TRUE(footing.ground) << "the soil is still the soil";
}

}  // namespace
}  // namespace tavrel::project
