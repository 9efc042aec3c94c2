#include "sheet_pane.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>

#include "sheet_html.h"

namespace tavrel::ui {

SheetPane::SheetPane(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    // A sheet is longer than the pane: a scroll bar that came and went
    // would change the width the lines were broken for.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SheetPane::ShowSheet(CalculationSheet sheet, QString tail) {
    m_sheet = std::move(sheet);
    m_tail = std::move(tail);
    m_renderedWidth = -1;
    Render();
}

void SheetPane::ShowText(const QString& text) {
    m_sheet.reset();
    m_renderedWidth = -1;
    setPlainText(text);
}

void SheetPane::WaitForSize(bool wait) {
    m_waiting = wait;
    Render();
}

void SheetPane::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    Render();
}

void SheetPane::showEvent(QShowEvent* event) {
    QTextBrowser::showEvent(event);
    Render();
}

void SheetPane::Render() {
    const int width = viewport()->width();
    if (!m_sheet || m_waiting || !isVisible() || width == m_renderedWidth) return;
    QScrollBar* scroll = verticalScrollBar();
    const double at = scroll->maximum() > 0 ? double(scroll->value()) / scroll->maximum() : 0;
    const double margin = 2 * document()->documentMargin() + 2;
    // Set first: laying the text out may resize the pane again.
    m_renderedWidth = width;
    setHtml(SheetHtml(*m_sheet, QFontMetricsF(font()), width - margin) + m_tail);
    scroll->setValue(static_cast<int>(at * scroll->maximum() + 0.5));
}

}  // namespace tavrel::ui
