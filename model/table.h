// A table as every output shows it: the document paints it, the workbook
// writes it, the windows show it through one item model. Its columns say
// once what they hold (heading, unit, decimals), and a number cell keeps
// its number, so that a workbook gets numbers and every view the same
// digits.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace tavrel {

enum class CellAlign { Left, Centre, Right };

inline constexpr int kAllDigits = -1;

struct TableColumn {
    std::string heading;  // "基础宽度"
    std::string unit;     // "mm"; empty for a column without one
    // A number cell's places; kAllDigits for as many as the number has
    // (FormatPlainNumber's text: a typed width, a wall length).
    int decimals = 0;
    // FormatRoundedNumber's text (trailing zeros dropped) rather than
    // FormatFixedNumber's.
    bool dropZeros = false;
    CellAlign align = CellAlign::Right;

    friend bool operator==(const TableColumn&, const TableColumn&) = default;
};

// Empty, a number, or a text shown as it stands.
using TableCell = std::variant<std::monostate, double, std::string>;

struct Table {
    std::vector<TableColumn> columns;
    std::vector<std::vector<TableCell>> rows;  // each as long as `columns`

    friend bool operator==(const Table&, const Table&) = default;
};

// A cell's text in every view: a number to its column's decimals, a text as
// it stands, nothing for an empty cell or one beyond the row.
std::string CellText(const Table& table, std::size_t row, std::size_t column);

// The column's heading with its unit as a header shows it: "基础宽度 (mm)".
std::string HeadingWithUnit(const TableColumn& column);

// Every column's HeadingWithUnit, and a row's CellText, in column order.
std::vector<std::string> HeaderTexts(const std::vector<TableColumn>& columns);
std::vector<std::string> RowTexts(const Table& table, std::size_t row);

}  // namespace tavrel
