#include "sheet_html.h"

#include <functional>
#include <vector>

#include "line_breaks.h"
#include "text_measure.h"

namespace tavrel::ui {
namespace {

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A line with the checks' marks in colour, so that a failed rule stands out.
QString MarkedHtml(const std::string& text) {
    return Html(text)
        .replace(u"✗"_qs, u"<span style=\"color:#c00000\">✗</span>"_qs)
        .replace(u"✓"_qs, u"<span style=\"color:#007000\">✓</span>"_qs);
}

}  // namespace

QString SheetHtml(const CalculationSheet& sheet, const QFontMetricsF& metrics, double width) {
    const double indent = metrics.averageCharWidth() * 3;
    const double hanging = indent * 2;
    document::CharacterWidths widths(metrics);
    const MeasureText measure = std::ref(widths);
    const QString first = QStringLiteral("<p style=\"margin:0 0 0 %1px; white-space:pre\">")
                              .arg(static_cast<int>(indent));
    const QString continued = QStringLiteral("<p style=\"margin:0 0 0 %1px; white-space:pre\">")
                                  .arg(static_cast<int>(hanging));
    QString html = QStringLiteral("<h3>") + Html(sheet.title) + QStringLiteral("</h3>");
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSection& section = sheet.sections[i];
        html += QStringLiteral("<p style=\"margin-top:0.8em; margin-bottom:0.2em\"><b>") +
                Html(NumberedHeading(i + 1, section.heading)) + QStringLiteral("</b></p>");
        for (const std::string& line : section.lines) {
            const std::vector<std::string> pieces =
                widths.Fits(line, width - indent)
                    ? std::vector<std::string>{line}
                    : BreakLine(line, width - indent, width - hanging, measure);
            for (std::size_t piece = 0; piece < pieces.size(); ++piece)
                html += (piece == 0 ? first : continued) + MarkedHtml(pieces[piece]) +
                        QStringLiteral("</p>");
        }
    }
    return html;
}

}  // namespace tavrel::ui
