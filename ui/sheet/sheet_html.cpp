#include "sheet_html.h"

#include <vector>

#include "text_measure.h"

namespace tavrel::ui {
namespace {

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A line with the checks' marks in colour, so that a failed rule stands out.
QString MarkedHtml(const std::string& text) {
    return Html(text)
        .replace(u"✗"_qs, u"<span class=\"fail\">✗</span>"_qs)
        .replace(u"✓"_qs, u"<span class=\"pass\">✓</span>"_qs);
}

}  // namespace

QString SheetHtml(const CalculationSheet& sheet, const QFontMetricsF& metrics, double width) {
    const double indent = metrics.averageCharWidth() * 3;
    const double hanging = indent * 2;
    document::CharacterWidths widths(metrics);
    // The styles stand once in the head: a style attribute on each of the
    // sheet's hundred-odd paragraphs costs more to parse than the text.
    QString html = QStringLiteral(
                       "<html><head><style>"
                       "p.line { margin:0 0 0 %1px; white-space:pre }"
                       " p.more { margin:0 0 0 %2px; white-space:pre }"
                       " p.heading { margin-top:0.8em; margin-bottom:0.2em }"
                       " span.fail { color:#c00000 } span.pass { color:#007000 }"
                       "</style></head><body>")
                       .arg(static_cast<int>(indent))
                       .arg(static_cast<int>(hanging));
    const QString first = QStringLiteral("<p class=\"line\">");
    const QString continued = QStringLiteral("<p class=\"more\">");
    html += QStringLiteral("<h3>") + Html(sheet.title) + QStringLiteral("</h3>");
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSection& section = sheet.sections[i];
        html += QStringLiteral("<p class=\"heading\"><b>") +
                Html(NumberedHeading(i + 1, section.heading)) + QStringLiteral("</b></p>");
        for (const std::string& line : section.lines) {
            const std::vector<std::string> pieces =
                widths.Pieces(line, width - indent, width - hanging);
            for (std::size_t piece = 0; piece < pieces.size(); ++piece)
                html += (piece == 0 ? first : continued) + MarkedHtml(pieces[piece]) +
                        QStringLiteral("</p>");
        }
    }
    return html;
}

}  // namespace tavrel::ui
