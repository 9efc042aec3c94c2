// A table of a run with one line per footing width, a line above it that
// says what it was made under, and its key below: Ctrl+C copies the lines
// tab-separated, Enter or a double click asks for that width's sheet. The
// checks overview and the design to today's codes are both one of these.
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "table.h"
#include "table_model.h"

class QLabel;
class QTreeView;

namespace tavrel::ui {

class OverviewTable : public QWidget {
    Q_OBJECT
public:
    // The object names of the table, the line above and the key, and what
    // a screen reader says of the table.
    struct Names {
        QString table, summary, key;
        QString accessibleName, accessibleDescription;
    };

    OverviewTable(const Names& names, const QString& key, QWidget* parent = nullptr);

    // Makes the line of this width the current one, if there is one.
    void SelectWidth(double width);

    QTreeView& Table() const { return *m_table; }
    const TableModel& Model() const { return *m_model; }

    // The selected lines, or all when none is, under the headers, tab-separated.
    QString CopyText() const;

Q_SIGNALS:
    // A line was double-clicked or Enter pressed on it.
    void WidthActivated(double width);

protected:
    // One line per row of `table`, of the width at the same place; the copy
    // gives the rows tab-separated under `header`.
    void SetLines(const QString& summary, std::vector<double> widths, tavrel::Table table,
                  std::vector<TableModel::Emphasis> emphasis, std::string header);

private:
    std::vector<double> m_widths;
    std::string m_header;
    QLabel* m_summary = nullptr;
    TableModel* m_model = nullptr;
    QTreeView* m_table = nullptr;
};

}  // namespace tavrel::ui
