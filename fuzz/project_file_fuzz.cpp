// Fuzz target: the project file reader on arbitrary bytes.
//
// Checks: a text is either refused with a ProjectError that says where and
// what, or read whole; a project that was read is written and read back to
// the same text (unknown keys kept), every mark's width is a row of its own
// run, its footing's wall and net pressure are the numbers its texts hold
// and its loads never come without the ground, and its names and title
// fields are ones the window may show. Nothing
// else may escape, not even the parser's own exceptions (a number no double
// holds).
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "mark_run.h"
#include "project.h"
#include "run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    project::Project project;
    try {
        project = project::ProjectFromText(text);
    } catch (const project::ProjectError& refused) {
        fuzz::Check(!refused.Where().empty() && std::string_view(refused.what()).size() > 2);
        return 0;
    }
    const std::string written = project::ProjectText(project);
    fuzz::Check(project::ProjectText(project::ProjectFromText(written)) == written);
    for (const project::Mark& mark : project.marks) {
        fuzz::Check(project::MarkRun(mark).RowOfWidth(mark.width) != nullptr);
        const Footing& footing = mark.footing;
        fuzz::Check(footing.wall.thickness == NumberOfText(mark.Text(InputBox::Wall)));
        fuzz::Check(footing.netPressure == NumberOfText(mark.Text(InputBox::Pressure)));
        fuzz::Check(!footing.loads || footing.ground);
        fuzz::Check(project::TitleFieldFault(mark.name).empty());
    }
    const project::ProjectTitle& t = project.title;
    for (const std::string* field : {&t.project, &t.designer, &t.checker, &t.approver, &t.office})
        fuzz::Check(project::TitleFieldFault(*field).empty());
    return 0;
}
