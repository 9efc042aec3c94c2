// The sheet of a row as every output shows it, the window's pane, the batch
// tool's --sheet and the document, put together in one place so that they
// cannot differ.
#pragma once

#include <optional>

#include "calculation_sheet.h"
#include "checks.h"
#include "code_grades.h"
#include "run_record.h"
#include "width_from_loads.h"

namespace tavrel {

// The sheet of `width` with its detailing checks (BuildSheetWithChecks);
// with `currentDesign`, the design to today's codes as its last section and
// its bars offered to the drawing; and when the run's net pressure came
// from the wall's `loads`, their steps in front of the sheet of the width
// they gave. None where BuildSheetWithChecks gives none.
std::optional<CalculationSheet> RowSheet(const RunRecord& record, double width,
                                         const CheckSettings& checks, SheetDigits digits,
                                         const std::optional<CurrentDesignSettings>& currentDesign,
                                         const LoadsDesign* loads);

}  // namespace tavrel
