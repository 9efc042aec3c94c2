// tavrel-report's --dxf and --xlsx: the files for CAD and spreadsheets,
// chosen by the other options as its text outputs are.
#pragma once

#include <optional>
#include <string>

#include "calculation_run.h"
#include "project.h"
#include "report_command_line.h"

namespace tavrel::cli {

// Writes the file of options.dxfPath or options.xlsxPath:
// - DXF: with --project FILE --schedule the schedule as a table, with
//   --project FILE alone every mark's section side by side over the
//   schedule, otherwise the section of the row of --sheet WIDTH of the run
//   (of --mark NAME's inputs, at its own width unless --sheet says);
// - XLSX: the schedule (--project FILE --schedule), the checks overview
//   (--checks), or the results list.
// Returns the run's failure, as one line, when the table holds only the rows
// up to it; throws std::exception (FileWriteError for the file) otherwise.
std::optional<std::string> WriteExportFile(const ReportOptions& options,
                                           const std::optional<project::Project>& project,
                                           const RunInputs& inputs);

}  // namespace tavrel::cli
