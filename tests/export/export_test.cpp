// The exports' tables and drawings as numbers, and their files written whole
// or not at all. tests/export/*.py read the files back with independent
// readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "control_named_project.h"
#include "dxf_drawing.h"
#include "export_table.h"
#include "file_size_limit.h"
#include "number_rules.h"
#include "odd_numbers.h"
#include "project.h"
#include "project_test_files.h"
#include "recording_sinks.h"
#include "result_list_text.h"
#include "run_process.h"
#include "schedule_dxf.h"
#include "section_dxf.h"
#include "shown_text.h"
#include "temp_folder.h"
#include "whole_file.h"
#include "write_interrupted.h"
#include "xlsx_file.h"

namespace tavrel::exports {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RecordRun;

// A cell's text as a spreadsheet shows a number in the general format.
std::string Shown(const TableCell& cell) {
    if (const double* number = std::get_if<double>(&cell)) return FormatPlainNumber(*number);
    if (const std::string* text = std::get_if<std::string>(&cell)) return *text;
    return "";
}

// The spreadsheet holds what the list shows, with numbers as numbers: every
// cell of every row reads as the list's text, and exactly the four number
// columns are numbers.
TEST(ExportTableTest, TheResultListKeepsNumbersAsNumbersAndTheListsTexts) {
    const RunRecord record = RecordRun();
    const ExportTable table = ResultListTable(record);
    ASSERT_EQ(table.rows.size(), record.rows.size());
    ASSERT_FALSE(table.rows.empty());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::array<std::string, 10> list = ResultListColumns(record.rows[r]);
        for (std::size_t c = 0; c < list.size(); ++c) {
            EXPECT_EQ(Shown(table.rows[r][c]), list[c]) << "row " << r << " column " << c;
            EXPECT_EQ(std::holds_alternative<double>(table.rows[r][c]), c < 4) << c;
        }
    }
    std::vector<std::string> headers;
    for (const TableColumn& column : table.columns) headers.push_back(HeadingWithUnit(column));
    EXPECT_EQ(headers, (std::vector<std::string>{"L (mm)", "I (mm²/m)", "II (mm²/m)", "Ho (mm)",
                                                 "ASI", "ASI", "ASI", "ASII", "ASII", "ASII"}));
    // The initial texts: 100 kN/m², a 240 mm wall, 50 mm cover, ...
    EXPECT_NE(
        table.title.at(1).find("基底净反力 q = 100 kN/m²，砌体宽度 a = 240 mm，保护层 c = 50 mm"),
        std::string::npos);
}

// A raised footing keeps h a number and puts the range's height beside it.
TEST(ExportTableTest, TheChecksOverviewKeepsARaisedHeightANumber) {
    const RunRecord record = RecordRun({{InputBox::Pressure, "300"}});
    const ExportTable table = CheckOverviewTable(record, CheckSettings{});
    struct Case {
        const char* name;
        double width, height;
        TableCell designHeight;
        double minimumArea;
    } cases[] = {
        // r = 300 × 0.5 × (700 − 240) / 0.07 / 10000 = 98.6 ≤ 300 − 50: h stays 300;
        // A_s,min = 0.15% × 1000 × 300 = 450.
        {"not raised", 700, 300, std::monostate{}, 450},
        // r = 300 × 0.5 × (1500 − 240) / 0.07 / 10000 = 270 > 250: h0 = 50 × (5 + 1) = 300,
        // h = 300 + 50 = 350 over range 1's 300; A_s,min = 0.15% × 1000 × 350 = 525.
        {"raised", 1500, 350, 300.0, 525},
    };
    for (const Case& c : cases) {
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const auto& cells) {
            return std::get<double>(cells[0]) == c.width;
        });
        ASSERT_NE(row, table.rows.end()) << c.name;
        EXPECT_EQ(std::get<double>((*row)[1]), c.height) << c.name;
        EXPECT_EQ((*row)[2], c.designHeight) << c.name;
        EXPECT_EQ(std::get<double>((*row)[3]), c.minimumArea) << c.name;
        EXPECT_TRUE(std::holds_alternative<std::string>((*row)[5])) << c.name;
    }
}

TEST(ExportTableTest, TheScheduleEndsWithItsTotals) {
    const project::Project project = project::ProjectFromText(testing::kThreeMarks);
    const ExportTable table = ScheduleTable(project::ScheduleOf(project), project.title);
    ASSERT_EQ(table.rows.size(), 4u);  // three marks and the total line
    // J-1: b 1300, h 300, h0 = 300 − 45 = 255.
    EXPECT_EQ(table.rows[0][0], TableCell(std::string("J-1")));
    EXPECT_EQ(table.rows[0][1], TableCell(1300.0));
    EXPECT_EQ(table.rows[0][3], TableCell(255.0));
    const std::vector<TableCell>& total = table.rows.back();
    EXPECT_EQ(total[0], TableCell(std::string("合计")));
    // 36.5 + 12 + 8.25 m of wall.
    EXPECT_DOUBLE_EQ(std::get<double>(total[10]), 56.75);
    EXPECT_EQ(table.title.at(1), "工程名称：滨江花园 3 号楼");
}

// A section of b 2000, wall 240, h 350 with h0 300 at a cover of 50, A10@110
// under A8@300 distribution bars, on blinding.
SectionFigure Figure() {
    SectionFigure f;
    f.width = 2000;
    f.wallWidth = 240;
    f.cover = 50;
    f.h0 = 300;
    f.height = 350;
    f.designHeight = 350;
    f.layouts = {{1, 0, BarLayout{10, 110}, "建议 I 级：A10@110", {}, {}}};
    f.distribution = BarLayout{8, 300};
    f.blinding = true;
    return f;
}

double Measured(const DxfDimension& d) { return d.vertical ? d.y2 - d.y1 : d.x2 - d.x1; }

std::vector<std::string> TextsOf(const DxfDrawing& d) {
    std::vector<std::string> texts;
    for (const DxfText& t : d.texts) texts.push_back(t.text);
    return texts;
}

TEST(SectionDxfTest, DrawsTheSectionAtFullSize) {
    struct Case {
        const char* name;
        SectionFigure figure;
        std::vector<double> measured;  // b, a, h, h0, c as the dimensions go
        std::string heightText;
        std::size_t dots;
        std::size_t outlineLines;
    };
    SectionFigure raised = Figure();
    raised.raised = true;
    raised.designHeight = 300;
    SectionFigure noWall = Figure();
    noWall.wallWidth = 0;
    noWall.blinding = false;
    noWall.distribution.reset();
    const Case cases[] = {
        // Dots at 50, 350, ..., 1850: ⌊(2000 − 2 × 50) / 300⌋ + 1 = 7. Lines: the footing's
        // 4, the blinding's 4, the wall's 2 faces and its break line of 5.
        {"on blinding", Figure(), {2000, 240, 350, 300, 50}, "", 7, 15},
        {"raised", raised, {2000, 240, 350, 300, 50}, "<>（加高）", 7, 15},
        // No wall, no blinding, no distribution bars: the footing's 4 lines.
        {"bare", noWall, {2000, 350, 300, 50}, "", 0, 4},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = SectionDrawing({{c.figure, 0, "J-1"}});
        std::vector<double> measured;
        for (const DxfDimension& dimension : d.dimensions) measured.push_back(Measured(dimension));
        EXPECT_EQ(measured, c.measured) << c.name;
        const auto height = std::find_if(d.dimensions.begin(), d.dimensions.end(),
                                         [](const DxfDimension& x) { return x.vertical; });
        EXPECT_EQ(height->text, c.heightText) << c.name;
        EXPECT_EQ(d.circles.size(), c.dots) << c.name;
        EXPECT_EQ(std::count_if(d.lines.begin(), d.lines.end(),
                                [](const DxfLine& l) { return l.layer == DxfLayer::Outline; }),
                  std::ptrdiff_t(c.outlineLines))
            << c.name;
        // The main bars span the footing less the cover each side, at the cover.
        const auto bar = std::find_if(d.lines.begin(), d.lines.end(),
                                      [](const DxfLine& l) { return l.layer == DxfLayer::Bars; });
        ASSERT_NE(bar, d.lines.end()) << c.name;
        EXPECT_EQ(bar->x2 - bar->x1, 1900) << c.name;
        EXPECT_EQ(bar->y1, 50) << c.name;
        const std::vector<std::string> texts = TextsOf(d);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "A10@110 受力筋"), texts.end()) << c.name;
    }
    // The distribution bars lie on the main bars: 50 + 10 / 2 + 8 / 2 = 59.
    const DxfDrawing d = SectionDrawing({{Figure(), 0, "J-1"}});
    EXPECT_EQ(d.circles.front().y, 59);
    EXPECT_EQ(d.circles.front().radius, 4);

    // Bars on the underside (a cover of 0) are drawn as the page draws them,
    // with h0 = h; the cover's dimension of nothing is left out.
    SectionFigure noCover = Figure();
    noCover.cover = 0;
    noCover.h0 = 350;
    const DxfDrawing bare = SectionDrawing({{noCover, 0, "J-1"}});
    std::vector<double> measured;
    for (const DxfDimension& dimension : bare.dimensions) measured.push_back(Measured(dimension));
    EXPECT_EQ(measured, (std::vector<double>{2000, 240, 350, 350}));
    EXPECT_EQ(std::count_if(bare.lines.begin(), bare.lines.end(),
                            [](const DxfLine& l) { return l.layer == DxfLayer::Bars; }),
              1);
}

// The design to today's codes offered beside the design's layouts: the CAD
// section, as the sheet's drawing, stands in the section that design made
// (raised to h = 400, c = 40 + 10/2 = 45 to the bars' centres, so
// h0 = 400 − 45 = 355) and marks its bars with the HRB400 letter C.
TEST(SectionDxfTest, ALayoutOfTodaysCodesStandsInItsOwnSection) {
    SectionFigure figure = Figure();
    FigureLayout current{2, 0, BarLayout{10, 170}, "现行规范：C10@170", "C", {}};
    current.section = FigureLayout::OwnSection{45, 355, 400, true, BarLayout{8, 300}};
    figure.layouts.push_back(current);
    const DxfDrawing d = SectionDrawing({{figure, 1, "J-1"}});
    std::vector<double> measured;
    for (const DxfDimension& dimension : d.dimensions) measured.push_back(Measured(dimension));
    EXPECT_EQ(measured, (std::vector<double>{2000, 240, 400, 355, 45}));
    const auto bar = std::find_if(d.lines.begin(), d.lines.end(),
                                  [](const DxfLine& l) { return l.layer == DxfLayer::Bars; });
    ASSERT_NE(bar, d.lines.end());
    EXPECT_EQ(bar->y1, 45);
    EXPECT_EQ(bar->x2 - bar->x1, 2000 - 2 * 45);
    const std::vector<std::string> texts = TextsOf(d);
    for (const char* callout : {"C10@170 受力筋", "C8@300 分布筋"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), callout), texts.end()) << callout;
}

// Every mark side by side: no section reaches into the next one.
TEST(SectionDxfTest, SectionsStandSideBySide) {
    const project::Project project = project::ProjectFromText(testing::kThreeMarks);
    const std::vector<SectionToDraw> sections = ProjectSections(project);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, "J-1 条形基础剖面 b = 1300");
    // J-1 lists the grade II suggestion, J-3 its grade I layout 2.
    EXPECT_EQ(sections[0].figure.layouts[sections[0].layout].grade, 2);
    EXPECT_EQ(sections[0].figure.layouts[sections[0].layout].number, 0);
    EXPECT_EQ(sections[2].figure.layouts[sections[2].layout].grade, 1);
    EXPECT_EQ(sections[2].figure.layouts[sections[2].layout].number, 2);

    // Each section's lines come one section after another: the last x of
    // one lies left of the first x of the next, and each stays within the
    // reach it reports.
    const DxfDrawing all = SectionDrawing(sections);
    std::size_t first = 0;
    double previousRight = -1e300;
    for (const SectionToDraw& section : sections) {
        DxfDrawing alone;
        const SectionExtent extent = AddSection(alone, section, 0);
        double left = 1e300, right = -1e300;
        for (std::size_t i = first; i < first + alone.lines.size(); ++i) {
            left = std::min({left, all.lines.at(i).x1, all.lines.at(i).x2});
            right = std::max({right, all.lines.at(i).x1, all.lines.at(i).x2});
        }
        for (const DxfLine& l : alone.lines) {
            EXPECT_GE(std::min(l.x1, l.x2), extent.left) << section.title;
            EXPECT_LE(std::max(l.x1, l.x2), extent.right) << section.title;
        }
        EXPECT_GT(left, previousRight) << section.title;
        previousRight = right;
        first += alone.lines.size();
    }
}

// Code page 936 for what it holds, CAD's \U+ escape for what it lacks.
TEST(DxfFileTest, WritesChineseInCodePage936) {
    DxfDrawing drawing;
    drawing.texts.push_back({DxfLayer::Texts, 0, 0, 3.5, "受力筋 mm²"});
    const std::string bytes = DxfBytes(drawing, "x.dxf");
    EXPECT_NE(bytes.find("$DWGCODEPAGE\n  3\nANSI_936\n"), std::string::npos);
    // 受 B5 DC, 力 C1 A6, 筋 BD EE in code page 936.
    EXPECT_NE(bytes.find("\xCA\xDC\xC1\xA6\xBD\xEE mm\\U+00B2"), std::string::npos);
}

class ExportFileTest : public testing::TempFolderTest {};

// A height typed as 1e300 (the legacy boxes take it) once reached the DXF
// library, whose fixed buffer then overflowed and aborted the program. The
// drawing is refused by name instead, and a finite one still goes.
TEST_F(ExportFileTest, ADrawingBeyondAnyFootingIsRefused) {
    const RunRecord record = RecordRun({{InputBox::Height1, "1e300"}});
    const std::optional<SectionToDraw> section = RunSection(record, 1300, CheckSettings{});
    ASSERT_TRUE(section);
    const fs::path path = Folder() / "huge.dxf";
    try {
        WriteSectionDxf(path, {*section});
        ADD_FAILURE() << "a section 1E+300 mm high was drawn";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "a coordinate of 1E+300 mm is beyond any drawing");
    }
    EXPECT_FALSE(fs::exists(path));
    for (const double odd : testing::kOddNumbers) {
        DxfDrawing drawing;
        drawing.lines.push_back({DxfLayer::Outline, 0, 0, odd, 1000});
        const bool reachable = std::fabs(odd) <= 1e9;
        if (reachable) {
            EXPECT_NO_THROW(DxfBytes(drawing, path)) << odd;
        } else {
            EXPECT_THROW(DxfBytes(drawing, path), FileWriteError) << odd;
        }
    }
}

// The spreadsheet's number cells take any double: a finite one stays a
// number, whatever its size; NaN and infinity, which no spreadsheet holds,
// become their text.
TEST_F(ExportFileTest, OddNumbersMakeAWorkbook) {
    ExportTable table;
    table.sheetName = "odd";
    table.columns = {{"general", "", kAllDigits}, {"two decimals", "", 2}};
    for (const double odd : testing::kOddNumbers) table.rows.push_back({odd, odd});
    const fs::path path = Folder() / "odd.xlsx";
    WriteXlsx(path, {table});
    // A zip archive, whole.
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with("PK\x03\x04"));
    EXPECT_NE(bytes.find("PK\x05\x06"), std::string::npos);
}

// An existing file survives a writer that cannot finish: here the file size
// limit stops the write, as a full disk would.
TEST_F(ExportFileTest, AFailedWriteKeepsTheOldFile) {
    const RunRecord record = RecordRun();
    const project::Project project = project::ProjectFromText(testing::kThreeMarks);
    const project::Schedule schedule = project::ScheduleOf(project);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"xlsx", [&](const fs::path& p) { WriteXlsx(p, {ResultListTable(record)}); }},
        {"section", [&](const fs::path& p) { WriteSectionDxf(p, ProjectSections(project)); }},
        {"schedule", [&](const fs::path& p) { WriteScheduleDxf(p, schedule, "基础配筋表"); }},
    };
    for (const Case& c : cases) {
        const fs::path path = Folder() / (std::string(c.name) + ".out");
        c.write(path);
        const std::string whole = ReadBytes(path);
        ASSERT_GT(whole.size(), 2000u) << c.name;

        std::ofstream(path, std::ios::binary) << "the old file";
        {
            const testing::FileSizeLimit limit(1000);
            // The program's message alone: not libxlsxwriter's "[ERROR]" lines.
            ::testing::internal::CaptureStderr();
            EXPECT_THROW(c.write(path), FileWriteError) << c.name;
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
        }
        EXPECT_EQ(ReadBytes(path), "the old file") << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()),
                  std::ptrdiff_t(&c - cases + 1))
            << c.name << ": a half-written file is left behind";

        // A folder in the file's place is refused by name.
        const fs::path folder = Folder() / (std::string(c.name) + ".dir");
        fs::create_directory(folder);
        try {
            c.write(folder);
            ADD_FAILURE() << c.name << " wrote over a folder";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(std::string(error.what()), folder.string() + ": is a folder") << c.name;
        }
        fs::remove(folder);
    }
}

// Names and titles as read may hold control and direction characters: a
// NUL cut a cell short, a line feed split a DXF's group from its value, and
// XML with a control character is a workbook no spreadsheet opens. Read
// back, every file loads and holds each name as ShownText.
TEST_F(ExportFileTest, ControlCharactersReachNoFile) {
    const project::Project project = testing::ControlNamedProject();
    const project::Schedule schedule = project::ScheduleOf(project);
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> write;
        std::vector<std::string> expected;  // besides each name as shown
    } cases[] = {
        {"sections.dxf",
         [&](const fs::path& p) { WriteDxf(p, ProjectDrawing(project)); },
         {"M-?-2 条形基础剖面 b = 1300"}},
        {"schedule.dxf",
         [&](const fs::path& p) { WriteScheduleDxf(p, schedule, "基础配筋表"); },
         {}},
        {"schedule.xlsx",
         [&](const fs::path& p) { WriteXlsx(p, {ScheduleTable(schedule, project.title)}); },
         {std::string("工程名称：") + testing::kControlProjectNameShown,
          std::string("设计单位：") + testing::kControlOfficeShown}},
    };
    std::vector<std::string> args = {TAVREL_DUMP_TEXTS};
    for (const Case& c : cases) {
        c.write(Folder() / c.file);
        args.push_back((Folder() / c.file).string());
    }
    const testing::Outcome read = testing::RunProcess(TAVREL_PYTHON3, args, Folder());
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    const nlohmann::json files = nlohmann::json::parse(read.out);
    for (const Case& c : cases) {
        const std::vector<std::string> texts = files.at((Folder() / c.file).string());
        for (const std::string& text : texts) EXPECT_EQ(ShownText(text), text) << c.file;
        const auto holds = [&](const std::string& wanted) {
            return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
                return text.find(wanted) != std::string::npos;
            });
        };
        for (const testing::ControlText& name : testing::ControlTexts())
            EXPECT_TRUE(holds(name.shown)) << c.file << ": " << name.kind;
        for (const std::string& text : c.expected)
            EXPECT_TRUE(holds(text)) << c.file << ": " << text;
    }
}

// A signal that ends an export halfway leaves the old file and nothing
// else: neither a hidden file beside it nor a scratch folder in $TMPDIR.
TEST_F(ExportFileTest, ASignalHalfwayLeavesNothingBehind) {
    const RunRecord record = RecordRun();
    const project::Project project = project::ProjectFromText(testing::kThreeMarks);
    const fs::path out = Folder() / "out";
    const fs::path scratch = Folder() / "tmp";
    fs::create_directories(out);
    fs::create_directories(scratch);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"xlsx", [&](const fs::path& p) { WriteXlsx(p, {ResultListTable(record)}); }},
        {"dxf", [&](const fs::path& p) { WriteSectionDxf(p, ProjectSections(project)); }},
    };
    for (const Case& c : cases) {
        for (const WriteStage stage :
             {WriteStage::ScratchFileWritten, WriteStage::TemporaryFileWritten}) {
            SCOPED_TRACE(std::string(c.name) + (stage == WriteStage::ScratchFileWritten
                                                    ? ", in the scratch folder"
                                                    : ", beside the target"));
            const fs::path path = out / "t.out";
            std::ofstream(path, std::ios::binary) << "the old file";
            const int status = testing::StatusOfWriteStoppedAt(stage, SIGTERM, [&] {
                ::setenv("TMPDIR", scratch.c_str(), 1);
                c.write(path);
            });
            EXPECT_TRUE(testing::EndedBy(status, SIGTERM)) << "wait status " << status;
            EXPECT_EQ(ReadBytes(path), "the old file");
            EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
            EXPECT_TRUE(fs::is_empty(scratch));
        }
    }
}

}  // namespace
}  // namespace tavrel::exports
