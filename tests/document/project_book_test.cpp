// A project's book read back with poppler: its pages in order, one page
// count through the whole book, the schedule and each mark's own pages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control_named_project.h"
#include "project_book.h"
#include "project_test_files.h"
#include "run_process.h"
#include "shown_text.h"

namespace tavrel::testing {
namespace {

class ProjectBookTest : public TempFolderTest {
protected:
    std::string Tool(const std::string& tool, const std::vector<std::string>& args) {
        const Outcome outcome = RunProcess(tool, args, Folder());
        EXPECT_EQ(outcome.status, 0) << tool << ": " << outcome.err;
        return outcome.out;
    }
    int PageCount(const std::string& pdf) {
        std::istringstream info(Tool("pdfinfo", {pdf}));
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
        return 0;
    }
    std::string PageText(const std::string& pdf, int page) {
        const std::string number = std::to_string(page);
        return Tool("pdftotext", {"-raw", "-f", number, "-l", number, pdf, "-"});
    }
};

TEST_F(ProjectBookTest, TitlePageScheduleThenEachMarksPages) {
    const std::string project = (Folder() / "building.json").string();
    std::ofstream(project, std::ios::binary) << kThreeMarks;
    const std::string pdf = (Folder() / "book.pdf").string();
    const Outcome outcome = RunProcess(
        TAVREL_PDF_EXE, {"--project", project, "--pdf", pdf, "--date", "2026-12-12"}, Folder());
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    // The title page, the schedule, then per mark three pages: its inputs,
    // its row and its checks; its sheet with the drawing; the sheet's rest.
    EXPECT_EQ(PageCount(pdf), 11);

    const std::string title = PageText(pdf, 1);
    for (const char* text : {"墙下条形基础配筋计算书", "滨江花园 3 号楼", "设计单位 某设计院",
                             "审核 张工", "日期 2026-12-12", "基础数 3", "第 1 页 共 11 页"})
        EXPECT_NE(title.find(text), std::string::npos) << text;

    const std::string schedule = PageText(pdf, 2);
    for (const char* text :
         {"基础配筋表", "J-1 1300 300 255 B10@170 B8@300 1220 6.40 0.390 0.150 36.5 233.7 14.24",
          "J-2 2600 350 300 B12@130 B8@260 2426 20.53 0.910 0.280 12 246.4 10.92",
          "合计 56.75 494.8 27.39", "第 2 页 共 11 页"})
        EXPECT_NE(schedule.find(text), std::string::npos) << text;

    // Each mark: its own title block, its one row and one sheet, not every width.
    const struct {
        int firstPage;
        const char* mark;
        const char* row;
        const char* sheet;
    } marks[] = {{3, "J-1", "1300 291 197 255", "计算过程：条基宽度 b = 1300 mm"},
                 {6, "J-2", "2600 ", "计算过程：条基宽度 b = 2600 mm"},
                 {9, "J-3", "900 ", "计算过程：条基宽度 b = 900 mm"}};
    for (const auto& mark : marks) {
        const std::string first = PageText(pdf, mark.firstPage);
        EXPECT_NE(first.find(std::string("基础编号 ") + mark.mark), std::string::npos) << mark.mark;
        // The whole title block of the project, not only its first fields.
        for (const char* field : {"设计单位 某设计院", "项目 滨江花园 3 号楼", "设计 王工",
                                  "校核 李工", "审核 张工", "日期 2026-12-12"})
            EXPECT_NE(first.find(field), std::string::npos) << mark.mark << ": " << field;
        EXPECT_NE(first.find(std::string("\n") + mark.row), std::string::npos) << mark.mark;
        EXPECT_EQ(first.find("\n600 "), std::string::npos) << mark.mark << ": every width";
        EXPECT_NE(PageText(pdf, mark.firstPage + 1).find(mark.sheet), std::string::npos)
            << mark.mark;
        EXPECT_NE(first.find("第 " + std::to_string(mark.firstPage) + " 页 共 11 页"),
                  std::string::npos);
    }
}

// A name as long as the file allows once widened its column past the page
// and left the schedule without a figure: it is cut short instead, and
// every other column keeps its figures.
TEST_F(ProjectBookTest, ALongNameKeepsTheSchedulesColumns) {
    std::string text = kThreeMarks;
    std::string wide, latin(200, 'W');
    for (int i = 0; i < 200; ++i) wide += "楼";
    text.replace(text.find("\"J-1\""), 5, "\"" + wide + "\"");
    text.replace(text.find("\"J-2\""), 5, "\"" + latin + "\"");
    const std::string project = (Folder() / "long.json").string();
    std::ofstream(project, std::ios::binary) << text;
    const std::string pdf = (Folder() / "long.pdf").string();
    const Outcome outcome =
        RunProcess(TAVREL_PDF_EXE, {"--project", project, "--pdf", pdf}, Folder());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string schedule = PageText(pdf, 2);
    for (const char* figures :
         {"1300 300 255 B10@170 B8@300 1220 6.40 0.390 0.150 36.5 233.7 14.24",
          "2600 350 300 B12@130 B8@260 2426 20.53 0.910 0.280 12 246.4 10.92",
          "合计 56.75 494.8 27.39"})
        EXPECT_NE(schedule.find(figures), std::string::npos) << figures << "\n" << schedule;
    EXPECT_NE(schedule.find("楼楼楼楼楼…"), std::string::npos) << schedule;
    EXPECT_NE(schedule.find("WWWWW…"), std::string::npos) << schedule;
    EXPECT_EQ(schedule.find(wide), std::string::npos);
}

// tavrel-report hands a mark's --pdf over: the book of that mark alone.
TEST_F(ProjectBookTest, OneMarksBookThroughTavrelReport) {
    const std::string project = (Folder() / "building.json").string();
    std::ofstream(project, std::ios::binary) << kThreeMarks;
    const std::string pdf = (Folder() / "j2.pdf").string();
    const Outcome outcome = RunProcess(
        TAVREL_REPORT_EXE, {"--project", project, "--mark", "J-2", "--pdf", pdf}, Folder());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Title page, schedule of J-2 alone, J-2's three pages.
    EXPECT_EQ(PageCount(pdf), 5);
    const std::string schedule = PageText(pdf, 2);
    EXPECT_NE(schedule.find("J-2 2600"), std::string::npos);
    EXPECT_EQ(schedule.find("J-1 "), std::string::npos);
    EXPECT_NE(schedule.find("合计 12 246.4 10.92"), std::string::npos);
}

// A title field given on the command line stands for the project's own on
// every page; the project file keeps its own.
TEST_F(ProjectBookTest, CommandLineTitleFieldsStandForTheProjects) {
    const std::string project = (Folder() / "building.json").string();
    std::ofstream(project, std::ios::binary) << kThreeMarks;
    const std::string pdf = (Folder() / "j1.pdf").string();
    const Outcome outcome =
        RunProcess(TAVREL_PDF_EXE,
                   {"--project", project, "--mark", "J-1", "--pdf", pdf, "--approver", "赵工",
                    "--office", "某市建筑设计院", "--designer", "钱工"},
                   Folder());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    for (const int page : {1, 3})
        for (const char* field : {"设计单位 某市建筑设计院", "审核 赵工", "设计 钱工", "校核 李工"})
            EXPECT_NE(PageText(pdf, page).find(field), std::string::npos)
                << "page " << page << ": " << field;
}

// Names and titles as read may hold control and direction characters; a
// right-to-left override turned a name around on the schedule's page. The
// book, built in memory, shows each as ShownText: on the title page, in the
// schedule and in each mark's title block.
TEST_F(ProjectBookTest, NamesAndTitlesShowNoControlCharacters) {
    const std::string pdf = (Folder() / "book.pdf").string();
    QString error;
    ASSERT_GT(document::WriteBookPdf(document::BookOf(ControlNamedProject(), "2026-12-12"),
                                     QString::fromStdString(pdf), error),
              0)
        << error.toStdString();
    const std::string title = PageText(pdf, 1);
    for (const char* text : {kControlProjectNameShown, kControlOfficeShown})
        EXPECT_NE(title.find(text), std::string::npos) << text << " in " << title;
    const std::string schedule = PageText(pdf, 2);
    const std::vector<ControlText>& names = ControlTexts();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(schedule.find(names[i].shown + " 1300 300 255"), std::string::npos)
            << names[i].kind;
        // Each mark's first page, after the title page and the schedule.
        EXPECT_NE(PageText(pdf, 3 + 3 * int(i)).find("基础编号 " + names[i].shown),
                  std::string::npos)
            << names[i].kind;
    }
    std::istringstream all(Tool("pdftotext", {"-raw", pdf, "-"}));
    for (std::string line; std::getline(all, line);) {
        std::erase(line, '\f');  // between pages
        EXPECT_EQ(ShownText(line), line);
    }
}

}  // namespace
}  // namespace tavrel::testing
