// A project's reinforcement schedule for CAD: a table of lines and texts in
// paper millimetres, to be pasted onto a drawing sheet at 1:1.
#pragma once

#include <filesystem>
#include <string>

#include "dxf_drawing.h"
#include "schedule.h"

namespace tavrel::exports {

// The table's measures on paper, mm.
inline constexpr double kScheduleText = 3.5;
inline constexpr double kScheduleRow = 8;

// The header, one row per mark and the total line, as the schedule's own
// texts, each centred in its cell; the title above. Its top left corner is
// at (0, 0), rows going down.
DxfDrawing ScheduleDrawing(const project::Schedule& schedule, const std::string& title);

// ScheduleDrawing into a DXF file, whole or not at all; throws FileWriteError.
void WriteScheduleDxf(const std::filesystem::path& path, const project::Schedule& schedule,
                      const std::string& title, StreamTargets streams = StreamTargets::Refuse);

}  // namespace tavrel::exports
