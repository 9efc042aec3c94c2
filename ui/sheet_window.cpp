#include "sheet_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions.h"
#include "check_overview_view.h"
#include "check_settings_menu.h"
#include "check_sheet.h"
#include "export_actions.h"
#include "failure_text.h"
#include "number_rules.h"
#include "section_drawing.h"
#include "window_model.h"

namespace tavrel::ui {

namespace {

constexpr char kSheetCaption[] = "计算过程";
constexpr char kLayoutCaption[] = "配筋：";
// The sheet with every digit the run computed, as tavrel-report --sheet --exact.
constexpr char kExactCaption[] = "全部位数";
constexpr char kCheckOverviewCaption[] = "构造检查一览";
constexpr char kChooseRow[] = "在结果列表中选择一行（双击或按 Enter），这里显示它的计算过程。";

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A line with the checks' marks in colour, so that a failed rule stands out.
QString MarkedHtml(const std::string& text) {
    return Html(text)
        .replace(u"✗"_qs, u"<span style=\"color:#c00000\">✗</span>"_qs)
        .replace(u"✓"_qs, u"<span style=\"color:#007000\">✓</span>"_qs);
}

// The sheet as the text pane shows it: the same title, numbered headings and
// lines as the plain text.
QString SheetHtml(const CalculationSheet& sheet) {
    QString html = QStringLiteral("<h3>") + Html(sheet.title) + QStringLiteral("</h3>");
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSection& section = sheet.sections[i];
        html += QStringLiteral("<p style=\"margin-top:0.8em; margin-bottom:0.2em\"><b>") +
                Html(NumberedHeading(i + 1, section.heading)) + QStringLiteral("</b></p>");
        for (const std::string& line : section.lines)
            html += QStringLiteral("<p style=\"margin:0 0 0 1.5em; white-space:pre-wrap\">") +
                    MarkedHtml(line) + QStringLiteral("</p>");
    }
    return html;
}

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
                         ExportActions* exports)
    : QWidget(parent, Qt::Window), m_model(model) {
    setObjectName(QStringLiteral("SheetWindow"));
    setWindowTitle(QString::fromUtf8(kSheetCaption));
    // Closing the main window ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("SheetText"));
    m_text->setAccessibleName(QString::fromUtf8(kSheetCaption));
    m_text->setOpenLinks(false);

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
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    // The sheet of one row, and the detailing checks of all rows beside it.
    m_overview = new CheckOverviewView(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SheetTabs"));
    m_tabs->addTab(splitter, QString::fromUtf8(kSheetCaption));
    m_tabs->addTab(m_overview, QString::fromUtf8(kCheckOverviewCaption));
    connect(m_overview, &CheckOverviewView::WidthActivated, this, [this](double width) {
        m_tabs->setCurrentIndex(0);
        Q_EMIT WidthChosen(width);
    });

    m_copy = new QPushButton(QString::fromUtf8(kCopyCaption), this);
    m_copy->setObjectName(QStringLiteral("SheetCopy"));
    auto* buttons = new QHBoxLayout;
    auto* checkSettings = new CheckSettingsMenu(model, this);
    auto* rules = new QToolButton(this);
    rules->setObjectName(QStringLiteral("SheetCheckRules"));
    rules->setText(checkSettings->title());
    rules->setMenu(checkSettings);
    rules->setPopupMode(QToolButton::InstantPopup);
    buttons->addWidget(rules);
    m_exact = new QCheckBox(QString::fromUtf8(kExactCaption), this);
    m_exact->setObjectName(QStringLiteral("SheetExact"));
    connect(m_exact, &QCheckBox::toggled, this,
            [this] { ShowSheet(m_sheet ? std::optional<double>(m_sheet->width) : std::nullopt); });
    buttons->addWidget(m_exact);
    buttons->addStretch(1);
    for (QAction* action : actions) {
        auto* button = new QPushButton(action->text(), this);
        button->setObjectName(action->objectName());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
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
        connect(m_exportXlsx, &QPushButton::clicked, this,
                [this, exports] { exports->ExportCheckOverview(this); });
        buttons->addWidget(m_exportDxf);
        buttons->addWidget(m_exportXlsx);
    }
    buttons->addWidget(m_copy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    connect(m_layouts, &QComboBox::currentIndexChanged, this, &SheetWindow::ShowLayout);
    // ShowSheet fills the chooser with its signals blocked: a change seen
    // here is the engineer's choice.
    connect(m_layouts, &QComboBox::currentIndexChanged, this, [this] { m_layoutChosen = true; });
    connect(m_copy, &QPushButton::clicked, this, &SheetWindow::CopySheet);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SheetWindow::EnableButtons);

    // Room for the sheet's longest lines beside a drawing of useful size,
    // measured in the font the desktop gives.
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 130, metrics.height() * 38);
}

void SheetWindow::ShowSheet(std::optional<double> width) {
    const RunRecord& record = m_model.Run();
    if (!width && record.failure && record.failure->width) width = record.failure->width;
    const SheetDigits digits = m_exact->isChecked() ? SheetDigits::Exact : SheetDigits::Engineer;
    m_sheet = width ? BuildSheetWithChecks(record, *width, m_model.Checks(), digits) : std::nullopt;
    if (m_sheet) m_overview->SelectWidth(m_sheet->width);

    const int chosen = std::max(m_layouts->currentIndex(), 0);
    const QSignalBlocker blocker(m_layouts);
    m_layouts->clear();
    if (m_sheet) {
        setWindowTitle(QString::fromUtf8(kSheetCaption) + QStringLiteral(u"：") +
                       QString::fromStdString(FormatPlainNumber(m_sheet->width)) +
                       QStringLiteral(" mm"));
        m_text->setHtml(SheetHtml(*m_sheet));
        if (m_sheet->figure)
            for (const FigureLayout& layout : m_sheet->figure->layouts)
                m_layouts->addItem(QString::fromStdString(layout.caption));
    } else {
        setWindowTitle(QString::fromUtf8(kSheetCaption));
        QString text = QString::fromUtf8(kChooseRow);
        if (record.failure) text = QString::fromStdString(FailureText(*record.failure));
        m_text->setPlainText(text);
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
    m_overview->ShowRows(m_model.Run(), m_model.Checks());
    if (m_sheet) m_overview->SelectWidth(m_sheet->width);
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
    const bool overview = m_tabs->currentWidget() == m_overview;
    m_copy->setEnabled(m_sheet.has_value() || overview);
    if (m_exportDxf) m_exportDxf->setEnabled(!overview && ShownSection().has_value());
    if (m_exportXlsx) m_exportXlsx->setEnabled(overview);
}

std::optional<exports::SectionToDraw> SheetWindow::ShownSection() const {
    const int layout = m_layouts->currentIndex();
    if (!m_sheet || !m_sheet->figure || layout < 0) return std::nullopt;
    return exports::SectionToDraw{
        *m_sheet->figure, static_cast<std::size_t>(layout),
        exports::SectionTitle(m_model.Title().mark.toStdString(), m_sheet->width)};
}

void SheetWindow::CopySheet() {
    // What the tab in front shows: the sheet, or the checks of all rows.
    if (m_tabs->currentWidget() == m_overview)
        QGuiApplication::clipboard()->setText(m_overview->CopyText());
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
    m_open = new QAction(QString::fromUtf8(kSheetCaption), &list);
    connect(m_open, &QAction::triggered, this, &SheetLink::Open);
    list.addAction(m_open);
    // Activation is a double click, or Enter on the current row.
    connect(&list, &QTreeWidget::itemActivated, this, &SheetLink::Open);
    connect(&list, &QTreeWidget::currentItemChanged, this, &SheetLink::Follow);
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
    m_window->ShowSheet(CurrentWidth());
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
