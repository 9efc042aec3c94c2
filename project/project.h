// A project: the footing marks of one building, each a footing (the run's
// nine input texts among its record) with its chosen width and wall length,
// and the title block they share. Read from and written to the project
// file's JSON; no files here.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bar_layout.h"
#include "checks.h"
#include "footing.h"
#include "input_boxes.h"
#include "title_block.h"

namespace tavrel::project {

// Keys in the order they were read, so that a saved file diffs cleanly
// against the one opened.
using Json = nlohmann::ordered_json;

inline constexpr std::string_view kFormat = "tavrel-project";
// The version written. Version 1 kept a mark's nine texts only; version 2
// adds its footing (see ProjectText). Both are read.
inline constexpr int kVersion = 2;

// Longest text a file may hold anywhere: a note is a paragraph; a longer
// one is a damaged or foreign file, refused before it reaches a window or a
// page. A mark's name and the title fields are shorter still: at most
// kLongestTitleField characters, as the title block shows them.
inline constexpr std::size_t kLongestText = 4096;
// Deepest nesting of objects and lists a file may have.
inline constexpr int kDeepestNesting = 32;

// The title block a project keeps for all its marks: the fields of
// kTitleFields that are ofProject (a mark's name and a page's date are not).
struct ProjectTitle : TitleBlock {
    Json unknown = Json::object();  // keys of this version not known here, kept on save

    friend bool operator==(const ProjectTitle&, const ProjectTitle&) = default;
};

// Which of the row's bars the schedule lists as main bars: the detailing
// checks' suggestion for the grade (the default), or one of the design's
// own three layouts of that grade.
enum class MainBars { Suggestion, Layout1, Layout2, Layout3 };
enum class BarGrade { I, II };  // HPB235 (210 N/mm²) and HRB335 (310 N/mm²)

struct Mark {
    std::string name;   // "J-1"
    double length = 0;  // wall length, m
    double width = 0;   // the chosen row's footing width, mm
    // The nine boxes' texts among the rest of the footing's record.
    Footing footing;
    BarGrade grade = BarGrade::II;
    MainBars mainBars = MainBars::Suggestion;
    std::string notes;
    Json unknown = Json::object();
    Json unknownInputs = Json::object();
    // The footing's unknown keys; those of its parts under the part's key
    // ("wall", "loads", "ground", its "layers" as a list, "materials").
    Json unknownFooting = Json::object();

    const std::string& Text(InputBox box) const { return footing.Text(box); }
    friend bool operator==(const Mark&, const Mark&) = default;
};

// A new mark: the initial texts, the first range's upper width, 1 m of wall.
// Its footing knows no more than those texts say.
Mark NewMark(std::string name);

struct Project {
    ProjectTitle title;
    // The detailing checks' settings for the marks' suggestions; the
    // blinding layer also puts blinding concrete into the quantities.
    CheckSettings checks;
    std::vector<Mark> marks;
    Json unknown = Json::object();

    // The mark called `name`, or null.
    const Mark* MarkNamed(std::string_view name) const;
    friend bool operator==(const Project&, const Project&) = default;
};

// Why a file is not a project: where (a key path such as "marks[1].width",
// "line 3, column 5", or both: "title.project at line 4, column 15") and what.
class ProjectError : public std::runtime_error {
public:
    ProjectError(std::string where, std::string what)
        : std::runtime_error(where + ": " + what), m_where(std::move(where)) {}
    const std::string& Where() const { return m_where; }

private:
    std::string m_where;
};

// Reads a project file's text, in time linear in its length. Throws
// ProjectError for anything that is not a whole, valid project of a version
// this program knows, including a key given twice in one object, a number
// no double holds, a mark's name or title field that TitleFieldFault
// refuses, and a mark whose width is no row of its own run.
Project ProjectFromText(std::string_view text);

// Why `text` cannot be a mark's name or a title field, which the window,
// the pages and the exports show as they are: longer than
// kLongestTitleField characters, or holding a character that IsHiddenCharacter;
// empty when it can.
std::string TitleFieldFault(std::string_view text);

// The file's text: two-space indents, UTF-8 as is, a final line break.
std::string ProjectText(const Project& project);

// The batch options' names without their dashes, the inputs' keys in the
// file: "pressure", "wall", ...
std::string_view InputKey(InputBox box);

}  // namespace tavrel::project
