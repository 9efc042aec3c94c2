// A run kept only as its record: no list takes its rows and no report opens,
// whatever the save box says. For a view of a run that is not the window's
// (a project's mark, a sheet on the command line).
#pragma once

#include "calculation_run.h"
#include "run_record.h"

namespace tavrel {

// The record of CalculationRun over `inputs`. A failed run keeps its rows
// up to the failure and its facts in the record; nothing is thrown.
RunRecord RecordedRun(const RunInputs& inputs);

}  // namespace tavrel
