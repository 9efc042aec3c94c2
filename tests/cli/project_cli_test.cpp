// tavrel-report over a project file: the schedule, a mark's inputs for any
// output, and a damaged file refused with its status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "project_test_files.h"
#include "run_process.h"
#include "temp_folder.h"

namespace {

using tavrel::testing::Outcome;
using tavrel::testing::ReadBytes;

class ProjectCliTest : public tavrel::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::ofstream(Project(), std::ios::binary) << tavrel::testing::kThreeMarks;
    }
    std::string Project() const { return (Folder() / "building.json").string(); }
    Outcome Run(const std::vector<std::string>& args) {
        return tavrel::testing::RunProcess(TAVREL_REPORT_EXE, args, Folder());
    }
};

TEST_F(ProjectCliTest, TheScheduleWithItsTotalLine) {
    const Outcome outcome = Run({"--project", Project(), "--schedule"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // J-1 and J-2 are worked by hand in the schedule's tests; J-3 (900 mm,
    // cover 50, grade I, the design's second layout: A6@300, the stand-in
    // for spacings above 300 mm): clear cover 50 − 3 = 47, bars 900 − 94 =
    // 806 mm; 1000/300 × 0.806 × 0.00617 × 36 = 0.597 kg/m; distribution
    // floor(806/300) + 1 = 3 bars × 0.395 = 1.185 kg/m; 1.782 kg/m × 8.25 m
    // = 14.70 kg; 0.9 × 0.3 = 0.270 m³/m × 8.25 = 2.2275 m³ → 2.23;
    // blinding (0.9 + 0.2) × 0.1 = 0.110 m³/m. Totals: 36.5 + 12 + 8.25 =
    // 56.75 m, 233.7 + 246.4 + 14.7 = 494.8 kg, 14.24 + 10.92 + 2.23 = 27.39 m³.
    EXPECT_EQ(outcome.out,
              "基础编号\tb (mm)\th (mm)\th0 (mm)\t受力钢筋\t分布钢筋\t受力筋长 (mm)\t钢筋 "
              "(kg/m)\t混凝土 (m³/m)\t垫层 (m³/m)\t长度 (m)\t钢筋 (kg)\t混凝土 (m³)\n"
              "J-1\t1300\t300\t255\tB10@170\tB8@300\t1220\t6.40\t0.390\t0.150\t36.5\t233.7\t14.24\n"
              "J-2\t2600\t350\t300\tB12@130\tB8@260\t2426\t20.53\t0.910\t0.280\t12\t246.4\t10.92\n"
              "J-3\t900\t300\t250\tA6@300\tA8@300\t806\t1.78\t0.270\t0.110\t8.25\t14.7\t2.23\n"
              "合计\t\t\t\t\t\t\t\t\t\t56.75\t494.8\t27.39\n");
}

// A mark's texts stand for the input options in every output.
TEST_F(ProjectCliTest, AMarkWorksLikeItsInputOptions) {
    const std::vector<std::string> j3 = {"--pressure", "150", "--wall", "370", "--cover", "50"};
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{}, {"--list"}, {"--checks"}, {"--sheet", "900"}}) {
        std::vector<std::string> fromProject = {"--project", Project(), "--mark", "J-3"};
        fromProject.insert(fromProject.end(), output.begin(), output.end());
        std::vector<std::string> fromOptions = j3;
        fromOptions.insert(fromOptions.end(), output.begin(), output.end());
        const Outcome project = Run(fromProject);
        const Outcome options = Run(fromOptions);
        EXPECT_EQ(project.status, 0) << project.err;
        EXPECT_EQ(project.out, options.out) << (output.empty() ? "report" : output[0]);
    }
}

TEST_F(ProjectCliTest, RefusalsAndTheirStatus) {
    const std::string damaged = (Folder() / "damaged.json").string();
    const std::string text = tavrel::testing::kThreeMarks.substr(0, 200);
    std::ofstream(damaged, std::ios::binary) << text;
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;  // its first line
    } cases[] = {
        {"damaged file",
         {"--project", damaged, "--schedule"},
         1,
         "tavrel-report: " + damaged +
             ": line 5, column 62: syntax error while parsing object key - invalid string: "
             "missing closing quote"},
        {"missing file",
         {"--project", (Folder() / "none.json").string(), "--schedule"},
         1,
         "tavrel-report: " + (Folder() / "none.json").string() +
             ": cannot open: No such file or directory"},
        {"no such mark",
         {"--project", Project(), "--mark", "J-9"},
         1,
         "tavrel-report: no mark 'J-9' in " + Project() + "; it has J-1, J-2, J-3"},
        {"neither schedule nor mark",
         {"--project", Project()},
         2,
         "tavrel-report: --project FILE needs one of '--schedule' and '--mark NAME'"},
        {"an input option as well",
         {"--project", Project(), "--mark", "J-1", "--wall", "370"},
         2,
         "tavrel-report: --project FILE gives the inputs; leave out '--wall'"},
        {"schedule without project",
         {"--schedule"},
         2,
         "tavrel-report: --schedule needs --project FILE"},
        // Said as the schedule, which is not the report.
        {"schedule into a missing folder",
         {"--project", Project(), "--schedule", "-o", (Folder() / "none" / "s.txt").string()},
         1,
         "tavrel-report: cannot write the schedule to " + (Folder() / "none" / "s.txt").string() +
             ": No such file or directory"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.err) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
    }
    EXPECT_EQ(ReadBytes(damaged), text);
}

}  // namespace
