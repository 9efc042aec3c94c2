// A calculation sheet in a text pane, its lines broken where an engineer
// breaks them (see SheetHtml) for the pane's width, and again when the
// width changes.
#pragma once

#include <optional>

#include <QString>
#include <QTextBrowser>

#include "calculation_sheet.h"

namespace tavrel::ui {

class SheetPane : public QTextBrowser {
public:
    explicit SheetPane(QWidget* parent);

    // `sheet`, then `tail` (HTML), laid out once the pane can be.
    void ShowSheet(CalculationSheet sheet, QString tail = {});
    // A message instead of a sheet: nothing to break.
    void ShowText(const QString& text);

    // A window being shown passes its panes through sizes on the way to its
    // own; one that says when it has its size (from its showEvent) has the
    // sheet laid out once, for that width. Until then, or when never told,
    // the pane lays out whenever it is shown or resized.
    void WaitForSize(bool wait);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Render();

    std::optional<CalculationSheet> m_sheet;
    QString m_tail;
    int m_renderedWidth = -1;  // the width the sheet was last broken for; -1: not yet
    bool m_waiting = false;
};

}  // namespace tavrel::ui
