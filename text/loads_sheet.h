// The width from the wall's loads as a section of the calculation sheet:
// every step with its numbers and the clause it comes from, in Chinese.
#pragma once

#include <string>

#include "calculation_sheet.h"
#include "width_from_loads.h"

namespace tavrel {

inline constexpr const char* kLoadsHeading = "地基承载力与基础宽度";

// The section "地基承载力与基础宽度": the inputs, f_a, the width that fails
// just before the one chosen and the chosen one, p_j, and the text the net
// pressure's box takes; or why no width of the table fits.
SheetSection LoadsSection(const LoadsDesign& design);

// "b = 1300 mm，p_j = 184.6 kN/m²", or that no width fits.
std::string LoadsResultLine(const LoadsDesign& design);

// The section under its own title, "由荷载确定条基宽度", as a sheet of its own.
CalculationSheet LoadsSheet(const LoadsDesign& design);

// The steps as the batch tool writes them: LoadsSheet, then the result line.
std::string LoadsText(const LoadsDesign& design);

// The sheet of the width the loads gave, with the section in front of its
// others; any other width's sheet as it was.
CalculationSheet WithLoadsSection(CalculationSheet sheet, const LoadsDesign& design);

}  // namespace tavrel
