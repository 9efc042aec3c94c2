#include "sheet_window.h"

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions.h"
#include "check_overview_view.h"
#include "check_settings_menu.h"
#include "check_sheet.h"
#include "current_design_menu.h"
#include "design_tabs.h"
#include "export_actions.h"
#include "failure_text.h"
#include "number_rules.h"
#include "section_drawing.h"
#include "sheet_pane.h"
#include "window_model.h"

namespace tavrel::ui {

namespace {

constexpr char kSheetCaption[] = "计算过程";
constexpr char kLayoutCaption[] = "配筋：";
// The sheet with every digit the run computed, as tavrel-report --sheet --exact.
constexpr char kExactCaption[] = "全部位数";
constexpr char kCheckOverviewCaption[] = "构造检查一览";
constexpr char kChooseRow[] = "在结果列表中选择一行（双击或按 Enter），这里显示它的计算过程。";

}  // namespace

// The drawing, on white like the page it may be printed on.
class SectionView : public QWidget {
public:
    explicit SectionView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("SheetDrawing"));
        setAccessibleName(QStringLiteral(u"截面图"));
        const QFontMetrics metrics(font());
        setMinimumSize(metrics.averageCharWidth() * 36, metrics.height() * 22);
    }
    void Show(const std::optional<SectionFigure>& figure, std::size_t layout) {
        m_figure = figure;
        m_layout = layout;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_figure) {
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral(u"没有完整的设计，无截面图"));
            return;
        }
        const double margin = fontMetrics().height() * 0.6;
        document::DrawSection(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin),
                              *m_figure, m_layout);
    }

private:
    std::optional<SectionFigure> m_figure;
    std::size_t m_layout = 0;
};

SheetWindow::SheetWindow(WindowModel& model, QWidget* parent, const QList<QAction*>& actions,
                         ExportActions* exports, const DesignRegistry& designs)
    : QWidget(parent, Qt::Window), m_model(model) {
    setObjectName(QStringLiteral("SheetWindow"));
    setWindowTitle(QString::fromUtf8(kSheetCaption));
    // Closing the main window ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_text = new SheetPane(this);
    m_text->setObjectName(QStringLiteral("SheetText"));
    m_text->setAccessibleName(QString::fromUtf8(kSheetCaption));
    // Laid out once this window has its size (showEvent).
    m_text->WaitForSize(true);

    auto* drawingSide = new QWidget(this);
    m_layouts = new QComboBox(drawingSide);
    m_layouts->setObjectName(QStringLiteral("SheetLayouts"));
    auto* layoutLabel = new QLabel(QString::fromUtf8(kLayoutCaption), drawingSide);
    layoutLabel->setBuddy(m_layouts);
    m_drawing = new SectionView(drawingSide);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(layoutLabel);
    chooser->addWidget(m_layouts, 1);
    auto* drawingColumn = new QVBoxLayout(drawingSide);
    drawingColumn->setContentsMargins(0, 0, 0, 0);
    drawingColumn->addLayout(chooser);
    drawingColumn->addWidget(m_drawing, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_text);
    splitter->addWidget(drawingSide);
    // The drawing reads well at its smallest size; the room left over goes
    // to the text, whose formulas then break less.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);

    // The sheet of one row, and the overviews of all rows beside it.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SheetTabs"));
    m_tabs->addTab(splitter, QString::fromUtf8(kSheetCaption));
    const auto addOverview = [&](std::string_view caption, OverviewTab tab) {
        tab.page = new QWidget(this);
        (new QVBoxLayout(tab.page))->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(tab.page,
                       QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        m_overviews.push_back(std::move(tab));
    };
    addOverview(
        kCheckOverviewCaption,
        {nullptr, nullptr, true,
         [](QWidget* page) -> OverviewTable* { return new CheckOverviewView(page); },
         [this](OverviewTable& view) {
             static_cast<CheckOverviewView&>(view).ShowRows(m_model.Run(), m_model.Checks());
         },
         exports ? std::function<void()>([this, exports] { exports->ExportCheckOverview(this); })
                 : std::function<void()>()});
    for (const Design* design : designs.Optional()) {
        DesignTabView view = TabViewOf(*design);
        addOverview(
            design->tabCaption,
            {nullptr, nullptr, true, std::move(view.make),
             [this, fill = std::move(view.fill)](OverviewTable& table) { fill(table, m_model); },
             exports && view.exportXlsx
                 ? std::function<void()>(
                       [this, exports, go = view.exportXlsx] { go(*exports, this); })
                 : std::function<void()>()});
    }

    m_copy = new QPushButton(QString::fromUtf8(kCopyCaption), this);
    m_copy->setObjectName(QStringLiteral("SheetCopy"));
    auto* buttons = new QHBoxLayout;
    // The settings menus the list's context menu offers, a button each.
    const auto addMenuButton = [&](const QString& name, QMenu* menu) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(menu->title());
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        buttons->addWidget(button);
        return button;
    };
    QWidget* rules =
        addMenuButton(QStringLiteral("SheetCheckRules"), new CheckSettingsMenu(model, this));
    QWidget* currentRules = addMenuButton(QStringLiteral("SheetCurrentDesignSettings"),
                                          new CurrentDesignMenu(model, this));
    m_exact = new QCheckBox(QString::fromUtf8(kExactCaption), this);
    m_exact->setObjectName(QStringLiteral("SheetExact"));
    connect(m_exact, &QCheckBox::toggled, this,
            [this] { ShowSheet(m_sheet ? std::optional<double>(m_sheet->width) : std::nullopt); });
    buttons->addWidget(m_exact);
    buttons->addStretch(1);
    // The overviews' tables join after the tab bar when they are made.
    std::vector<QWidget*> focusOrder = {m_text, m_layouts,    m_tabs->tabBar(),
                                        rules,  currentRules, m_exact};
    for (QAction* action : actions) {
        auto* button = new QPushButton(action->text(), this);
        button->setObjectName(action->objectName());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
        focusOrder.push_back(button);
    }
    addActions(actions);
    if (exports) {
        m_exportDxf = new QPushButton(QStringLiteral(u"导出 DXF…"), this);
        m_exportDxf->setObjectName(QStringLiteral("SheetExportDxf"));
        connect(m_exportDxf, &QPushButton::clicked, this, [this, exports] {
            if (const auto section = ShownSection()) exports->ExportSection(this, *section);
        });
        m_exportXlsx = new QPushButton(QStringLiteral(u"导出 Excel…"), this);
        m_exportXlsx->setObjectName(QStringLiteral("SheetExportXlsx"));
        // The overview in front: the checks', or a design's.
        connect(m_exportXlsx, &QPushButton::clicked, this, [this] {
            if (OverviewTab* tab = FrontOverview(); tab && tab->exportXlsx) tab->exportXlsx();
        });
        buttons->addWidget(m_exportDxf);
        buttons->addWidget(m_exportXlsx);
        focusOrder.insert(focusOrder.end(), {m_exportDxf, m_exportXlsx});
    }
    buttons->addWidget(m_copy);
    focusOrder.push_back(m_copy);
    // Tab goes as the eye does: the text, 配筋, the tabs (the overview's
    // table when it is in front), then the buttons from left to right.
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    connect(m_layouts, &QComboBox::currentIndexChanged, this, &SheetWindow::ShowLayout);
    // ShowSheet fills the chooser with its signals blocked: a change seen
    // here is the engineer's choice.
    connect(m_layouts, &QComboBox::currentIndexChanged, this, [this] { m_layoutChosen = true; });
    connect(m_copy, &QPushButton::clicked, this, &SheetWindow::CopySheet);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        BringOverviewUpToDate();
        EnableButtons();
    });

    // Room for the sheet's longest lines beside a drawing of useful size,
    // measured in the font the desktop gives.
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 130, metrics.height() * 38);
    splitter->setSizes({metrics.averageCharWidth() * 82, metrics.averageCharWidth() * 48});
}

void SheetWindow::ShowSheet(std::optional<double> width) {
    const RunRecord& record = m_model.Run();
    if (!width && record.failure && record.failure->width) width = record.failure->width;
    const SheetDigits digits = m_exact->isChecked() ? SheetDigits::Exact : SheetDigits::Engineer;
    // A run on the net pressure from the wall's loads shows how its width came about.
    const std::optional<LoadsDesign>& loads = m_model.Loads();
    m_sheet = width ? SheetOfDesigns(record, *width, m_model.Checks(), digits,
                                     DesignsInSheet(m_model), loads ? &*loads : nullptr)
                    : std::nullopt;
    BringOverviewUpToDate();

    const int chosen = std::max(m_layouts->currentIndex(), 0);
    const QSignalBlocker blocker(m_layouts);
    m_layouts->clear();
    if (m_sheet) {
        setWindowTitle(QString::fromUtf8(kSheetCaption) + QStringLiteral(u"：") +
                       QString::fromStdString(FormatPlainNumber(m_sheet->width)) +
                       QStringLiteral(" mm"));
        m_text->ShowSheet(*m_sheet);
        if (m_sheet->figure)
            for (const FigureLayout& layout : m_sheet->figure->layouts)
                m_layouts->addItem(QString::fromStdString(layout.caption));
    } else {
        setWindowTitle(QString::fromUtf8(kSheetCaption));
        QString text = QString::fromUtf8(kChooseRow);
        if (record.failure) text = QString::fromStdString(FailureText(*record.failure));
        m_text->ShowText(text);
    }
    // A layout chosen in 配筋 stays chosen from row to row; until then each
    // sheet shows the one its figure puts first (the suggested bars).
    int index = m_sheet && m_sheet->figure ? static_cast<int>(m_sheet->figure->shown) : 0;
    if (m_layoutChosen) index = chosen;
    m_layouts->setCurrentIndex(std::min(index, m_layouts->count() - 1));
    m_layouts->setEnabled(m_layouts->count() > 0);
    EnableButtons();
    ShowLayout(m_layouts->currentIndex());
}

void SheetWindow::ShowCheckOverview() {
    m_overviews.front().stale = true;
    BringOverviewUpToDate();
}

void SheetWindow::ShowDesigns() {
    for (std::size_t i = 1; i < m_overviews.size(); ++i) m_overviews[i].stale = true;
    BringOverviewUpToDate();
}

SheetWindow::OverviewTab* SheetWindow::FrontOverview() {
    for (OverviewTab& tab : m_overviews)
        if (m_tabs->currentWidget() == tab.page) return &tab;
    return nullptr;
}

void SheetWindow::BringOverviewUpToDate() {
    // A tab nobody looks at costs nothing: its table is made, filled, sized
    // and moved to the sheet's width when it comes to the front of a window
    // in sight (showEvent brings a hidden window's up to date).
    if (!isVisible()) return;
    OverviewTab* tab = FrontOverview();
    if (!tab) return;
    OverviewTable& table = TableOf(*tab);
    if (tab->stale) tab->fill(table);
    tab->stale = false;
    if (m_sheet) table.SelectWidth(m_sheet->width);
}

OverviewTable& SheetWindow::TableOf(OverviewTab& tab) {
    if (!tab.table) {
        tab.table = tab.make(tab.page);
        // Tab reaches it after the nearest table made in a tab before it,
        // or right after the tabs.
        QWidget* after = m_tabs->tabBar();
        for (const OverviewTab& before : m_overviews) {
            if (&before == &tab) break;
            if (before.table) after = &before.table->Table();
        }
        SettleInItsTab(*tab.table, *after);
    }
    return *tab.table;
}

void SheetWindow::SettleInItsTab(OverviewTable& view, QWidget& after) {
    QWidget& page = *view.parentWidget();
    page.layout()->addWidget(&view);
    view.show();
    setTabOrder(&after, &view.Table());
    // The tab widget hands the focus that was on the page going out to the
    // page coming in, which was still empty; the table takes it from there.
    if (focusWidget() == &page) view.Table().setFocus();
    connect(&view, &OverviewTable::WidthActivated, this, [this](double width) {
        m_tabs->setCurrentIndex(0);
        Q_EMIT WidthChosen(width);
    });
}

void SheetWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The panes have their widths only once the whole window is shown.
    BringOverviewUpToDate();
    m_text->WaitForSize(false);
}

void SheetWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_text->WaitForSize(true);
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
    // A window opened from the keyboard closes from it too, as a dialog does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SheetWindow::ShowLayout(int index) {
    if (!m_sheet || !m_sheet->figure || index < 0) {
        m_drawing->Show(std::nullopt, 0);
        return;
    }
    m_drawing->Show(m_sheet->figure, static_cast<std::size_t>(index));
}

void SheetWindow::EnableButtons() {
    const OverviewTab* overview = FrontOverview();
    m_copy->setEnabled(m_sheet.has_value() || overview);
    if (m_exportDxf) m_exportDxf->setEnabled(!overview && ShownSection().has_value());
    if (m_exportXlsx) m_exportXlsx->setEnabled(overview && overview->exportXlsx);
}

std::optional<exports::SectionToDraw> SheetWindow::ShownSection() const {
    const int layout = m_layouts->currentIndex();
    if (!m_sheet || !m_sheet->figure || layout < 0) return std::nullopt;
    return exports::SectionToDraw{*m_sheet->figure, static_cast<std::size_t>(layout),
                                  exports::SectionTitle(m_model.Title().mark, m_sheet->width)};
}

void SheetWindow::CopySheet() {
    // What the tab in front shows: the sheet, or the overview of all rows.
    if (OverviewTab* tab = FrontOverview())
        QGuiApplication::clipboard()->setText(TableOf(*tab).CopyText());
    else if (m_sheet)
        QGuiApplication::clipboard()->setText(QString::fromStdString(SheetText(*m_sheet)));
}

SheetLink::SheetLink(QTreeWidget& list, WindowModel& model, QWidget& owner)
    : QObject(&owner), m_list(list), m_model(model), m_owner(owner) {
    connect(&m_model, &WindowModel::RunStarting, this, [this] { m_running = true; });
    connect(&m_model, &WindowModel::RunChanged, this, &SheetLink::AfterRun);
    connect(&m_model, &WindowModel::ChecksChanged, this, [this] {
        Show();
        ShowOverview();
    });
    // The sheet may carry the section; the tab is worked when seen.
    connect(&m_model, &WindowModel::CurrentDesignChanged, this, [this] {
        Show();
        ShowDesigns();
    });
    m_open = new QAction(QString::fromUtf8(kSheetCaption), &list);
    connect(m_open, &QAction::triggered, this, &SheetLink::Open);
    list.addAction(m_open);
    // Activation is a double click, or Enter on the current row.
    connect(&list, &QTreeWidget::itemActivated, this, &SheetLink::Open);
    connect(&list, &QTreeWidget::currentItemChanged, this, &SheetLink::Follow);
    connect(&m_model, &WindowModel::WidthRequested, this, [this](double width) {
        QTreeWidgetItem* row = RowOfWidth(width);
        if (!row) return;
        m_list.setCurrentItem(row);
        m_list.scrollToItem(row);
        Open();
    });
}

void SheetLink::Open() {
    if (!m_window) {
        m_window = new SheetWindow(m_model, &m_owner, m_offered, m_exports);
        connect(m_window, &SheetWindow::WidthChosen, this, &SheetLink::ChooseWidth);
        // Beside the main window when the screen has room, so the list stays in sight.
        const QRect owner = m_owner.frameGeometry();
        const QRect screen = m_owner.screen()->availableGeometry();
        m_window->resize(m_window->size().boundedTo(screen.size() * 0.9));
        const QPoint beside(owner.right() + 1, owner.top());
        if (beside.x() + m_window->width() <= screen.right()) m_window->move(beside);
    }
    m_window->ShowCheckOverview();
    m_window->ShowDesigns();
    m_window->ShowSheet(CurrentWidth());
    // Shown after the sheet is set, so that its lines are broken once, for
    // the pane's real width, before the first paint.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SheetLink::AfterRun() {
    m_running = false;
    if (!m_window || !m_window->isVisible()) return;
    ShowOverview();
    const std::optional<CalculationSheet>& shown = m_window->Sheet();
    if (QTreeWidgetItem* row = shown ? RowOfWidth(shown->width) : nullptr) {
        // Follow moves the sheet along with the new current row.
        m_list.setCurrentItem(row);
        return;
    }
    Show();
}

void SheetLink::Follow() {
    // While a run empties and fills the list the sheet keeps its width;
    // AfterRun takes it up again when the model has the new run.
    if (!m_running) Show();
}

void SheetLink::Show() {
    if (m_window && m_window->isVisible()) m_window->ShowSheet(CurrentWidth());
}

void SheetLink::ShowOverview() {
    if (m_window && m_window->isVisible()) m_window->ShowCheckOverview();
    // The blinding layer and the run reach the designs too.
    ShowDesigns();
}

void SheetLink::ShowDesigns() {
    if (m_window) m_window->ShowDesigns();
}

void SheetLink::ChooseWidth(double width) {
    if (QTreeWidgetItem* row = RowOfWidth(width)) m_list.setCurrentItem(row);
}

QTreeWidgetItem* SheetLink::RowOfWidth(double width) const {
    const std::optional<int> row = m_model.RowIndexOfWidth(width);
    return row ? m_list.topLevelItem(*row) : nullptr;
}

std::optional<double> SheetLink::CurrentWidth() const {
    QTreeWidgetItem* item = m_list.currentItem();
    if (!item) return std::nullopt;
    return m_model.WidthOfRow(m_list.indexOfTopLevelItem(item));
}

}  // namespace tavrel::ui
