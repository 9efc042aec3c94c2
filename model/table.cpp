#include "table.h"

#include "number_rules.h"

namespace tavrel {

std::string CellText(const Table& table, std::size_t row, std::size_t column) {
    if (row >= table.rows.size() || column >= table.columns.size() ||
        column >= table.rows[row].size())
        return {};
    const TableCell& cell = table.rows[row][column];
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<double>(&cell)) {
        const TableColumn& col = table.columns[column];
        if (col.decimals < 0) return FormatPlainNumber(*number);
        return col.dropZeros ? FormatRoundedNumber(*number, col.decimals)
                             : FormatFixedNumber(*number, col.decimals);
    }
    return {};
}

std::string HeadingWithUnit(const TableColumn& column) {
    if (column.unit.empty()) return column.heading;
    return column.heading + " (" + column.unit + ")";
}

std::vector<std::string> HeaderTexts(const std::vector<TableColumn>& columns) {
    std::vector<std::string> texts;
    texts.reserve(columns.size());
    for (const TableColumn& column : columns) texts.push_back(HeadingWithUnit(column));
    return texts;
}

std::vector<std::string> RowTexts(const Table& table, std::size_t row) {
    std::vector<std::string> texts;
    texts.reserve(table.columns.size());
    for (std::size_t c = 0; c < table.columns.size(); ++c) texts.push_back(CellText(table, row, c));
    return texts;
}

}  // namespace tavrel
