// The detailing checks of every row of a run, one line per footing width:
// height, minimum area, how many design layouts pass, the suggested bars.
#pragma once

#include <vector>

#include <QWidget>

#include "checks.h"
#include "run_record.h"

class QLabel;
class QTreeWidget;

namespace tavrel::ui {

class CheckOverviewView : public QWidget {
    Q_OBJECT
public:
    explicit CheckOverviewView(QWidget* parent = nullptr);

    // The rows of a run, checked under `settings`.
    void ShowRows(const RunRecord& record, const CheckSettings& settings);

    // Makes the line of this width the current one, if there is one.
    void SelectWidth(double width);

    QTreeWidget& Table() const { return *m_table; }

    // The selected lines, or all when none is, under the headers: what
    // Copy puts on the clipboard, the batch tool's --checks text.
    QString CopyText() const;

Q_SIGNALS:
    // A line was double-clicked or Enter pressed on it.
    void WidthActivated(double width);

private:
    std::vector<RowCheck> m_checks;  // one per line of the table
    QLabel* m_rules = nullptr;
    QTreeWidget* m_table = nullptr;
};

}  // namespace tavrel::ui
