// A calculation sheet as the windows' text panes show it: the title, the
// numbered headings and the lines of the plain text, the checks' marks in
// colour.
#pragma once

#include <QString>

#include "calculation_sheet.h"

namespace tavrel::ui {

QString SheetHtml(const CalculationSheet& sheet);

}  // namespace tavrel::ui
