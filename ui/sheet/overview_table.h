// A table of a run with one line per footing width, a line above it that
// says what it was made under, and its key below: Ctrl+C copies the lines
// tab-separated, Enter or a double click asks for that width's sheet. The
// checks overview and the design to today's codes are both one of these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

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

    OverviewTable(const Names& names, const QStringList& headers, const QString& key,
                  QWidget* parent = nullptr);

    // Makes the line of this width the current one, if there is one.
    void SelectWidth(double width);

    QTreeWidget& Table() const { return *m_table; }

    // The selected lines, or all when none is, under the headers, tab-separated.
    QString CopyText() const;

Q_SIGNALS:
    // A line was double-clicked or Enter pressed on it.
    void WidthActivated(double width);

protected:
    // One line per item, of the width at the same place, and the same line
    // tab-separated for the copy under `header`.
    void SetLines(const QString& summary, std::vector<double> widths,
                  const QList<QTreeWidgetItem*>& items, std::string header,
                  std::vector<std::string> copyLines);

private:
    std::vector<double> m_widths;
    std::string m_header;
    std::vector<std::string> m_copyLines;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_table = nullptr;
};

// A line's texts for its item.
QStringList Texts(const auto& columns) {
    QStringList texts;
    for (const std::string_view text : columns)
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return texts;
}

}  // namespace tavrel::ui
