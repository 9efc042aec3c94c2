#include "design.h"

#include <algorithm>
#include <utility>

#include "check_sheet.h"
#include "loads_sheet.h"

namespace tavrel {

Table TableOf(const Design& design, const RunRecord& record, const DesignSettings& settings) {
    Table table{design.columns, {}};
    table.rows.reserve(record.rows.size());
    for (std::size_t i = 0; i < record.rows.size(); ++i)
        table.rows.push_back(design.line(record, i, settings));
    return table;
}

std::string HeaderLine(const Design& design) {
    std::string line;
    for (std::size_t i = 0; i < design.columns.size(); ++i) {
        if (i > 0) line += '\t';
        line += HeadingWithUnit(design.columns[i]);
    }
    return line;
}

std::string LineOf(const Table& table, std::size_t row) {
    std::string line;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) line += '\t';
        line += CellText(table, row, i);
    }
    return line;
}

std::optional<CalculationSheet> SheetOfDesigns(const RunRecord& record, double width,
                                               const CheckSettings& checks, SheetDigits digits,
                                               const std::vector<ChosenDesign>& designs,
                                               const LoadsDesign* loads) {
    std::optional<CalculationSheet> sheet = BuildSheetWithChecks(record, width, checks, digits);
    if (!sheet) return sheet;
    for (const ChosenDesign& chosen : designs)
        if (chosen.design->addSection) chosen.design->addSection(*sheet, record, chosen.settings);
    if (loads) sheet = WithLoadsSection(std::move(*sheet), *loads);
    return sheet;
}

std::optional<SectionGeometry> FigureOf(const ChosenDesign& chosen, const RunRecord& record,
                                        double width, const CheckSettings& checks) {
    const std::optional<CalculationSheet> sheet =
        SheetOfDesigns(record, width, checks, SheetDigits::Engineer, {chosen}, nullptr);
    if (!sheet || !sheet->figure || sheet->figure->layouts.empty()) return std::nullopt;
    const SectionFigure& figure = *sheet->figure;
    return SectionGeometryOf(figure, std::min(figure.shown, figure.layouts.size() - 1));
}

}  // namespace tavrel
