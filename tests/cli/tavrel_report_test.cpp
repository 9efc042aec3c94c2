// tavrel-report run as a process: its bytes on standard output, its line on
// standard error and its exit status.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loads_example.h"
#include "project_test_files.h"
#include "run_process.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tavrel::testing::ReadBytes;

std::string Golden(const char* name) { return ReadBytes(fs::path(TAVREL_GOLDEN_DIR) / name); }
std::string CliGolden(const char* name) {
    return ReadBytes(fs::path(TAVREL_CLI_GOLDEN_DIR) / name);
}

std::string Cp936ToUtf8(const std::string& bytes) {
    iconv_t conversion = iconv_open("UTF-8", "CP936");
    std::string out(bytes.size() * 2, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPos = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(conversion, &in, &inLeft, &outPos, &outLeft);
    iconv_close(conversion);
    EXPECT_NE(result, static_cast<std::size_t>(-1));
    out.resize(out.size() - outLeft);
    return out;
}

using tavrel::testing::Outcome;

class TavrelReportTest : public tavrel::testing::TempFolderTest {
protected:
    // Runs the tool with `args`; standard output goes to `stdoutPath` when given.
    Outcome Run(const std::vector<std::string>& args, const fs::path& stdoutPath = {}) {
        return tavrel::testing::RunProcess(TAVREL_REPORT_EXE, args, Folder(), stdoutPath);
    }
};

const std::string kPushedPressure = "120.0 (净, kN/m2)";

TEST_F(TavrelReportTest, WritesTheGoldenReportsToStandardOutput) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* golden;
        int status;
        std::string err;
    } cases[] = {
        {"initial texts", {}, "default.txt", 0, ""},
        {"failed run keeps what was written",
         {"--width1", "2050"},
         "failed_width1_2050.txt",
         1,
         "tavrel-report: no design for width 2200 mm (from --width1 '2050', which must be a multiple "
         "of 100 mm, not halfway between two)\n"},
        {"value after an equals sign",
         {"--width1=2050"},
         "failed_width1_2050.txt",
         1,
         "tavrel-report: no design for width 2200 mm (from --width1 '2050', which must be a multiple "
         "of 100 mm, not halfway between two)\n"},
        {"values with blanks and an empty value",
         {"--pressure", kPushedPressure, "--wall", ""},
         "pushed_zones.txt",
         0,
         "warning: --wall holds no number and was read as 0\n"},
        {"the same after equals signs",
         {"--pressure=" + kPushedPressure, "--wall="},
         "pushed_zones.txt",
         0,
         "warning: --wall holds no number and was read as 0\n"},
        // The detailing checks stand beside the design and never change it.
        {"checks switched off, no blinding layer",
         {"--rules", "none", "--no-blinding"},
         "default.txt",
         0,
         ""},
        {"checks on", {"--rules=gb50007-2011"}, "default.txt", 0, ""},
        {"every input given its initial text",
         {"--pressure", "100", "--wall", "240", "--cover", "50", "--width1", "2000", "--height1",
          "300", "--width2", "3000", "--height2", "350", "--width3", "4000", "--height3", "400"},
         "default.txt",
         0,
         ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.out, Golden(c.golden)) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
    }
}

// A box text may begin with a minus sign: here a negative soil pressure,
// whose negative steel area stops the run at the first row.
TEST_F(TavrelReportTest, ValueMayBeginWithMinus) {
    const Outcome outcome = Run({"--pressure", "-100"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out.substr(0, 15), "\xB5\xD8\xBB\xF9\xBE\xBB\xB7\xB4\xC1\xA6=-100");
    // One line naming the first row's width.
    EXPECT_EQ(outcome.err.rfind("tavrel-report: ", 0), 0u);
    EXPECT_NE(outcome.err.find(" 600 mm"), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

TEST_F(TavrelReportTest, WritesToTheFileNamedByDashO) {
    const fs::path file = Folder() / "JCOUT.TXT";
    std::ofstream(file, std::ios::binary) << std::string(10000, 'x');
    const Outcome outcome = Run({"-o", file.string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(ReadBytes(file), Golden("default.txt"));
}

TEST_F(TavrelReportTest, UnwritableOutputFailsWithTheReason) {
    const fs::path missing = Folder() / "missing" / "JCOUT.TXT";
    const Outcome toFile = Run({"-o", missing.string()});
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "tavrel-report: cannot write the report: " + missing.string() +
                              ": No such file or directory\n");
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const Outcome toStdout = Run({}, "/dev/full");
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_EQ(toStdout.err,
              "tavrel-report: cannot write the report: standard output: No space left on device; "
              "standard output got nothing\n");
    const Outcome listToFile = Run({"--list", "-o", "/dev/full"});
    EXPECT_EQ(listToFile.status, 1);
    EXPECT_EQ(listToFile.err,
              "tavrel-report: cannot write the report: /dev/full: No space left on device; the "
              "file is empty\n");
}

// The UTF-8 report is the code page 936 report, converted: same layout.
TEST_F(TavrelReportTest, Utf8ReportMatchesTheCodePage936Report) {
    for (const char* golden : {"default.txt", "pushed_zones.txt"}) {
        const bool pushed = std::string(golden) == "pushed_zones.txt";
        std::vector<std::string> args{"--utf8"};
        if (pushed) args.insert(args.end(), {"--pressure", kPushedPressure, "--wall", ""});
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << golden;
        EXPECT_EQ(outcome.out, Cp936ToUtf8(Golden(golden))) << golden;
    }
    EXPECT_EQ(Run({"--utf8"}).out.rfind("地基净反力=100KN/M*M  墙宽240", 0), 0u);
}

TEST_F(TavrelReportTest, ListWritesTheListColumnsTabSeparated) {
    const std::string header = "L\tI\tII\tHo\tASI\tASI\tASI\tASII\tASII\tASII\n";
    const std::string row600 = "600\t34\t23\t250\t 6-300\t 6-300\t 6-300\t 6-300\t 6-300\t 6-300\n";
    const std::string row2000 =
        "2000\t682\t462\t300\t 8@ 70\t 10@ 110\t 12@ 160\t 6@ 60\t 8@ 100\t 10@ 160\n";

    const Outcome outcome = Run({"--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out.substr(0, header.size() + row600.size()), header + row600);
    EXPECT_NE(outcome.out.find("\n" + row2000), std::string::npos);
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 36);
    EXPECT_EQ(outcome.out.find('\r'), std::string::npos);

    // The rows before the failure stay, as in the window's list.
    const Outcome failed = Run({"--list", "--width1", "2050"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(std::count(failed.out.begin(), failed.out.end(), '\n'), 1 + 16);
    EXPECT_EQ(
        failed.err,
        "tavrel-report: no design for width 2200 mm (from --width1 '2050', which must be a multiple "
        "of 100 mm, not halfway between two)\n");

    const fs::path file = Folder() / "list.tsv";
    EXPECT_EQ(Run({"--list", "-o", file.string()}).status, 0);
    EXPECT_EQ(ReadBytes(file), outcome.out);

    EXPECT_EQ(Run({"--list", "--rules", "none"}).out, outcome.out);
    EXPECT_EQ(Run({"--list", "--no-blinding"}).out, outcome.out);
}

TEST_F(TavrelReportTest, ChecksWritesTheOverviewTabSeparated) {
    const Outcome outcome = Run({"--checks"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, CliGolden("checks_default.tsv"));

    const fs::path file = Folder() / "checks.tsv";
    EXPECT_EQ(Run({"--checks", "--rules", "gb50007-2011", "-o", file.string()}).status, 0);
    EXPECT_EQ(ReadBytes(file), outcome.out);

    // Without a blinding layer the 50 mm cover fails every layout, and no
    // bar has a clear cover of 70: 12@100 (1126 mm^2) would want c = 70 + 6,
    // 10@100 (762) c = 70 + 5.
    const Outcome bare = Run({"--checks", "--no-blinding"});
    EXPECT_EQ(bare.status, 0);
    EXPECT_NE(bare.out.find("\n2500\t350\t525\t0\t无（需 c = 76）\t无（需 c = 75）\t无\n"),
              std::string::npos);
    EXPECT_NE(outcome.out.find("\n2500\t350\t525\t6\tA12@100\tB10@100\tA8@290\n"),
              std::string::npos);

    // The rows before a failure stay checked.
    const Outcome failed = Run({"--checks", "--width1", "2050"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(std::count(failed.out.begin(), failed.out.end(), '\n'), 1 + 16);
    EXPECT_EQ(
        failed.err,
        "tavrel-report: no design for width 2200 mm (from --width1 '2050', which must be a multiple "
        "of 100 mm, not halfway between two)\n");
}

// The design to today's codes, one tab-separated line per row after the
// header; the design's own outputs are not touched.
TEST_F(TavrelReportTest, CurrentDesignWritesTheOverviewTabSeparated) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string line;  // among the output's lines
    } cases[] = {
        // The worked example: M = ½ × 100 × 0.59² = 17.405, V_s = 53, h0 = 255,
        // V_c = 0.7 × 1.27 × 255 = 226.7, A_s = 17.405e6 / 82620 = 210.7 < 450
        // → C10@170 (462), 15 % × 462 = 69.3 → C8@300.
        {"defaults", {}, "1300\t300\t255\t53\t226.7\t17.405\t210.7\t450\tC10@170\t462\tC8@300\t"},
        // C30, HPB300, concrete wall, c = 50: a1 = 530, M = 14.045, h0 = 300 − 50 − 5 =
        // 245, V_c = 0.7 × 1.43 × 245 = 245.2, A_s = 14.045e6 / (0.9 × 270 × 245) = 235.9.
        {"every setting",
         {"--concrete", "C30", "--steel", "HPB300", "--wall-material=concrete", "--clear-cover",
          "50"},
         "1300\t300\t245\t53\t245.2\t14.045\t235.9\t450\tA10@170\t462\tA8@300\t"},
        // q = 300, b = 1900: V_s = 249 > 224.9 at h = 300 with 14 mm bars; 350 passes.
        {"raised height",
         {"--pressure", "300"},
         "1900\t350（原 300）\t303\t249\t269.4\t118.815\t1210.3\t525\tC14@120\t1283\tC8@260\t"
         "条基高度应加大至 350 mm"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--current-design"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
        EXPECT_EQ(outcome.out.rfind(
                      "L\th\th0\tV_s\tV_c\tM\tA_s\tA_s,min\t受力筋\t实配面积\t分布筋\t备注\n", 0),
                  0u)
            << c.name;
        // A header and the 35 rows 600 .. 4000.
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 36) << c.name;
        EXPECT_NE(outcome.out.find("\n" + c.line + "\n"), std::string::npos) << c.name;
    }

    // The sheet gains the section at its end, and only when asked.
    const Outcome plain = Run({"--sheet", "1300"});
    const Outcome withSection = Run({"--sheet", "1300", "--current-design"});
    EXPECT_EQ(withSection.status, 0);
    EXPECT_EQ(withSection.out.substr(0, plain.out.size()), plain.out);
    EXPECT_EQ(withSection.out.substr(plain.out.size())
                  .rfind("\n十、按现行规范设计（GB 50007-2011、GB 50010-2010（2015 年版））\n", 0),
              0u);
    EXPECT_NE(withSection.out.find("C10@170，实配 A_s = 1000 × π × 10²/4 / 170 = 462 mm²/m"),
              std::string::npos);
}

// An existing file is emptied only where the window's report would open,
// after the soil pressure, wall and cover are read; a run that fails before
// that leaves it as it was, one that fails later leaves what it wrote.
TEST_F(TavrelReportTest, ExistingFileIsKeptUntilTheReportOpens) {
    const std::string earlier = "an earlier report\r\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        bool kept;
    } cases[] = {
        {"usage error", {"--bogus"}, 2, true},
        {"soil pressure too large", {"--pressure", "1e400"}, 1, true},
        {"cover too large, the last box read before opening", {"--cover", "1e400"}, 1, true},
        {"failure in a range pass: header lines only", {"--width1", "400"}, 1, false},
        {"failure in the row pass: the rows before it", {"--width1", "2050"}, 1, false},
    };
    const fs::path file = Folder() / "JCOUT.TXT";
    for (const bool list : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (list ? ", --list" : ""));
            std::vector<std::string> args = c.args;
            if (list) args.insert(args.begin(), "--list");
            // What the same run writes to standard output.
            const Outcome reference = Run(args);
            args.insert(args.end(), {"-o", file.string()});
            std::ofstream(file, std::ios::binary) << earlier;

            const Outcome outcome = Run(args);
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(reference.status, c.status);
            EXPECT_EQ(ReadBytes(file), c.kept ? earlier : reference.out);
        }
    }
}

// A box without a number is read as 0 and told in one line per option;
// the exit status stays the run's own.
TEST_F(TavrelReportTest, WarnsOfOptionsWithoutANumber) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {"number with a unit", {"--pressure", "100kN"}, 0, ""},
        {"full-width digits",
         {"--height1", "３００"},
         0,
         "warning: --height1 holds full-width digits and was read as 0; use half-width digits "
         "(0-9)\n"},
        {"two options, in the order of the help",
         {"--cover", "-", "--pressure", "abc"},
         0,
         "warning: --pressure holds no number and was read as 0\n"
         "warning: --cover holds no number and was read as 0\n"},
        {"the run then fails",
         {"--width1="},
         1,
         "warning: --width1 holds no number and was read as 0\n"
         "tavrel-report: width 0 mm is outside the table (450 to 8550 mm) (from --width1 '', "
         "which must be at least 450 mm)\n"},
    };
    for (const auto& c : cases) {
        for (const bool list : {false, true}) {
            std::vector<std::string> args = c.args;
            if (list) args.push_back("--list");
            const Outcome outcome = Run(args);
            EXPECT_EQ(outcome.status, c.status) << c.name;
            EXPECT_EQ(outcome.err, c.err) << c.name;
        }
    }
}

TEST_F(TavrelReportTest, SheetWritesTheRowsCalculationSheet) {
    const std::string golden =
        ReadBytes(fs::path(TAVREL_SHEET_GOLDEN_DIR) / "sheet_width1_2030_2100.txt");
    const Outcome outcome = Run({"--width1", "2030", "--sheet", "2100", "--rules", "none"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, golden);

    const fs::path file = Folder() / "sheet.txt";
    EXPECT_EQ(Run({"--sheet", "2100", "-o", file.string(), "--width1=2030", "--rules=none"}).status,
              0);
    EXPECT_EQ(ReadBytes(file), golden);

    // Under the rules the same sheet goes on with its detailing checks.
    const Outcome checked = Run({"--width1", "2030", "--sheet", "2100"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out.substr(0, golden.size()), golden);
    EXPECT_EQ(
        checked.out.substr(golden.size()).rfind("\n九、构造检查 (GB 50007-2011 第 8.2.1 条)\n", 0),
        0u);

    // A row listed before the run failed still has its sheet, which says so.
    const Outcome listed = Run({"--width1", "2050", "--sheet", "2100"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("本次计算在宽度 2200 mm 处中止"), std::string::npos);
}

TEST_F(TavrelReportTest, SheetOfAWidthWithoutARowFailsWithOneLine) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"off the row grid",
         {"--sheet", "650"},
         "no row for width 650 mm: the run lists 600 to 4000 mm, every 100 mm"},
        {"the width the run failed at",
         {"--width1", "2050", "--sheet", "2200"},
         "no design for width 2200 mm (from --width1 '2050', which must be a multiple of 100 mm, "
         "not halfway between two)"},
        {"after the width the run failed at",
         {"--width1", "2050", "--sheet", "2300"},
         "no row for width 2300 mm: the run stopped before it: no design for width 2200 mm (from "
         "--width1 '2050', which must be a multiple of 100 mm, not halfway between two)"},
        {"a run that failed before its rows",
         {"--width1", "400", "--sheet", "600"},
         "no row for width 600 mm: the run stopped before it: width 400 mm is outside the "
         "table (450 to 8550 mm) (from --width1 '400', which must be at least 450 mm)"},
        {"a run that lists no rows",
         {"--width3", "500", "--sheet", "600"},
         "no row for width 600 mm: the run lists no rows"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        EXPECT_EQ(outcome.err, "tavrel-report: " + c.err + "\n") << c.name;
    }
}

TEST_F(TavrelReportTest, BadUsageExitsWithStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"input without its value", {"--pressure"}, "option '--pressure' needs a value"},
        {"-o without a file", {"-o"}, "option '-o' needs a value"},
        {"stray argument", {"100"}, "unexpected argument '100'"},
        {"switch given a value", {"--utf8=yes"}, "unknown option '--utf8=yes'"},
        {"single dash input", {"-pressure", "100"}, "unknown option '-pressure'"},
        {"sheet width not a number",
         {"--sheet", "2000mm"},
         "option '--sheet' needs a width in mm, not '2000mm'"},
        {"sheet and list at once",
         {"--list", "--sheet", "2000"},
         "choose one of '--list', '--checks' and '--sheet'"},
        {"unknown rule set", {"--rules", "GB50007"}, "unknown rule set 'GB50007'"},
        {"rule set without its value", {"--rules"}, "option '--rules' needs a value"},
        {"checks with no rules",
         {"--checks", "--rules=none"},
         "--checks with --rules none has nothing to check"},
        {"two tables at once",
         {"--list", "--checks"},
         "choose one of '--list', '--checks' and '--sheet'"},
        // Refused here, in this program's words, before tavrel-pdf is started.
        {"a report option with --pdf",
         {"--pdf", "x.pdf", "--utf8"},
         "option '--utf8' is not for --pdf: the document is written by tavrel-pdf"},
        {"an output file with --pdf",
         {"-o", "r.txt", "--pdf=x.pdf"},
         "option '-o' is not for --pdf: the document is written by tavrel-pdf"},
        // Every option with a value takes it after '=' as well.
        {"an output file after '=' with --pdf",
         {"-o=r.txt", "--pdf=x.pdf"},
         "option '-o' is not for --pdf: the document is written by tavrel-pdf"},
        {"a sheet with --pdf",
         {"--sheet", "1300", "--pdf", "x.pdf"},
         "option '--sheet' is not for --pdf: the document is written by tavrel-pdf"},
        {"every digit of no sheet", {"--checks", "--exact"}, "'--exact' goes with '--sheet'"},
        {"concrete grade not in the table",
         {"--current-design", "--concrete", "C12"},
         "option '--concrete' takes one of C20, C25, C30, C35, C40, C45, C50, not 'C12'"},
        {"steel grade no longer rolled",
         {"--current-design", "--steel=HRB335"},
         "option '--steel' takes one of HPB300, HRB400, HRB500, not 'HRB335'"},
        {"unknown wall material",
         {"--current-design", "--wall-material", "stone"},
         "option '--wall-material' takes one of brick, concrete, not 'stone'"},
        {"clear cover not a number",
         {"--current-design", "--clear-cover", "40mm"},
         "option '--clear-cover' needs a cover in mm, not '40mm'"},
        // The least cover follows the blinding option, wherever it stands.
        {"clear cover below the least without blinding",
         {"--current-design", "--clear-cover", "50", "--no-blinding"},
         "option '--clear-cover' takes at least 70 mm without a blinding layer, not 50"},
        {"a grade without --current-design",
         {"--steel", "HRB500"},
         "option '--steel' goes with '--current-design'"},
        {"current design with another table",
         {"--current-design", "--checks"},
         "'--current-design' writes its overview, or with '--sheet' its section; leave out "
         "'--list', '--checks' and '--schedule'"},
        // The exports write their own file of a drawing or a table the
        // other options choose; what cannot go with them is named.
        {"a drawing of nothing", {"--dxf", "x.dxf"}, "--dxf needs --sheet WIDTH or --project FILE"},
        {"a drawing and a workbook",
         {"--dxf", "x.dxf", "--xlsx", "x.xlsx", "--sheet", "2000"},
         "choose one of '--dxf' and '--xlsx'"},
        {"a workbook and an output file",
         {"--xlsx", "x.xlsx", "-o", "r.txt"},
         "option '-o' does not go with '--xlsx'"},
        {"a workbook of a sheet",
         {"--xlsx", "x.xlsx", "--sheet", "2000"},
         "option '--sheet' does not go with '--xlsx'"},
        {"a drawing of the checks",
         {"--dxf", "x.dxf", "--sheet", "2000", "--checks"},
         "option '--checks' does not go with '--dxf'"},
        // Today's design is drawn for one width, not for every mark at once.
        {"today's design of every mark",
         {"--project", "p.json", "--dxf", "x.dxf", "--current-design"},
         "'--current-design' with '--project FILE --dxf' needs --mark NAME"},
        {"a drawing with --pdf",
         {"--pdf", "x.pdf", "--dxf", "x.dxf"},
         "option '--dxf' is not for --pdf: the document is written by tavrel-pdf"},
        // --width-from-loads: a missing or bad value names its option.
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        // The one line that says what is wrong, then where to look, and not
        // the whole help burying it.
        EXPECT_EQ(outcome.err, "tavrel-report: " + c.problem +
                                   "\nTry 'tavrel-report --help' for more information.\n")
            << c.name;
    }

    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tavrel-report", 0), 0u);
    EXPECT_EQ(help.err, "");
}

// A message quotes what was typed or read with its control characters
// escaped: a tab or a line feed split the one line, and an escape sequence
// reached the terminal (a colour, or a new window title through a mark's
// name). Each message is one line (usage errors add the line pointing to
// --help) of printable text only.
TEST_F(TavrelReportTest, MessagesQuoteControlCharactersEscapedOnOneLine) {
    const std::string project = (Folder() / "building.json").string();
    std::ofstream(project, std::ios::binary) << tavrel::testing::kThreeMarks;
    const fs::path unmade = Folder() / "r\x1b[31m";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;  // the whole line after the program's name, or a part of it
    } cases[] = {
        {"unknown option", {"--x\x1b[31m"}, 2, "unknown option '--x\\x1b[31m'"},
        {"stray argument", {"a\nb"}, 2, "unexpected argument 'a\\nb'"},
        {"sheet width",
         {"--sheet", "2000\t"},
         2,
         "option '--sheet' needs a width in mm, not '2000\\t'"},
        {"sheet width not UTF-8",
         {"--sheet", "\xff"},
         2,
         "option '--sheet' needs a width in mm, not '\\xff'"},
        {"rule set", {"--rules", "gb\xe2\x80\xae"}, 2, "unknown rule set 'gb\\u{202E}'"},
        {"concrete grade",
         {"--current-design", "--concrete", "C\x1b]0;x\x07"},
         2,
         "option '--concrete' takes one of C20, C25, C30, C35, C40, C45, C50, not "
         "'C\\x1b]0;x\\x07'"},
        {"clear cover",
         {"--current-design", "--clear-cover",
          "4\xc2\x85"
          "0"},
         2,
         "option '--clear-cover' needs a cover in mm, not '4\\u{85}0'"},
        {"a load", tavrel::testing::WorkedExampleLoads({"--gk", "1\x1b[31m"}), 2,
         "option '--gk' needs a number, not '1\\x1b[31m'"},
        {"a soil", tavrel::testing::WorkedExampleLoads({"--soil", "clay\x7f"}), 2,
         "unknown soil 'clay\\x7f'; '--soil help' lists them"},
        {"a mark's name",
         {"--project", project, "--mark", "J\x1b]0;x\x07"},
         1,
         "no mark 'J\\x1b]0;x\\x07' in " + project + "; it has J-1, J-2, J-3"},
        {"a box's text in the run's failure", {"--width1", "9\x1b[31m000"}, 1, "'9\\x1b[31m000'"},
        {"an output file's folder",
         {"-o", (unmade / "r.txt").string()},
         1,
         (Folder() / "r\\x1b[31m").string()},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        const std::string line = outcome.err.substr(0, outcome.err.find('\n'));
        EXPECT_NE(line.find(c.message), std::string::npos) << c.name << ": " << line;
        if (c.status == 2 || c.name == std::string("a mark's name")) {
            EXPECT_EQ(line, "tavrel-report: " + c.message) << c.name;
        }
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), c.status == 2 ? 2 : 1)
            << c.name << ": " << outcome.err;
        for (const unsigned char byte : outcome.err)
            EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || byte == '\n')
                << c.name << ": " << int(byte);
    }
}

// A typed text that is not UTF-8, or holds C1 or bidirectional controls,
// reaches the sheet as '?' each: the sheet stays valid UTF-8, and nothing
// typed can reorder the line around it.
TEST_F(TavrelReportTest, SheetShowsTypedBytesThatAreNotTextAsQuestionMarks) {
    const struct {
        const char* name;
        std::string wall;
        std::string shown;
    } cases[] = {
        {"invalid bytes", "240\xff\xfe", "240??"},
        {"a truncated sequence", "240\xe6\xb0", "240??"},
        {"an overlong slash", "240\xc0\xaf", "240??"},
        {"a C1 control (NEL)", "240\xc2\x85", "240?"},
        {"right-to-left override",
         "240\xe2\x80\xae"
         "042",
         "240?042"},
        {"a first-strong isolate",
         "\xe2\x81\xa8"
         "240",
         "?240"},
        {"a tab, as before", "240\t", "240?"},
        {"Chinese text, as typed", "２４０毫米", "２４０毫米"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run({"--wall", c.wall, "--sheet", "1300"});
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_NE(outcome.out.find("（输入 “" + c.shown + "”）"), std::string::npos)
            << c.name << ": " << outcome.out.substr(0, 400);
        // Nothing outside printable UTF-8 but the line ends.
        for (const unsigned char byte : outcome.out) EXPECT_TRUE(byte >= 0x20 || byte == '\n');
        EXPECT_EQ(outcome.out.find("\xe2\x80\xae"), std::string::npos) << c.name;
        EXPECT_EQ(outcome.out.find("\xc2\x85"), std::string::npos) << c.name;
    }
}

// Where its own folder cannot be found (no /proc), tavrel-report --pdf
// runs nothing: before, the name alone was looked up in the current folder
// and a file planted there ran with the user's arguments.
TEST_F(TavrelReportTest, PdfHandOverWithoutProcRunsNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own runtime reads /proc and fails before the program
    // gets to say anything; the plain build's test covers the program.
    GTEST_SKIP() << "the sanitizer runtime needs /proc";
#endif
    const fs::path planted = Folder() / "tavrel-pdf";
    std::ofstream(planted) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/planted-ran\"\n";
    fs::permissions(planted, fs::perms::owner_all);
    // A private mount namespace with an empty /proc, the current folder
    // the one with the planted program.
    const std::string script = "mount -t tmpfs none /proc && cd \"$0\" && exec \"$1\" --pdf x.pdf";
    const Outcome probe = tavrel::testing::RunProcess(
        "unshare", {"-rm", "sh", "-c", "mount -t tmpfs none /proc"}, Folder());
    if (probe.status != 0)
        GTEST_SKIP() << "unshare -rm with a tmpfs over /proc is not allowed here: " << probe.err;
    const Outcome outcome = tavrel::testing::RunProcess(
        "unshare", {"-rm", "sh", "-c", script, Folder().string(), TAVREL_REPORT_EXE}, Folder());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("tavrel-report: cannot find tavrel-pdf: /proc/self/exe: ", 0), 0u)
        << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_FALSE(fs::exists(Folder() / "planted-ran"));
}

// Under a file-size limit the report is cut back to its last whole line
// and the tool says why, instead of dying of SIGXFSZ mid-row.
TEST_F(TavrelReportTest, FileSizeLimitEndsTheReportOnAWholeLine) {
    const fs::path file = Folder() / "report.txt";
    const Outcome outcome = tavrel::testing::RunProcess(
        "sh", {"-c", "ulimit -f 1 && exec \"$0\" -o \"$1\"", TAVREL_REPORT_EXE, file.string()},
        Folder());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(": File too large; the file holds the rows up to "),
              std::string::npos)
        << outcome.err;
    const std::string report = ReadBytes(file);
    EXPECT_EQ(report, Golden("default.txt").substr(0, report.size()));
    EXPECT_TRUE(report.ends_with("\r\n"));
}

// On a terminal the report comes in UTF-8, which the terminal shows; a file
// or a pipe gets the report's own code page 936 bytes.
TEST_F(TavrelReportTest, ATerminalGetsTheReportInUtf8) {
    termios raw{};
    cfmakeraw(&raw);  // no CR added before LF: the bytes as written
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, &raw, nullptr);
    ASSERT_GE(child, 0) << "no pseudo-terminal here";
    if (child == 0) {
        execl(TAVREL_REPORT_EXE, TAVREL_REPORT_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(shown, Run({"--utf8"}).out);
    EXPECT_EQ(Run({}).out, Golden("default.txt")) << "a file keeps code page 936";
}

// Like --help, --version answers before the arguments after it are looked at.
TEST_F(TavrelReportTest, VersionIsTheProjectVersion) {
    const Outcome outcome = Run({"--version", "--bogus"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string("tavrel-report ") + TAVREL_VERSION + "\n");
    EXPECT_EQ(outcome.err, "");
}

}  // namespace
