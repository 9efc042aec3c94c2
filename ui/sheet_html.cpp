#include "sheet_html.h"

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

QString SheetHtml(const CalculationSheet& sheet) {
    QString html = QStringLiteral("<h3>") + Html(sheet.title) + QStringLiteral("</h3>");
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSection& section = sheet.sections[i];
        html += QStringLiteral("<p style=\"margin-top:0.8em; margin-bottom:0.2em\"><b>") +
                Html(NumberedHeading(i + 1, section.heading)) + QStringLiteral("</b></p>");
        for (const std::string& line : section.lines)
            html += QStringLiteral("<p style=\"margin:0 0 0 1.5em; white-space:pre-wrap\">") +
                    MarkedHtml(line) + QStringLiteral("</p>");
    }
    return html;
}

}  // namespace tavrel::ui
