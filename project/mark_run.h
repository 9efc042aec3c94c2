// A mark's own calculation run: its nine texts through the design, with no
// list and no report, kept as a record for the schedule, the sheet and the
// book.
#pragma once

#include <optional>
#include <string>

#include "project.h"
#include "run_record.h"

namespace tavrel::project {

// The run of the mark's texts. A failed run keeps its rows up to the failure
// and its facts in the record.
RunRecord MarkRun(const Mark& mark);

// Why the record has no row for the mark's width, as one line; empty when
// it has one.
std::string NoRowReason(const RunRecord& record, double width);

}  // namespace tavrel::project
