// The tables a spreadsheet receives: the results list, the checks overview,
// the design to today's codes and a project's schedule, as cells that keep
// numbers as numbers. Every further overview gives its own ExportTable, and
// WriteXlsx takes it beside these.
#pragma once

#include <string>
#include <vector>

#include "checks.h"
#include "code_grades.h"
#include "project.h"
#include "run_record.h"
#include "schedule.h"
#include "table.h"

namespace tavrel::exports {

// A worksheet: the table with its cells (bar layouts stay text, numbers
// stay numbers, units in the columns) and the lines around it.
struct ExportTable : Table {
    std::string sheetName;           // the worksheet's tab
    std::vector<std::string> title;  // the title block: lines above the table
    std::vector<std::string> notes;  // lines under the table: what its columns mean
};

// The results list: its ten columns with their units, the listed rows, and
// the inputs the run read in its title block.
ExportTable ResultListTable(const RunRecord& record);

// The checks overview of the record's rows under `settings`, with the rules
// in its title block; its key under the table.
ExportTable CheckOverviewTable(const RunRecord& record, const CheckSettings& settings);

// The record's rows designed to today's codes under `settings`, with the
// settings in its title block and the overview's key under the table.
ExportTable CurrentDesignTable(const RunRecord& record, const CurrentDesignSettings& settings);

// The project's reinforcement schedule with its total line; the project's
// title block on top.
ExportTable ScheduleTable(const project::Schedule& schedule, const project::ProjectTitle& title);

}  // namespace tavrel::exports
