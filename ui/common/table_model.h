// A Table as the windows show it: one item model under every table view
// (the sheet window's overviews, the project window's marks), so that a
// view shows the same texts the document prints and the workbook holds.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>

#include "table.h"

namespace tavrel::ui {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A cell that must not pass unseen in a long table: red, and bold if asked.
    struct Emphasis {
        int row = 0, column = 0;
        bool bold = false;
    };
    // What the user may do with a cell; selectable and enabled unless told.
    using Flags = std::function<Qt::ItemFlags(const QModelIndex&)>;

    explicit TableModel(QObject* parent = nullptr);

    // The whole table anew, and the cells that stand out in it.
    void SetTable(Table table, std::vector<Emphasis> emphasis = {});
    // One row's cells anew, the columns as they were.
    void SetRow(int row, std::vector<TableCell> cells);
    const Table& Contents() const { return m_table; }
    void SetFlags(Flags flags) { m_flags = std::move(flags); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit changes nothing here: the text typed goes to CellEdited, and
    // whoever owns the content sets the row anew if it takes it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void CellEdited(int row, int column, const QString& text);

private:
    const Emphasis* EmphasisOf(const QModelIndex& index) const;

    Table m_table;
    std::vector<Emphasis> m_emphasis;
    Flags m_flags;
};

}  // namespace tavrel::ui
