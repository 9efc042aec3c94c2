#include "results_list.h"

#include <algorithm>

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "captions.h"
#include "result_list_text.h"
#include "window_layout.h"

namespace tavrel::ui {

static_assert(kResultListHeaders.size() == kListColumns);

namespace {

// Fits the columns anew when the desktop's font changes under the window.
class RefitOnFontChange : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange) FitColumns(static_cast<QTreeWidget&>(*watched));
        return false;
    }
};

// A view repaints its whole viewport when its window is activated or
// deactivated and when it gains or loses focus, so that the selection can
// change colour. Where the palette gives the inactive state the colours of
// the active one (Fusion's does), nothing changes but the current row's
// focus frame, so only that row is repainted: opening a sheet from the list
// then leaves the rest of the list alone.
class RepaintOnlyWhatFocusChanges : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::FocusIn:
            case QEvent::FocusOut: break;
            default: return false;
        }
        auto& viewport = static_cast<QWidget&>(*watched);
        auto& list = static_cast<QTreeWidget&>(*viewport.parentWidget());
        if (!list.palette().isEqual(QPalette::Active, QPalette::Inactive)) return false;
        if (const QModelIndex current = list.currentIndex(); current.isValid()) {
            const QRect cell = list.visualRect(current);
            viewport.update(QRect(0, cell.top(), viewport.width(), cell.height()));
        }
        return true;
    }
};

// What the widest cell of a column needs with the item margins. Each text
// is measured once (layouts such as " 6-300" repeat down a column), and
// only the widest goes through the delegate, which costs far more.
int WidestCell(const QTreeWidget& list, int column) {
    const QFontMetrics metrics = list.fontMetrics();
    QHash<QString, int> measured;
    int widest = -1;
    int widestRow = -1;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QString text = list.topLevelItem(row)->text(column);
        auto known = measured.constFind(text);
        if (known == measured.cend())
            known = measured.insert(text, metrics.horizontalAdvance(text));
        const int advance = *known;
        if (advance > widest) {
            widest = advance;
            widestRow = row;
        }
    }
    if (widestRow < 0) return 0;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.font = list.font();
    option.textElideMode = list.textElideMode();
    return list.itemDelegate()->sizeHint(option, list.model()->index(widestRow, column)).width();
}

}  // namespace

void SetUpResultList(QTreeWidget& list) {
    list.setColumnCount(kListColumns);
    QStringList headers;
    for (const char* header : kResultListHeaders) headers << QString::fromUtf8(header);
    list.setHeaderLabels(headers);

    QHeaderView& header = *list.header();
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The columns keep their order: Copy and the engineer's eye rely on it.
    header.setStretchLastSection(false);
    header.setSectionsMovable(false);

    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setSortingEnabled(false);
    // The columns are fitted to their texts; should one ever fall short, a
    // clipped digit shows that something is missing, an ellipsis hides it.
    list.setTextElideMode(Qt::ElideNone);
    FitColumns(list);
    list.installEventFilter(new RefitOnFontChange(&list));
    list.viewport()->installEventFilter(new RepaintOnlyWhatFocusChanges(&list));
}

void FitColumns(QTreeWidget& list) {
    const double scale = DrawnScale(list.font()).x;
    QHeaderView& header = *list.header();
    int columnsWidth = 0;
    for (int column = 0; column < kListColumns; ++column) {
        const int width = std::max({TwipsToPixels(kListColumnTwips[column], scale),
                                    header.sectionSizeHint(column), WidestCell(list, column)});
        header.resizeSection(column, width);
        columnsWidth += width;
    }
    // Room for the scroll bar that a long table brings, so that it never
    // covers the last column. The window's layout honours the minimum, so a
    // run of wider values widens the window rather than hide a column.
    list.setMinimumWidth(columnsWidth + 2 * list.frameWidth() +
                         list.verticalScrollBar()->sizeHint().width());
}

QStringList ListTexts(const ResultRow& row) {
    QStringList texts;
    texts.reserve(kListColumns);
    for (const std::string& text : ResultListColumns(row)) texts << QString::fromStdString(text);
    return texts;
}

ResultListRows::ResultListRows(QTreeWidget& list) : m_list(list) {}

ResultListRows::~ResultListRows() {
    if (!m_pending.isEmpty()) Flush();
}

void ResultListRows::ClearResultList() {
    qDeleteAll(m_pending);
    m_pending.clear();
    m_list.clear();
}

void ResultListRows::AddResultRow(const ResultRow& row) {
    m_pending.append(new QTreeWidgetItem(ListTexts(row)));
}

void ResultListRows::Flush() {
    if (!m_pending.isEmpty()) m_list.addTopLevelItems(m_pending);
    m_pending.clear();
    FitColumns(m_list);
}

QString CopyTextOfList(const QTreeWidget& list, const std::vector<ResultRow>& rows) {
    std::vector<const ResultRow*> selected, all;
    for (int i = 0; i < list.topLevelItemCount() && std::size_t(i) < rows.size(); ++i) {
        all.push_back(&rows[std::size_t(i)]);
        if (list.topLevelItem(i)->isSelected()) selected.push_back(all.back());
    }
    return QString::fromStdString(ResultListText(selected.empty() ? all : selected));
}

}  // namespace tavrel::ui
