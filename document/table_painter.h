// A Table on a page: its columns fitted to their texts and the page, its
// header and its rows in a grid. The calculation document's tables and the
// project book's schedule are all painted here, so that they fit and look
// alike.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include <QFont>
#include <QRectF>
#include <QString>

#include "table.h"

class QPaintDevice;
class QPainter;

namespace tavrel::document {

// Below this a printed digit stops being legible.
inline constexpr double kSmallestTablePt = 5;

// How a kind of table is set: its font before fitting, its rows' heights,
// the room beside a cell's text, and how its header reads.
struct TableStyle {
    QFont font;
    double headerRowMm = 6;
    double rowMm = 4.6;
    // Each side of the widest text when the columns are fitted, and each
    // side of a text as it is painted.
    double paddingMm = 1.2;
    double insetMm = 1.2;
    // The header's heading over its unit, centred ("钢筋" over "(kg/m)");
    // else heading and unit on one line, set as the cells are.
    bool headingOverUnit = false;
    // A column that takes at most this share of the page, or its header's
    // width if that is more: a long text is cut short in it rather than
    // pushing the figures off the page.
    std::size_t shortenedColumn = std::numeric_limits<std::size_t>::max();
    double shortenedShare = 1;
};

// The font the table is painted in and each column's width, in device units.
struct FittedTable {
    QFont font;
    std::vector<double> widths;
};

// Every column as wide as its widest text, the spare width shared out in
// proportion; a table wider than `pageWidth` gets a smaller font instead,
// down to kSmallestTablePt, since a cut-off digit would read as another
// number.
FittedTable FitTable(const Table& table, const TableStyle& style, const QPaintDevice& device,
                     double pageWidth);

// A column's header as the style writes it.
QString HeaderText(const TableColumn& column, const TableStyle& style);

// The header row and rows [first, last) from `top`, `left` at 0; the
// painter's pen draws the grid.
void PaintTable(QPainter& painter, const Table& table, const FittedTable& fitted,
                const TableStyle& style, double top, std::size_t first, std::size_t last);

// A text on one line in a cell: a text too long shrinks down to
// kSmallestTablePt and is then shortened with an ellipsis, so that it never
// runs into the next cell.
struct FittedText {
    QString shown;
    QFont font;
};
FittedText FitText(const QPaintDevice* device, double width, const QString& text, QFont font);

// Sets `font` unless the painter has it already. Setting a font, even the
// same again, gives the painter a fresh copy that looks its font engines up
// anew for the next text it draws or measures: thousands of lines and cells
// paid that once each.
void UseFont(QPainter& painter, const QFont& font);

void DrawFitted(QPainter& painter, const QRectF& cell, const FittedText& fitted,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
void DrawFitted(QPainter& painter, const QRectF& cell, const QString& text, const QFont& font,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace tavrel::document
