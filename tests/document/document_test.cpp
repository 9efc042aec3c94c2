// The calculation document read back as its reader's PDF viewer reads it:
// every row's texts, the inputs, the title block and page numbers, the
// embedded fonts, and the page counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QStringList>

#include "bar_notation.h"
#include "calculation_run.h"
#include "calculation_sheet.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "current_design.h"
#include "current_design_text.h"
#include "failure.h"
#include "failure_text.h"
#include "input_notice.h"
#include "loads_example.h"
#include "project_test_files.h"
#include "recording_sinks.h"
#include "result_list_text.h"
#include "run_process.h"
#include "run_record.h"

namespace tavrel::testing {
namespace {

const std::vector<std::string> kTitleOptions = {"--project",  "滨江花园 3 号楼",
                                                "--mark",     "J-2",
                                                "--designer", "王工",
                                                "--checker",  "李工",
                                                "--date",     "2026-12-12",
                                                "--approver", "赵工",
                                                "--office",   "某市建筑设计院"};

class DocumentTest : public TempFolderTest {
protected:
    // tavrel-pdf with the title block above and `args`; the document's text.
    std::string Document(const std::vector<std::string>& args, int expectedStatus = 0) {
        std::vector<std::string> all = {"--pdf", Pdf()};
        all.insert(all.end(), kTitleOptions.begin(), kTitleOptions.end());
        all.insert(all.end(), args.begin(), args.end());
        const Outcome outcome = RunProcess(TAVREL_PDF_EXE, all, Folder());
        EXPECT_EQ(outcome.status, expectedStatus) << outcome.err;
        return Text(Pdf());
    }
    std::string Text(const std::string& pdf) {
        // -raw keeps the order of painting: one line per table row.
        return Tool("pdftotext", {"-raw", pdf, "-"});
    }
    std::string Tool(const std::string& tool, const std::vector<std::string>& args) {
        const Outcome outcome = RunProcess(tool, args, Folder());
        EXPECT_EQ(outcome.status, 0) << tool << ": " << outcome.err;
        return outcome.out;
    }
    int PageCount() {
        std::istringstream info(Tool("pdfinfo", {Pdf()}));
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
        return 0;
    }
    std::string Pdf() const { return (Folder() / "document.pdf").string(); }
};

// The rows the list shows for these box texts, each as one line of text
// extraction: a PDF holds no blanks, only gaps, so a column's leading blank
// (" 6@ 90") reads as the gap before it, and one blank parts the columns.
std::vector<std::string> ListLines(const std::map<InputBox, std::string>& texts) {
    MapInputs inputs(texts);
    RecordingList list;
    RecordingReport report(nullptr, false);
    try {
        CalculationRun(inputs, list, report);
    } catch (const CalculationFailure&) {
    }
    std::vector<std::string> lines;
    for (const ResultRow& row : list.rows) {
        std::string line;
        for (const std::string& column : ResultListColumns(row)) {
            if (!line.empty()) line += ' ';
            line.append(column, column.find_first_not_of(' '));
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    return pages;
}

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_F(DocumentTest, HoldsEveryRowAsListedTheInputsAndATitleBlockOnEveryPage) {
    auto texts = InitialTexts();
    texts[InputBox::Width3] = "8500";
    texts[InputBox::Height1] = "300.5";
    // The table alone: without rules there is no overview of the checks.
    const std::string text =
        Document({"--width3", "8500", "--height1", "300.5", "--sheets", "none", "--rules", "none"});

    const std::vector<std::string> rows = ListLines(texts);
    ASSERT_EQ(rows.size(), 80u);
    for (const std::string& row : rows) EXPECT_TRUE(HasLine(text, row)) << row;

    for (const InputBoxInfo& info : kInputBoxes) {
        const std::string line =
            std::string(info.caption) + " " + texts.at(info.box) + " " + std::string(info.unit);
        EXPECT_TRUE(HasLine(text, line)) << line;
    }

    const std::vector<std::string> pages = Pages(text);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        // Each page that carries rows repeats the headers.
        EXPECT_TRUE(HasLine(pages[page], "L I II Ho ASI ASI ASI ASII ASII ASII"));
        EXPECT_TRUE(
            HasLine(pages[page], "设计单位 某市建筑设计院 项目 滨江花园 3 号楼 基础编号 J-2"));
        EXPECT_TRUE(HasLine(pages[page], "设计 王工 校核 李工 审核 赵工 日期 2026-12-12 第 " +
                                             std::to_string(page + 1) + " 页 共 2 页"));
    }
}

// The window's warning after the run: the failure, then the box read as 0.
TEST_F(DocumentTest, AFailedRunShowsItsRowsAndTheWindowsWarning) {
    auto texts = InitialTexts();
    texts[InputBox::Width1] = "2050";
    texts[InputBox::Cover] = "";
    const std::string text = Document({"--width1", "2050", "--cover", ""}, 1);

    const std::vector<std::string> rows = ListLines(texts);
    ASSERT_EQ(rows.size(), 16u);
    for (const std::string& row : rows) EXPECT_TRUE(HasLine(text, row)) << row;
    const QString warning = QString::fromStdString(
        WarningAfterRun(FailureText(CalculationFailure(FailureKind::EmptySlot, 2200).Facts()),
                        BoxNotices(MapInputs(texts))));
    for (const QString& line : warning.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(HasLine(text, line.toStdString())) << line.toStdString();
}

TEST_F(DocumentTest, EmbedsEveryFont) {
    Document({});
    std::istringstream fonts(Tool("pdffonts", {Pdf()}));
    std::string line;
    while (std::getline(fonts, line) && !line.starts_with("---")) {
    }
    int count = 0;
    // name, type (may hold blanks), encoding, emb, sub, uni, object number, generation
    while (std::getline(fonts, line)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;) fields.push_back(word);
        ASSERT_GE(fields.size(), 6u) << line;
        EXPECT_EQ(fields[fields.size() - 5], "yes") << line;
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(DocumentTest, PageCounts) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int pages;
        int status = 0;
    } cases[] = {
        {"35 rows of the initial texts", {"--sheets", "none", "--rules", "none"}, 1},
        {"80 rows", {"--width3", "8500", "--sheets", "none", "--rules", "none"}, 2},
        // A sheet with its drawing and its assumptions runs onto a second
        // page, and the next starts under it when its title, its drawing and
        // its first lines fit there: 80 sheets on 103 pages, not 160.
        {"80 rows, every sheet", {"--width3", "8500", "--rules", "none"}, 105},
        {"80 rows, two sheets", {"--width3", "8500", "--sheets", "600,8500", "--rules", "none"}, 5},
        // Under the rules the checks of all rows follow the table, a page for
        // 35 of them, and every sheet goes on with its checks.
        {"35 rows and their checks", {"--sheets", "none"}, 2},
        {"80 rows and their checks", {"--width3", "8500", "--sheets", "none"}, 4},
        {"80 rows, two sheets with their checks", {"--width3", "8500", "--sheets", "600,8500"}, 7},
        // A width asked again adds no sheet (1300 written as 1300.0 too).
        {"the same two sheets asked for again and again",
         {"--width3", "8500", "--sheets", "600,8500,600,600.0,8500", "--rules", "none"},
         5},
        {"a run that fails before its first row", {"--width1", "400"}, 1, 1},
    };
    for (const auto& c : cases) {
        Document(c.args, c.status);
        EXPECT_EQ(PageCount(), c.pages) << c.name;
    }
}

// Each chosen sheet after the table, in the order asked, as the sheet
// window words it. Long lines wrap on paper, anywhere in Chinese text, so
// the lines are compared with their blanks and line ends taken out.
TEST_F(DocumentTest, CarriesTheChosenSheets) {
    auto texts = InitialTexts();
    texts[InputBox::Width1] = "2030";
    const std::string text =
        Document({"--width1", "2030", "--sheets", "2100,600", "--rules", "none"});

    MapInputs inputs(texts);
    RecordingList list;
    RecordingReport report(nullptr, false);
    RunRecord record;
    CalculationRun(inputs, list, report, record);
    const std::string all = WithoutBlanks(text);
    std::size_t at = 0;
    for (const double width : {2100.0, 600.0}) {
        const std::optional<CalculationSheet> sheet = BuildCalculationSheet(record, width);
        ASSERT_TRUE(sheet);
        // Each sheet from its title, the second under the first's last page.
        at = all.find(WithoutBlanks(sheet->title), at);
        ASSERT_NE(at, std::string::npos) << sheet->title;
        for (const SheetSection& section : sheet->sections)
            for (const std::string& line : section.lines) {
                at = all.find(WithoutBlanks(line), at);
                ASSERT_NE(at, std::string::npos) << line;
            }
    }
}

// Where the pages break: no caption or heading is the last line above a
// page's title block, the checks' caption keeps its key and at least five
// rows, and no unit or code number is split across two lines.
TEST_F(DocumentTest, NoHeadingEndsAPageAndNoUnitBreaks) {
    const std::vector<std::vector<std::string>> documents = {
        {"--sheets", "all"},
        {"--width3", "8500", "--sheets", "none"},
        {"--width1", "2030", "--height1", "250", "--sheets", "2100,600,4000"}};
    const auto isHeading = [](const std::string& line) {
        static const std::string numerals = "一二三四五六七八九十";
        const std::size_t mark = line.find("、");
        return line.starts_with("计算过程：") ||
               (mark != std::string::npos && mark > 0 && mark <= 6 &&
                numerals.find(line.substr(0, 3)) != std::string::npos);
    };
    for (const auto& args : documents) {
        const std::vector<std::string> pages = Pages(Document(args));
        for (std::size_t page = 0; page < pages.size(); ++page) {
            std::vector<std::string> body;
            std::istringstream lines(pages[page]);
            for (std::string line; std::getline(lines, line) && !line.starts_with("设计单位");)
                if (!line.empty()) body.push_back(line);
            ASSERT_FALSE(body.empty()) << "page " << page + 1;
            EXPECT_FALSE(isHeading(body.back()))
                << body.back() << " ends page " << page + 1 << " of " << args.front();
            for (std::size_t i = 0; i < body.size(); ++i) {
                const std::string& line = body[i];
                EXPECT_FALSE(line.starts_with("m)") || line.starts_with("m²") ||
                             line.ends_with("/") || line.ends_with("GB"))
                    << line << " on page " << page + 1;
                if (line != "三、构造检查一览") continue;
                const auto rows = std::count_if(body.begin() + i, body.end(), [](auto& row) {
                    return row.front() >= '1' && row.front() <= '9';
                });
                EXPECT_GE(rows, 5) << "rows under the checks' caption on page " << page + 1;
            }
        }
    }
}

// Under the rules: the overview of every row's checks after the table, as
// the batch tool's --checks has them, and each sheet with its own checks.
TEST_F(DocumentTest, CarriesTheDetailingChecks) {
    const std::string text = Document({"--sheets", "1300", "--no-blinding"});
    const CheckSettings checks{RuleSet::Gb50007_2011, false};
    const RunRecord record = RecordRun();
    // On a page of its own after the 35 rows of the table.
    EXPECT_NE(text.find("\f三、构造检查一览\n"), std::string::npos);
    EXPECT_NE(text.find(CheckRulesSummary(checks)), std::string::npos);
    for (const RowCheck& check : CheckRows(record, checks)) {
        std::string line;
        for (const std::string& column : CheckOverviewColumns(check)) {
            if (!line.empty()) line += ' ';
            line.append(column, column.find_first_not_of(' '));
        }
        EXPECT_TRUE(HasLine(text, line)) << line;
    }

    const CalculationSheet sheet = *BuildSheetWithChecks(record, 1300, checks);
    const std::string pages = WithoutBlanks(text);
    std::size_t at = pages.find(WithoutBlanks(sheet.title));
    for (const std::string& line : sheet.sections.back().lines) {
        at = pages.find(WithoutBlanks(line), at);
        ASSERT_NE(at, std::string::npos) << line;
    }
}

// With --current-design: a chapter with the overview of every row after
// the checks' overview, and each sheet ending with its section; without
// it, no word of either.
TEST_F(DocumentTest, CarriesTheDesignToTodaysCodesWhenAskedFor) {
    const CurrentDesignSettings settings{ConcreteGrade::C30, SteelGrade::HRB500,
                                         WallMaterial::Brick};
    const std::string text = Document({"--sheets", "1900", "--pressure", "300", "--current-design",
                                       "--concrete", "C30", "--steel", "HRB500"});
    const RunRecord record = RecordRun({{InputBox::Pressure, "300"}});
    EXPECT_NE(text.find("四、按现行规范设计一览\n"), std::string::npos);
    EXPECT_NE(text.find(CurrentDesignSettingsSummary(settings)), std::string::npos);
    for (const CurrentDesign& design : CurrentDesigns(record, settings)) {
        std::string line;
        for (const std::string& column : CurrentDesignColumns(design, settings)) {
            if (column.empty()) continue;
            if (!line.empty()) line += ' ';
            line += column;
        }
        EXPECT_TRUE(HasLine(text, line)) << line;
    }
    CalculationSheet sheet = *BuildSheetWithChecks(record, 1900, CheckSettings{});
    AddCurrentDesignSection(sheet, record, settings);
    const std::string pages = WithoutBlanks(text);
    std::size_t at = pages.find(WithoutBlanks(sheet.title));
    for (const std::string& line : sheet.sections.back().lines) {
        at = pages.find(WithoutBlanks(line), at);
        ASSERT_NE(at, std::string::npos) << line;
    }

    // The drawing shows its bars, called out with the grade's letter.
    const std::optional<CurrentDesign> design = CurrentDesignOfWidth(record, 1900, settings);
    ASSERT_TRUE(design && design->main);
    const std::string bars = BarMark(design->main->layout, "D");
    EXPECT_NE(text.find("现行规范：" + bars), std::string::npos) << bars;
    EXPECT_NE(text.find(bars + " 受力筋"), std::string::npos) << bars;

    const std::string without = Document({"--sheets", "1900", "--pressure", "300"});
    EXPECT_EQ(without.find("按现行规范设计"), std::string::npos);
}

TEST_F(DocumentTest, TavrelReportHandsAPdfCommandLineOver) {
    const std::string direct = Document({"--width3", "5000"});
    std::vector<std::string> args = {"--width3", "5000", "--pdf", Pdf()};
    args.insert(args.end(), kTitleOptions.begin(), kTitleOptions.end());
    const Outcome outcome = RunProcess(TAVREL_REPORT_EXE, args, Folder());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Text(Pdf()), direct);
}

// Title fields of 200 characters, the most the tools take, each with
// controls and a right-to-left override: every page's title block shows
// them as the sheet shows control characters, cut to its cell.
TEST_F(DocumentTest, TitleFieldsShowControlsAsQuestionMarks) {
    std::string project =
        "滨江\x01花园\xe2\x80\xae"
        "A";  // 7 characters
    for (int i = 0; i < 193; ++i) project += "号";
    ASSERT_EQ(RunProcess(TAVREL_PDF_EXE,
                         {"--pdf", Pdf(), "--project", project, "--mark",
                          "J\x1b"
                          "2",
                          "--designer", "王\xc2\x9b工", "--date", "2026-12-12", "--width3", "8500"},
                         Folder())
                  .status,
              0);
    const std::vector<std::string> pages = Pages(Text(Pdf()));
    ASSERT_GT(pages.size(), 1u);
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("滨江?花园?A"), std::string::npos);
        EXPECT_NE(page.find("J?2"), std::string::npos);
        EXPECT_NE(page.find("王?工"), std::string::npos);
        EXPECT_EQ(page.find("\xe2\x80\xae"), std::string::npos);
    }
}

// The worked example from the wall's loads (b = 1300 mm, p_j = 240 / 1.3 = 184.6, the box
// 184.7): the run is on 184.7, and the sheet of 1300 mm, added to the one asked for, begins
// with the loads' steps; the other sheet stays without them.
TEST_F(DocumentTest, LoadsPutTheirStepsInFrontOfTheirWidthsSheet) {
    const std::string text = Document(WorkedExampleLoads({"--sheets", "600"}));
    EXPECT_NE(text.find("基底净反力 184.7 kN/m²"), std::string::npos);
    const std::size_t sheet = text.find("计算过程：条基宽度 b = 1300 mm\n");
    ASSERT_NE(sheet, std::string::npos);
    const std::size_t steps = text.find("一、地基承载力与基础宽度\n", sheet);
    ASSERT_NE(steps, std::string::npos);
    EXPECT_LT(steps, text.find("二、", sheet));
    EXPECT_NE(text.find("基底净反力 q 取 184.7 kN/m²（p_j 向上取到 0.1）", steps),
              std::string::npos);
    EXPECT_EQ(text.find("地基承载力与基础宽度", text.find('\n', steps)), std::string::npos);
    EXPECT_NE(text.find("计算过程：条基宽度 b = 600 mm"), std::string::npos);

    // No width carries 400 kN/m on muck up to 4 m: nothing is written.
    const Outcome none =
        RunProcess(TAVREL_PDF_EXE,
                   {"--pdf", (Folder() / "none.pdf").string(), "--width-from-loads", "--gk", "300",
                    "--qk", "100", "--fak", "80", "--soil", "muck", "--gamma", "16", "--gamma-m",
                    "17", "--depth", "1"},
                   Folder());
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tavrel-pdf: no footing width up to 4000 mm carries the loads\n");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "none.pdf"));
}

TEST_F(DocumentTest, UsageAndFileErrors) {
    const std::string project = (Folder() / "building.json").string();
    std::ofstream(project, std::ios::binary) << kThreeMarks;
    const struct {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        int status;
        std::string errStart;
    } cases[] = {
        {"a title without a PDF",
         TAVREL_REPORT_EXE,
         {"--project", "x"},
         2,
         "tavrel-report: option '--project' needs --pdf FILE\n"},
        {"no --pdf", TAVREL_PDF_EXE, {"--width3", "5000"}, 2, "tavrel-pdf: --pdf FILE is needed\n"},
        // One line and where to look, not the whole help.
        {"a report option",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--utf8"},
         2,
         "tavrel-pdf: unknown option '--utf8'\nTry 'tavrel-pdf --help' for more information.\n"},
        {"a folder that does not exist",
         TAVREL_PDF_EXE,
         {"--pdf", "/nonexistent/x.pdf"},
         1,
         "tavrel-pdf: cannot write /nonexistent/x.pdf: "},
        {"a sheet width that is no number",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--sheets", "600,"},
         2,
         "tavrel-pdf: option '--sheets' needs a width in mm, not ''\n"},
        {"a sheet of a width the run does not list",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--sheets", "600,4100"},
         1,
         "tavrel-pdf: no row for width 4100 mm: the run lists 600 to 4000 mm, every 100 mm\n"},
        // Handed over, the grade is refused by tavrel-report first, in the same words.
        {"a steel grade no longer rolled",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--current-design", "--steel", "HRB335"},
         2,
         "tavrel-pdf: option '--steel' takes one of HPB300, HRB400, HRB500, not 'HRB335'\n"},
        {"a steel grade no longer rolled, handed over",
         TAVREL_REPORT_EXE,
         {"--pdf", "x.pdf", "--current-design", "--steel", "HRB335"},
         2,
         "tavrel-report: option '--steel' takes one of HPB300, HRB400, HRB500, not 'HRB335'\n"},
        // An empty name is bad usage, like every other missing value.
        {"an empty file name",
         TAVREL_PDF_EXE,
         {"--pdf="},
         2,
         "tavrel-pdf: --pdf needs a file name\n"},
        {"an empty file name, handed over",
         TAVREL_REPORT_EXE,
         {"--pdf="},
         2,
         "tavrel-pdf: --pdf needs a file name\n"},
        {"a title field of 201 characters",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--mark", std::string(200, 'J') + "号"},
         2,
         "tavrel-pdf: option '--mark' takes at most 200 characters, not 201\n"},
        // What was typed is quoted on its one line, escaped: a raw escape
        // sequence reached the terminal, a mark's name could set its title.
        {"an escape sequence in an option",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--x\x1b[31m"},
         2,
         "tavrel-pdf: unknown option '--x\\x1b[31m'\nTry 'tavrel-pdf --help' for more "
         "information.\n"},
        {"a tab in a sheet width",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--sheets", "13\t00"},
         2,
         "tavrel-pdf: option '--sheets' needs a width in mm, not '13\\t00'\n"},
        {"a mark's name that sets a terminal's title",
         TAVREL_PDF_EXE,
         {"--pdf", "x.pdf", "--project", project, "--mark", "J\x1b]0;x\x07"},
         1,
         "tavrel-pdf: no mark 'J\\x1b]0;x\\x07' in " + project + "; it has J-1, J-2, J-3\n"},
        {"a line feed in the file's folder",
         TAVREL_PDF_EXE,
         {"--pdf", "/nonexistent\n/x.pdf"},
         1,
         "tavrel-pdf: cannot write /nonexistent\\n/x.pdf: "},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunProcess(c.program, c.args, Folder());
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_TRUE(outcome.err.starts_with(c.errStart)) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << c.name;
    }
    // Like --help, --version answers before the arguments after it are looked at.
    const Outcome version = RunProcess(TAVREL_PDF_EXE, {"--version", "--bogus"}, Folder());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tavrel-pdf ", 0), 0u) << version.out;
    EXPECT_EQ(version.out, RunProcess(TAVREL_REPORT_EXE, {"--version"}, Folder())
                               .out.replace(0, std::string("tavrel-report").size(), "tavrel-pdf"));
}

}  // namespace
}  // namespace tavrel::testing
