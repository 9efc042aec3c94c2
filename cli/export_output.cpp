#include "export_output.h"

#include <any>
#include <stdexcept>

#include "current_codes_design.h"
#include "export_table.h"
#include "failure.h"
#include "input_options.h"
#include "recorded_run.h"
#include "schedule.h"
#include "schedule_dxf.h"
#include "section_dxf.h"
#include "xlsx_file.h"

namespace tavrel::cli {
namespace {

// As a shell's redirection: --dxf /dev/stdout or a named pipe is written
// into, a pipe's reader awaited.
constexpr StreamTargets kStreams = StreamTargets::WriteInPlace;

std::optional<std::string> FailureOf(const RunRecord& record) {
    if (!record.failure) return std::nullopt;
    return FailureDescription(*record.failure);
}

// A design's table as the workbook takes it. The design to today's codes
// has its own sheet (with the original height beside the raised one); any
// other design's table goes as its record gives it.
exports::ExportTable WorkbookOf(const ChosenDesign& chosen, const RunRecord& record) {
    const Design& design = *chosen.design;
    if (&design == &CurrentCodesDesign())
        return exports::CurrentDesignTable(
            record, std::any_cast<const CurrentDesignSettings&>(chosen.settings));
    exports::ExportTable workbook;
    static_cast<Table&>(workbook) = TableOf(design, record, chosen.settings);
    workbook.sheetName = std::string(design.chapterTitle);
    workbook.title = {std::string(design.chapterTitle), design.summary(chosen.settings)};
    workbook.notes = {std::string(design.key)};
    return workbook;
}

void WriteDxfFile(const ReportOptions& options, const std::optional<project::Project>& project,
                  const RunInputs& inputs) {
    const std::string& path = *options.dxfPath;
    if (project && options.schedule) {
        exports::WriteScheduleDxf(path, project::ScheduleOf(*project), "基础配筋表", kStreams);
        return;
    }
    if (project && !options.markName) {
        exports::WriteDxf(path, exports::ProjectDrawing(*project), kStreams);
        return;
    }
    const double width = *options.sheetWidth;
    const RunRecord record = RecordedRun(inputs);
    if (!record.RowOfWidth(width)) throw std::runtime_error(NoSheetReason(record, width));
    std::optional<exports::SectionToDraw> section =
        exports::RunSection(record, width, options.checkSettings, options.designs.Chosen());
    if (!section) throw std::runtime_error(NoSheetReason(record, width));
    if (options.markName) section->title = exports::SectionTitle(*options.markName, width);
    exports::WriteSectionDxf(path, {*section}, kStreams);
}

}  // namespace

std::optional<std::string> WriteExportFile(const ReportOptions& options,
                                           const std::optional<project::Project>& project,
                                           const RunInputs& inputs) {
    if (options.dxfPath) {
        WriteDxfFile(options, project, inputs);
        return std::nullopt;
    }
    if (project && options.schedule) {
        exports::WriteXlsx(*options.xlsxPath,
                           {exports::ScheduleTable(project::ScheduleOf(*project), project->title)},
                           kStreams);
        return std::nullopt;
    }
    const RunRecord record = RecordedRun(inputs);
    exports::WriteXlsx(
        *options.xlsxPath,
        {options.designs.FirstWanted() ? WorkbookOf(options.designs.Chosen().front(), record)
         : options.checks              ? exports::CheckOverviewTable(record, options.checkSettings)
                                       : exports::ResultListTable(record)},
        kStreams);
    return FailureOf(record);
}

}  // namespace tavrel::cli
