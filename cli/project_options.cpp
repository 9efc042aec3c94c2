#include "project_options.h"

#include <filesystem>
#include <stdexcept>

#include "shown_text.h"

namespace tavrel::cli {

bool NamesProjectFile(const std::string& value) {
    std::error_code error;
    return value.ends_with(".json") || std::filesystem::is_regular_file(value, error);
}

const project::Mark& MarkNamed(const project::Project& project, const std::string& name,
                               const std::string& path) {
    if (const project::Mark* mark = project.MarkNamed(name)) return *mark;
    std::string names;
    for (const project::Mark& mark : project.marks)
        names += (names.empty() ? "" : ", ") + EscapedForMessage(mark.name);
    throw std::runtime_error("no mark " + QuotedForMessage(name) + " in " +
                             EscapedForMessage(path) +
                             (names.empty() ? ", which has none" : "; it has " + names));
}

std::map<InputBox, std::string> MarkTexts(const project::Mark& mark) {
    std::map<InputBox, std::string> texts;
    for (const InputBoxInfo& info : kInputBoxes) texts[info.box] = mark.Text(info.box);
    return texts;
}

std::string ProjectOptionsHelp() {
    return "  --project FILE   a project file (ending in .json, or an existing file):\n"
           "                   the inputs and the title block come from it\n"
           "  --mark NAME      with --project FILE: the mark to work on\n";
}

}  // namespace tavrel::cli
