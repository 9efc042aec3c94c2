// Both batch tools' view of a project file: `--project FILE` names one when
// FILE ends in ".json" or is an existing file (a title such as "滨江花园
// 3 号楼" is neither, and stays the title block's project), and then
// `--mark NAME` chooses one of its marks.
#pragma once

#include <map>
#include <string>

#include "input_boxes.h"
#include "project.h"

namespace tavrel::cli {

inline constexpr std::string_view kProjectOption = "--project";
inline constexpr std::string_view kMarkOption = "--mark";
inline constexpr std::string_view kScheduleOption = "--schedule";

// Whether the value given to --project names a project file.
bool NamesProjectFile(const std::string& value);

// The mark called `name`; throws std::runtime_error naming the marks the
// project has.
const project::Mark& MarkNamed(const project::Project& project, const std::string& name,
                               const std::string& path);

// The mark's nine texts, as the input options would give them.
std::map<InputBox, std::string> MarkTexts(const project::Mark& mark);

// The help lines of the project's options.
std::string ProjectOptionsHelp();

}  // namespace tavrel::cli
