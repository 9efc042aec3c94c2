// tavrel-report --width-from-loads as a process: the steps it writes, the
// run on the net pressure it gives, and the usage it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "loads_example.h"
#include "number_rules.h"
#include "odd_numbers.h"
#include "run_process.h"
#include "temp_folder.h"
#include "typed_number_cases.h"

namespace {

namespace fs = std::filesystem;
using tavrel::NumberRefusal;
using tavrel::testing::Outcome;

class LoadsCliTest : public tavrel::testing::TempFolderTest {
protected:
    Outcome Run(const std::vector<std::string>& args) {
        return tavrel::testing::RunProcess(TAVREL_REPORT_EXE, args, Folder());
    }
};

using tavrel::testing::MuckLoads;
using tavrel::testing::WorkedExampleLoads;

TEST_F(LoadsCliTest, WritesTheStepsEndingInTheWidthAndNetPressure) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* last;
    } cases[] = {
        // f_a = 170.16; 1.3 m gives p_k = 162.46; p_j = 240 / 1.3 = 184.6.
        {"worked example", WorkedExampleLoads(), "b = 1300 mm，p_j = 184.6 kN/m²"},
        // η_d = 0: f_a = 150; 1.4 m gives (180 + 33.6) / 1.4 = 152.57 > 150, 1.5 m gives
        // 216 / 1.5 = 144; p_j = 240 / 1.5 = 160.
        {"η_d typed over the soil's", WorkedExampleLoads({"--eta-d", "0"}),
         "b = 1500 mm，p_j = 160 kN/m²"},
        // Below water: silt, γ' = 9, γ_m = 13, γ_G = 10, d = 1.5: f_a = 140 + 2.0 × 13 × 1.0 =
        // 166; p_k = 250 / 1.7 + 15 = 162.06; p_j = (260 + 75) / 1.7 = 197.06.
        {"below water",
         {"--width-from-loads", "--gk=200", "--qk=50", "--fak=140", "--soil=silt", "--gamma=9",
          "--gamma-m=13", "--depth=1.5", "--gamma-g=10"},
         "b = 1700 mm，p_j = 197.1 kN/m²"},
        // The table's last width comes from --width3: muck needs b ≥ 5.84 m (f_a = 88.5,
        // p_k = 400 / b + 20), so 5900 mm; p_j = (390 + 150) / 5.9 = 91.53.
        {"a wider table", MuckLoads({"--width3", "6000"}), "b = 5900 mm，p_j = 91.5 kN/m²"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
        EXPECT_TRUE(outcome.out.starts_with("由荷载确定条基宽度\n\n一、地基承载力与基础宽度\n"))
            << c.name;
        EXPECT_TRUE(outcome.out.ends_with(std::string("\n\n") + c.last + "\n")) << c.name << "\n"
                                                                                << outcome.out;
    }
}

// With --list or --sheet the run goes on the net pressure the box takes (184.7 for the
// worked example): the same bytes as typing it, except that the sheet of b = 1300 begins
// with the loads' steps.
TEST_F(LoadsCliTest, RunsOnTheNetPressureItGives) {
    const Outcome list = Run(WorkedExampleLoads({"--list"}));
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, Run({"--pressure", "184.7", "--list"}).out);

    const Outcome other = Run(WorkedExampleLoads({"--sheet", "1200"}));
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.out, Run({"--pressure", "184.7", "--sheet", "1200"}).out);

    const Outcome own = Run(WorkedExampleLoads({"--sheet", "1300"}));
    EXPECT_EQ(own.status, 0);
    EXPECT_TRUE(
        own.out.starts_with("计算过程：条基宽度 b = 1300 mm\n\n一、地基承载力与基础宽度\n"));
    EXPECT_NE(own.out.find("\n  基底净反力 q 取 184.7 kN/m²（p_j 向上取到 0.1）\n\n二、"),
              std::string::npos);

    const fs::path file = Folder() / "loads.txt";
    EXPECT_EQ(Run(WorkedExampleLoads({"-o", file.string()})).status, 0);
    EXPECT_EQ(tavrel::testing::ReadBytes(file), Run(WorkedExampleLoads()).out);
}

// Muck under 400 kN/m needs 5.84 m; the table ends at 4 m: the steps say so and the
// status is the run's failure.
TEST_F(LoadsCliTest, NoWidthFailsAfterWritingTheSteps) {
    const Outcome outcome = Run(MuckLoads({"--list"}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.ends_with("\n\nb > 4000 mm：宽度表内没有满足 p_k ≤ f_a 的宽度\n"))
        << outcome.out;
    EXPECT_EQ(outcome.err, "tavrel-report: no footing width up to 4000 mm carries the loads\n");
}

TEST_F(LoadsCliTest, SoilHelpListsEverySoilWithItsCoefficients) {
    const Outcome outcome = Run({"--soil", "help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    for (const char* line : {"clay              η_b 0.3, η_d 1.6  e 及 I_L 均小于 0.85 的黏性土\n",
                             "coarse-sand       η_b 3, η_d 4.4  中砂、粗砂、砾砂和碎石土\n",
                             "muck              η_b 0, η_d 1  淤泥和淤泥质土\n"})
        EXPECT_NE(outcome.out.find(line), std::string::npos) << line;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 11);
}

// Each tool refuses a number beyond its option's range, naming the option and
// the range; before the bounds --clear-cover 1e308 gave "inf" and --depth 1e308
// a footing of 600 mm.
TEST_F(LoadsCliTest, RefusesValuesBeyondTheirRangeNamingOptionAndRange) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"a load beyond any wall", WorkedExampleLoads({"--gk", "1e300"}),
         "option '--gk' must be 0 to 10000 kN/m, not 1E+300"},
        {"a negative load", WorkedExampleLoads({"--gk", "-1"}),
         "option '--gk' must be 0 to 10000 kN/m, not -1"},
        {"a variable load beyond any wall", WorkedExampleLoads({"--qk", "10000.5"}),
         "option '--qk' must be 0 to 10000 kN/m, and --gk + --qk above 0, not 10000.5"},
        {"a bearing capacity beyond rock", WorkedExampleLoads({"--fak", "1e308"}),
         "option '--fak' must be above 0 and at most 5000 kPa, not 1E+308"},
        {"η_b beyond the table", WorkedExampleLoads({"--eta-b", "3.5"}),
         "option '--eta-b' must be 0 to 3, not 3.5"},
        {"η_d beyond the table", WorkedExampleLoads({"--eta-d", "1e62"}),
         "option '--eta-d' must be 0 to 4.4, not 1E+62"},
        {"a unit weight beyond rock", WorkedExampleLoads({"--gamma", "31"}),
         "option '--gamma' must be above 0 and at most 30 kN/m³, not 31"},
        {"a mean unit weight beyond rock", WorkedExampleLoads({"--gamma-m", "1e300"}),
         "option '--gamma-m' must be above 0 and at most 30 kN/m³, not 1E+300"},
        {"a depth beyond any footing", WorkedExampleLoads({"--depth", "1e308"}),
         "option '--depth' must be above 0 and at most 30 m, not 1E+308"},
        {"no depth", WorkedExampleLoads({"--depth", "0"}),
         "option '--depth' must be above 0 and at most 30 m, not 0"},
        {"a footing weight beyond concrete", WorkedExampleLoads({"--gamma-g", "40"}),
         "option '--gamma-g' must be above 0 and at most 30 kN/m³, not 40"},
        {"a cover beyond any footing",
         {"--current-design", "--clear-cover", "1e308"},
         "option '--clear-cover' takes 40 to 150 mm with a blinding layer, not 1E+308"},
        {"a cover beyond any footing without blinding",
         {"--current-design", "--clear-cover", "150.5", "--no-blinding"},
         "option '--clear-cover' takes 70 to 150 mm without a blinding layer, not 150.5"},
    };
    for (const char* tool : {TAVREL_REPORT_EXE, TAVREL_PDF_EXE}) {
        const bool pdf = std::string(tool) == TAVREL_PDF_EXE;
        const std::string name = pdf ? "tavrel-pdf" : "tavrel-report";
        for (const auto& c : cases) {
            std::vector<std::string> args = c.args;
            if (pdf) args.insert(args.end(), {"--pdf", (Folder() / "x.pdf").string()});
            const Outcome outcome = tavrel::testing::RunProcess(tool, args, Folder());
            EXPECT_EQ(outcome.status, 2) << name << ": " << c.name;
            EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), name + ": " + c.message)
                << c.name;
            EXPECT_EQ(outcome.out, "") << name << ": " << c.name;
        }
        EXPECT_FALSE(fs::exists(Folder() / "x.pdf")) << name;
    }
}

// A load's text is read by the same reader as the window's field (the shared table): taken,
// the run is the one on the number written plainly; refused, both tools say why alike.
TEST_F(LoadsCliTest, ReadsALoadsTextAsTheWindowDoes) {
    const auto reason = [](NumberRefusal refusal, const std::string& text) -> std::string {
        switch (refusal) {
            case NumberRefusal::Empty: return "option '--gk' needs a number";
            case NumberRefusal::NotANumber:
                return "option '--gk' needs a number, not '" + text + "'";
            case NumberRefusal::Comma:
                return "option '--gk' takes a point for decimals and no thousands separator, not '" +
                       text + "'";
            case NumberRefusal::FullWidth:
                return "option '--gk' needs half-width characters (0-9 and '.'), not '" + text +
                       "'";
            case NumberRefusal::TooLarge: return "number too large in '--gk'";
        }
        return "";
    };
    for (const tavrel::testing::TypedNumberCase& c : tavrel::testing::TypedNumberCases()) {
        SCOPED_TRACE(c.name);
        if (c.value) {
            const Outcome typed = Run(WorkedExampleLoads({"--gk", c.text}));
            EXPECT_EQ(typed.status, 0) << typed.err;
            EXPECT_EQ(typed.out,
                      Run(WorkedExampleLoads({"--gk", tavrel::FormatExactNumber(*c.value)})).out);
            continue;
        }
        for (const char* tool : {TAVREL_REPORT_EXE, TAVREL_PDF_EXE}) {
            const bool pdf = std::string(tool) == TAVREL_PDF_EXE;
            std::vector<std::string> args = WorkedExampleLoads({"--gk", c.text});
            if (pdf) args.insert(args.end(), {"--pdf", (Folder() / "x.pdf").string()});
            const Outcome outcome = tavrel::testing::RunProcess(tool, args, Folder());
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                      std::string(pdf ? "tavrel-pdf" : "tavrel-report") + ": " +
                          reason(*c.refusal, c.text));
        }
    }
}

// The legacy boxes keep taking any number the run reads; the sheet then
// writes what it computes as numbers, where it once read past its buffer.
TEST_F(LoadsCliTest, AHugePressureStillRunsAndShowsNumbersOnly) {
    const Outcome outcome = Run({"--pressure", "1e300", "--sheet", "600"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("M = q a1² / 2 = "), std::string::npos);
    EXPECT_LE(tavrel::testing::LongestDigitRun(outcome.out), 20u) << outcome.out;
    EXPECT_TRUE(std::none_of(outcome.out.begin(), outcome.out.end(), [](char c) {
        return c != '\n' && static_cast<unsigned char>(c) < 0x20;
    })) << outcome.out;
}

}  // namespace
