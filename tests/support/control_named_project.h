// The three marks' project with a mark named by each of ControlTexts (all
// of them J-1's copies) and control characters in its title, built in
// memory: a file holding such names is no longer read.
#pragma once

#include "control_texts.h"
#include "project.h"
#include "project_test_files.h"

namespace tavrel::testing {

inline constexpr const char* kControlProjectName = "滨江\xe2\x80\xae花园";
inline constexpr const char* kControlProjectNameShown = "滨江?花园";
inline constexpr const char* kControlOffice = "某\t设计院\x1b[2J";
inline constexpr const char* kControlOfficeShown = "某?设计院?[2J";

inline project::Project ControlNamedProject() {
    project::Project project = project::ProjectFromText(kThreeMarks);
    const project::Mark first = project.marks.front();
    project.marks.clear();
    for (const ControlText& c : ControlTexts()) {
        project.marks.push_back(first);
        project.marks.back().name = c.text;
    }
    project.title.project = kControlProjectName;
    project.title.office = kControlOffice;
    return project;
}

}  // namespace tavrel::testing
