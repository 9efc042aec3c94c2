// tavrel-report --width-from-loads as a process: the steps it writes, the
// run on the net pressure it gives, and the usage it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "loads_example.h"
#include "run_process.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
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

}  // namespace
