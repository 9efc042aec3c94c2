#include "check_overview_view.h"

#include <QAction>
#include <QBrush>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "number_rules.h"

namespace tavrel::ui {
namespace {

constexpr int kPassesColumn = 3;

}  // namespace

CheckOverviewView::CheckOverviewView(QWidget* parent) : QWidget(parent) {
    m_rules = new QLabel(this);
    m_rules->setObjectName(QStringLiteral("CheckRules"));
    m_rules->setTextFormat(Qt::PlainText);
    m_table = new QTreeWidget(this);
    m_table->setObjectName(QStringLiteral("CheckOverview"));
    m_table->setAccessibleName(QStringLiteral(u"构造检查一览"));
    m_table->setAccessibleDescription(QStringLiteral(
        u"每行一个条基宽度：条基高度 h，最小配筋面积，6 种设计配筋中满足全部构造要求的个数，"
        u"I 级、II 级建议配筋和分布筋；Ctrl+C 复制各行"));
    QStringList headers;
    for (const char* header : kCheckOverviewHeaders) headers << QString::fromUtf8(header);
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

    // The same tab-separated table the batch tool's --checks writes.
    auto* copy = new QAction(QString::fromUtf8(kCopyCaption), m_table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(CopyText()); });
    m_table->addAction(copy);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(m_table, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int line = m_table->indexOfTopLevelItem(item);
        if (line >= 0 && std::size_t(line) < m_checks.size())
            Q_EMIT WidthActivated(m_checks[std::size_t(line)].width);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rules);
    layout->addWidget(m_table);
    // What the columns and "无（需 …）" mean, the same key the document prints.
    auto* key = new QLabel(QString::fromUtf8(kCheckOverviewKey), this);
    key->setObjectName(QStringLiteral("CheckOverviewKey"));
    key->setTextFormat(Qt::PlainText);
    key->setWordWrap(true);
    layout->addWidget(key);
}

void CheckOverviewView::ShowRows(const RunRecord& record, const CheckSettings& settings) {
    m_rules->setText(QString::fromStdString(CheckRulesSummary(settings)));
    m_table->clear();
    m_checks = CheckRows(record, settings);
    QList<QTreeWidgetItem*> items;
    for (const RowCheck& check : m_checks) {
        QStringList texts;
        for (const std::string& text : CheckOverviewColumns(check))
            texts << QString::fromStdString(text);
        auto* item = new QTreeWidgetItem(texts);
        // None of the design's layouts can be built as it stands.
        if (check.PassingLayouts() == 0) item->setForeground(kPassesColumn, QBrush(Qt::red));
        items << item;
    }
    m_table->addTopLevelItems(items);
}

QString CheckOverviewView::CopyText() const {
    std::string text = CheckOverviewHeaderLine() + "\n";
    const bool all = m_table->selectedItems().isEmpty();
    for (int i = 0; i < m_table->topLevelItemCount(); ++i)
        if (all || m_table->topLevelItem(i)->isSelected())
            text += CheckOverviewLine(m_checks[std::size_t(i)]) + "\n";
    return QString::fromStdString(text);
}

void CheckOverviewView::SelectWidth(double width) {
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
