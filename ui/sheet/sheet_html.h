// A calculation sheet as the windows' text panes show it: the title, the
// numbered headings and the lines of the plain text, the checks' marks in
// colour.
#pragma once

#include <QFontMetricsF>
#include <QString>

#include "calculation_sheet.h"

namespace tavrel::ui {

// Each line broken where an engineer would break it (before a formula's
// "=", never inside a number with its unit) to fit `width` pixels in
// `metrics`, and never elsewhere.
QString SheetHtml(const CalculationSheet& sheet, const QFontMetricsF& metrics, double width);

}  // namespace tavrel::ui
