#include "overview_table.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions.h"
#include "number_rules.h"

namespace tavrel::ui {

OverviewTable::OverviewTable(const Names& names, const QStringList& headers, const QString& key,
                             QWidget* parent)
    : QWidget(parent) {
    m_summary = new QLabel(this);
    m_summary->setObjectName(names.summary);
    m_summary->setTextFormat(Qt::PlainText);
    m_table = new QTreeWidget(this);
    m_table->setObjectName(names.table);
    m_table->setAccessibleName(names.accessibleName);
    m_table->setAccessibleDescription(names.accessibleDescription);
    m_table->setHeaderLabels(headers);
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

    connect(m_table, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int line = m_table->indexOfTopLevelItem(item);
        if (line >= 0 && std::size_t(line) < m_widths.size())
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
                             const QList<QTreeWidgetItem*>& items, std::string header,
                             std::vector<std::string> copyLines) {
    m_summary->setText(summary);
    m_table->clear();
    m_widths = std::move(widths);
    m_header = std::move(header);
    m_copyLines = std::move(copyLines);
    m_table->addTopLevelItems(items);
}

QString OverviewTable::CopyText() const {
    std::string text = m_header + "\n";
    const bool all = m_table->selectedItems().isEmpty();
    for (int i = 0; i < m_table->topLevelItemCount(); ++i)
        if (all || m_table->topLevelItem(i)->isSelected())
            text += m_copyLines[std::size_t(i)] + "\n";
    return QString::fromStdString(text);
}

void OverviewTable::SelectWidth(double width) {
    const QString text = QString::fromStdString(FormatPlainNumber(width));
    for (int i = 0; i < m_table->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_table->topLevelItem(i);
        if (item->text(0) != text) continue;
        // Current, not selected: the copy takes the whole table unless the
        // user selected lines.
        m_table->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        m_table->scrollToItem(item);
        return;
    }
}

}  // namespace tavrel::ui
