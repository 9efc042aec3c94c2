#include "overview_table.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "captions.h"
#include "number_rules.h"
#include "result_list_text.h"

namespace tavrel::ui {

OverviewTable::OverviewTable(const Names& names, const QString& key, QWidget* parent)
    : QWidget(parent) {
    m_summary = new QLabel(this);
    m_summary->setObjectName(names.summary);
    m_summary->setTextFormat(Qt::PlainText);
    m_model = new TableModel(this);
    m_table = new QTreeView(this);
    m_table->setObjectName(names.table);
    m_table->setAccessibleName(names.accessibleName);
    m_table->setAccessibleDescription(names.accessibleDescription);
    m_table->setModel(m_model);
    m_table->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->header()->setSectionsMovable(false);
    m_table->setRootIsDecorated(false);
    m_table->setUniformRowHeights(true);
    m_table->setAllColumnsShowFocus(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The same tab-separated table the batch tool writes.
    auto* copy = new QAction(QString::fromUtf8(kCopyCaption), m_table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(CopyText()); });
    m_table->addAction(copy);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(m_table, &QTreeView::activated, this, [this](const QModelIndex& index) {
        const int line = index.row();
        if (index.isValid() && line >= 0 && std::size_t(line) < m_widths.size())
            Q_EMIT WidthActivated(m_widths[std::size_t(line)]);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    // What the columns mean, the same key the document prints.
    auto* keyLabel = new QLabel(key, this);
    keyLabel->setObjectName(names.key);
    keyLabel->setTextFormat(Qt::PlainText);
    keyLabel->setWordWrap(true);
    layout->addWidget(keyLabel);
}

void OverviewTable::SetLines(const QString& summary, std::vector<double> widths,
                             tavrel::Table table, std::vector<TableModel::Emphasis> emphasis,
                             std::string header) {
    m_summary->setText(summary);
    m_widths = std::move(widths);
    m_header = std::move(header);
    m_model->SetTable(std::move(table), std::move(emphasis));
}

QString OverviewTable::CopyText() const {
    std::string text = m_header + "\n";
    const QItemSelectionModel& selection = *m_table->selectionModel();
    const bool all = !selection.hasSelection();
    const tavrel::Table& table = m_model->Contents();
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (all || selection.isRowSelected(int(i))) text += TabSeparated(RowTexts(table, i)) + "\n";
    return QString::fromStdString(text);
}

void OverviewTable::SelectWidth(double width) {
    const std::string text = FormatPlainNumber(width);
    const tavrel::Table& table = m_model->Contents();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (CellText(table, i, 0) != text) continue;
        // Current, not selected: the copy takes the whole table unless the
        // user selected lines.
        const QModelIndex line = m_model->index(int(i), 0);
        m_table->selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
        m_table->scrollTo(line);
        return;
    }
}

}  // namespace tavrel::ui
