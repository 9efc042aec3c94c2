#include "table_painter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace tavrel::document {
namespace {

const QColor kHeaderShade = QColor(225, 225, 225);

double PerMm(const QPaintDevice& device) { return device.logicalDpiY() / 25.4; }

Qt::Alignment AlignmentOf(CellAlign align) {
    switch (align) {
        case CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
        case CellAlign::Right: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace

QString HeaderText(const TableColumn& column, const TableStyle& style) {
    if (!style.headingOverUnit || column.unit.empty())
        return QString::fromStdString(HeadingWithUnit(column));
    return QString::fromStdString(column.heading + "\n(" + column.unit + ")");
}

FittedTable FitTable(const Table& table, const TableStyle& style, const QPaintDevice& device,
                     double pageWidth) {
    const double padding = 2 * style.paddingMm * PerMm(device);
    const std::size_t columns = table.columns.size();
    FittedTable fitted{style.font, std::vector<double>(columns, 0)};
    for (;;) {
        const QFontMetricsF metrics(fitted.font, &device);
        double total = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            double widest = 0;
            for (const QString& line : HeaderText(table.columns[c], style).split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const double header = widest;
            for (std::size_t r = 0; r < table.rows.size(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(
                                              QString::fromStdString(CellText(table, r, c))));
            if (c == style.shortenedColumn)
                widest = std::min(widest, std::max(header, pageWidth * style.shortenedShare));
            fitted.widths[c] = widest + padding;
            total += fitted.widths[c];
        }
        if (total <= pageWidth || fitted.font.pointSizeF() <= kSmallestTablePt) {
            const double spread = std::max(1.0, pageWidth / total);
            for (double& width : fitted.widths) width *= spread;
            return fitted;
        }
        fitted.font.setPointSizeF(
            std::max(kSmallestTablePt, fitted.font.pointSizeF() * pageWidth / total * 0.98));
    }
}

void PaintTable(QPainter& painter, const Table& table, const FittedTable& fitted,
                const TableStyle& style, double top, std::size_t first, std::size_t last) {
    const double perMm = PerMm(*painter.device());
    const double inset = style.insetMm * perMm;
    const auto inside = [&](const QRectF& cell) { return cell.adjusted(inset, 0, -inset, 0); };
    const std::vector<double>& widths = fitted.widths;

    const double headerHeight = style.headerRowMm * perMm;
    painter.fillRect(
        QRectF(0, top, std::accumulate(widths.begin(), widths.end(), 0.0), headerHeight),
        kHeaderShade);
    double x = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const QRectF cell(x, top, widths[c], headerHeight);
        painter.drawRect(cell);
        const QString header = HeaderText(table.columns[c], style);
        if (style.headingOverUnit) {
            UseFont(painter, fitted.font);
            painter.drawText(cell, Qt::AlignCenter, header);
        } else {
            DrawFitted(painter, inside(cell), header, fitted.font);
        }
        x += widths[c];
    }

    const double rowHeight = style.rowMm * perMm;
    double y = top + headerHeight;
    for (std::size_t r = first; r < last && r < table.rows.size(); ++r, y += rowHeight) {
        x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c], rowHeight);
            painter.drawRect(cell);
            DrawFitted(painter, inside(cell), QString::fromStdString(CellText(table, r, c)),
                       fitted.font, AlignmentOf(table.columns[c].align));
            x += widths[c];
        }
    }
}

FittedText FitText(const QPaintDevice* device, double width, const QString& text, QFont font) {
    QString shown = text;
    for (;;) {
        const QFontMetricsF metrics(font, device);
        const double advance = metrics.horizontalAdvance(text);
        if (advance <= width) break;
        if (font.pointSizeF() <= kSmallestTablePt) {
            shown = metrics.elidedText(text, Qt::ElideRight, width);
            break;
        }
        font.setPointSizeF(std::max(kSmallestTablePt, font.pointSizeF() * width / advance));
    }
    return {shown, font};
}

void UseFont(QPainter& painter, const QFont& font) {
    if (painter.font() != font) painter.setFont(font);
}

void DrawFitted(QPainter& painter, const QRectF& cell, const FittedText& fitted,
                Qt::Alignment alignment) {
    UseFont(painter, fitted.font);
    painter.drawText(cell, alignment | Qt::TextSingleLine, fitted.shown);
}

void DrawFitted(QPainter& painter, const QRectF& cell, const QString& text, const QFont& font,
                Qt::Alignment alignment) {
    // Measured in the painter's own copy of the font, whose engines are
    // already found.
    UseFont(painter, font);
    DrawFitted(painter, cell, FitText(painter.device(), cell.width(), text, painter.font()),
               alignment);
}

}  // namespace tavrel::document
