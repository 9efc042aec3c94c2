// The title block of a calculation: for whom, by whom, of which footing and
// when. One table of its fields gives each its key in the project and
// settings files, its caption in 项目信息, the project window and the
// exports' headings, its label in the document's title block and its option
// on tavrel-pdf's command line, so that no output drops a field or names it
// otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The longest title field (project, mark, designer, checker, date), in
// characters: a project's name fits with room to spare, and the document's
// title block shows no more than this of a field.
inline constexpr std::size_t kLongestTitleField = 200;

// The fields' texts, UTF-8 as typed; every output cleans them as it shows
// them (ShownText). Empty for a field nobody filled.
struct TitleBlock {
    std::string office;    // 设计单位: the design office
    std::string project;   // 工程名称
    std::string mark;      // 基础编号: the footing's mark on the drawings
    std::string designer;  // 设计
    std::string checker;   // 校核
    std::string approver;  // 审核: who approves the calculation
    std::string date;      // 日期: the day a document is made, never kept

    friend bool operator==(const TitleBlock&, const TitleBlock&) = default;
};

struct TitleFieldInfo {
    std::string TitleBlock::*text;
    std::string_view key;      // in the project file's "title" and the settings file
    std::string_view caption;  // where there is room: 项目信息, the exports, the book's title page
    std::string_view label;   // in the document's title block, where there is little
    std::string_view option;  // tavrel-pdf's option
    std::string_view help;    // and its help
    // Kept by a project for all its marks; the mark and the date belong to
    // each page.
    bool ofProject;
};

// In the order of 项目信息's boxes and the exports' heading lines.
inline constexpr std::array<TitleFieldInfo, 7> kTitleFields = {{
    {&TitleBlock::project, "project", "工程名称", "项目", "--project", "title block: project",
     true},
    {&TitleBlock::mark, "mark", "基础编号", "基础编号", "--mark", "title block: footing mark",
     false},
    {&TitleBlock::office, "office", "设计单位", "设计单位", "--office",
     "title block: design office (设计单位)", true},
    {&TitleBlock::designer, "designer", "设计", "设计", "--designer", "title block: designed by",
     true},
    {&TitleBlock::checker, "checker", "校核", "校核", "--checker", "title block: checked by", true},
    {&TitleBlock::approver, "approver", "审核", "审核", "--approver",
     "title block: approved by (审核)", true},
    {&TitleBlock::date, "date", "日期", "日期", "--date",
     "title block: date [today, as 2026-12-31]", false},
}};

// The field whose text is `text`.
const TitleFieldInfo& TitleFieldOf(std::string TitleBlock::*text);

// "工程名称：滨江花园" for each filled field, in kTitleFields' order: the
// heading lines of an exported table.
std::vector<std::string> TitleLines(const TitleBlock& title);

// The fields a project keeps, the others left empty.
TitleBlock ProjectFields(const TitleBlock& title);
// The entries of those fields, in kTitleFields' order.
std::vector<TitleFieldInfo> ProjectTitleFields();

}  // namespace tavrel
