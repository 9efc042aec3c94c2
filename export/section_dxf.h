// A footing's section for CAD: at full size in millimetres, to be plotted
// at 1:20, with its bars, real dimensions, bar call-outs and a title.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calculation_sheet.h"
#include "design.h"
#include "dxf_drawing.h"
#include "project.h"
#include "section_geometry.h"

namespace tavrel::exports {

// Sections are drawn for plotting at 1:20: a 3.5 mm text is 70 mm high.
inline constexpr double kSectionScale = 20;

// One section to draw: the figure of a calculation sheet, the layout shown
// (an index into figure.layouts), and the title under it ("J-1").
struct SectionToDraw {
    SectionFigure figure;
    std::size_t layout = 0;
    std::string title;
};

// "J-1 条形基础剖面 b = 2000": the title under a section; without a mark
// for a run of the window or the batch tool.
std::string SectionTitle(const std::string& mark, double width);

// The section of a run's row of `width` as its sheet with the checks and
// `designs` draws it, with the layout the sheet shows first (a chosen
// design's own bars and letters come first). Empty when the run has no
// complete design for that width.
std::optional<SectionToDraw> RunSection(const RunRecord& record, double width,
                                        const CheckSettings& checks,
                                        const std::vector<ChosenDesign>& designs = {});

// Every mark's section, in the project's order, each with the main bars its
// schedule lists (the suggestion or the chosen design layout of its grade).
// A mark whose run has no row for its width is left out.
std::vector<SectionToDraw> ProjectSections(const project::Project& project);

// How far a section reaches left and right with its dimensions and texts.
struct SectionExtent {
    double left = 0, right = 0;
};

// Draws the section with its footing's bottom left corner at (x, 0). A
// figure that cannot be drawn to scale (no positive width or height) gets
// its title and a note only.
SectionExtent AddSection(DxfDrawing& drawing, const SectionToDraw& section, double x);
// The same for a section's geometry.
SectionExtent AddSection(DxfDrawing& drawing, const SectionGeometry& geometry, double x);

// The sections side by side, left to right, in one drawing.
DxfDrawing SectionDrawing(const std::vector<SectionToDraw>& sections);

// A project on one sheet: every mark's section side by side and, under
// them, the schedule as ScheduleDrawing draws it, enlarged to the sections'
// 1:20 so that it plots at its own size beside them.
DxfDrawing ProjectDrawing(const project::Project& project);

// SectionDrawing into a DXF file, whole or not at all; throws FileWriteError.
void WriteSectionDxf(const std::filesystem::path& path, const std::vector<SectionToDraw>& sections,
                     StreamTargets streams = StreamTargets::Refuse);

}  // namespace tavrel::exports
