#include "row_sheet.h"

#include <utility>

#include "check_sheet.h"
#include "current_design_text.h"
#include "loads_sheet.h"

namespace tavrel {

std::optional<CalculationSheet> RowSheet(const RunRecord& record, double width,
                                         const CheckSettings& checks, SheetDigits digits,
                                         const std::optional<CurrentDesignSettings>& currentDesign,
                                         const LoadsDesign* loads) {
    std::optional<CalculationSheet> sheet = BuildSheetWithChecks(record, width, checks, digits);
    if (!sheet) return sheet;
    if (currentDesign) AddCurrentDesignSection(*sheet, record, *currentDesign);
    if (loads) sheet = WithLoadsSection(std::move(*sheet), *loads);
    return sheet;
}

}  // namespace tavrel
