#include "table_model.h"

#include <QBrush>
#include <QFont>

namespace tavrel::ui {

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::SetTable(Table table, std::vector<Emphasis> emphasis) {
    beginResetModel();
    m_table = std::move(table);
    m_emphasis = std::move(emphasis);
    endResetModel();
}

void TableModel::SetRow(int row, std::vector<TableCell> cells) {
    if (row < 0 || row >= rowCount()) return;
    m_table.rows[std::size_t(row)] = std::move(cells);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

const TableModel::Emphasis* TableModel::EmphasisOf(const QModelIndex& index) const {
    for (const Emphasis& emphasis : m_emphasis)
        if (emphasis.row == index.row() && emphasis.column == index.column()) return &emphasis;
    return nullptr;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const std::size_t row = std::size_t(index.row()), column = std::size_t(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QString::fromStdString(CellText(m_table, row, column));
        case Qt::TextAlignmentRole:
            switch (m_table.columns[column].align) {
                case CellAlign::Left: return QVariant();  // the view's own: left, centred
                case CellAlign::Centre: return int(Qt::AlignCenter);
                case CellAlign::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        case Qt::ForegroundRole:
            if (EmphasisOf(index)) return QBrush(Qt::red);
            return {};
        case Qt::FontRole:
            if (const Emphasis* emphasis = EmphasisOf(index); emphasis && emphasis->bold) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(HeadingWithUnit(m_table.columns[std::size_t(section)]));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (m_flags) return m_flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Q_EMIT CellEdited(index.row(), index.column(), value.toString());
    return true;
}

}  // namespace tavrel::ui
