#include "project_window.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "calculation_document.h"
#include "export_file.h"
#include "export_table.h"
#include "project_book.h"
#include "project_link.h"
#include "project_model.h"
#include "project_settings.h"
#include "schedule.h"
#include "section_dxf.h"
#include "show_warning.h"
#include "shown_text.h"
#include "table_model.h"
#include "title_field.h"
#include "xlsx_file.h"

namespace tavrel::ui {
namespace {

constexpr int kNameColumn = 0;
constexpr int kLengthColumn = 10;

// The boxes above the table: the title block's fields a project keeps.
const std::vector<TitleFieldInfo> kTitleBoxes = ProjectTitleFields();

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A title field or a path as a box or a menu shows it; a box left as shown
// keeps the field as read.
QString Shown(const std::string& field) { return Utf8(ShownText(field)); }
std::string TitleTyped(const QString& box, const std::string& field) {
    const std::string typed = box.toStdString();
    return typed == ShownText(field) ? field : ShownText(typed);
}

// A length in metres: a plain decimal number, 0 to kLongestWallLength.
std::optional<double> ReadLength(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !(value >= 0) ||
        value > project::kLongestWallLength)
        return std::nullopt;
    return value;
}

// A mark's name is edited in a box that holds what the file keeps.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) LimitToTitleField(*box);
        return editor;
    }
};

}  // namespace

ProjectWindow::ProjectWindow(ProjectLink& link, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_link(link), m_model(link.Model()) {
    setObjectName(QStringLiteral(u"ProjectWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    auto* fields = new QHBoxLayout;
    m_titleBoxes.resize(kTitleBoxes.size());
    for (std::size_t i = 0; i < kTitleBoxes.size(); ++i) {
        auto* form = new QFormLayout;
        m_titleBoxes[i] = new QLineEdit(client);
        m_titleBoxes[i]->setObjectName(QStringLiteral(u"TitleField%1").arg(i));
        LimitToTitleField(*m_titleBoxes[i]);
        const std::string_view caption = kTitleBoxes[i].caption;
        form->addRow(QString::fromUtf8(caption.data(), qsizetype(caption.size())), m_titleBoxes[i]);
        fields->addLayout(form, i == 0 ? 2 : 1);
        connect(m_titleBoxes[i], &QLineEdit::editingFinished, this, &ProjectWindow::TitleEdited);
    }
    layout->addLayout(fields);
    m_marks = new TableModel(this);
    // A mark's name and length are edited in place; the total line is read only.
    m_marks->SetFlags([this](const QModelIndex& index) {
        if (index.row() >= int(m_model.Project().marks.size()))
            return Qt::ItemFlags(Qt::ItemIsEnabled);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == kNameColumn || index.column() == kLengthColumn)
            flags |= Qt::ItemIsEditable;
        return flags;
    });
    m_table = new QTableView(client);
    m_table->setObjectName(QStringLiteral(u"MarksTable"));
    m_table->setModel(m_marks);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click and Enter load the mark; F2 edits a name or a length.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_table->setItemDelegateForColumn(kNameColumn, new NameDelegate(m_table));
    layout->addWidget(m_table);
    setCentralWidget(client);

    BuildMenus();
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.row() < int(m_model.Project().marks.size())) m_model.RequestLoadMark(index.row());
    });
    connect(m_marks, &TableModel::CellEdited, this, &ProjectWindow::CellEdited);
    connect(&m_model, &ProjectModel::ProjectReset, this, &ProjectWindow::Fill);
    connect(&m_model, &ProjectModel::MarkChanged, this, [this](int index) {
        FillRow(index);
        FillTotal();
    });
    connect(&m_model, &ProjectModel::TitleChanged, this, &ProjectWindow::ShowTitle);
    for (auto signal : {&ProjectModel::ProjectReset, &ProjectModel::ModifiedChanged})
        connect(&m_model, signal, this, &ProjectWindow::UpdateWindowTitle);
    Fill();
    UpdateWindowTitle();
    // Wide enough for every column as its texts need.
    int width = 0;
    for (int c = 0; c < m_marks->columnCount(); ++c) width += m_table->columnWidth(c);
    resize(std::max(900, width + 2 * m_table->frameWidth() + 30), 420);
}

ProjectWindow::~ProjectWindow() {
    for (QLineEdit* box : m_titleBoxes) box->disconnect(this);
}

void ProjectWindow::BuildMenus() {
    const auto add = [this](QMenu* menu, const char* caption, QKeySequence shortcut,
                            std::function<void()> run) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral(u"文件"));
    add(file, "新建", QKeySequence::New, [this] { m_link.NewProject(this); });
    add(file, "打开…", QKeySequence::Open, [this] { m_link.OpenProject(this); });
    QMenu* recent = file->addMenu(QStringLiteral(u"最近的工程"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        for (const QString& path : m_model.RecentProjects())
            connect(recent->addAction(Shown(path.toStdString())), &QAction::triggered, this,
                    [this, path] { m_link.OpenProject(this, path); });
    });
    add(file, "保存", QKeySequence::Save, [this] { m_link.SaveProject(this); });
    add(file, "另存为…", QKeySequence::SaveAs, [this] { m_link.SaveProjectAs(this); });
    file->addSeparator();
    add(file, "打印…", QKeySequence::Print, [this] {
        QPrinter printer(QPrinter::HighResolution);
        document::SetUpPage(printer);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            document::PaintBook(document::BookOf(m_model.Project(), {}), printer);
    });
    add(file, "导出 PDF…", {}, [this] {
        const QString path = m_link.Dialogs().choosePdf(this, QStringLiteral(u"工程.pdf"));
        if (path.isEmpty()) return;
        if (const QString error = ExportPdf(path); !error.isEmpty())
            m_link.Dialogs().warn(this, error);
    });
    // For CAD: every mark's section side by side over the schedule; for a
    // spreadsheet: the schedule with the title block.
    add(file, "导出 DXF…", {}, [this] {
        ExportFile(this, ExportFormat::Dxf, QStringLiteral(u"工程.dxf"),
                   m_link.Dialogs().chooseExport, m_link.Dialogs().warn,
                   [this](const std::filesystem::path& path) {
                       exports::WriteDxf(path, exports::ProjectDrawing(m_model.Project()));
                   });
    });
    add(file, "导出 Excel…", {}, [this] {
        ExportFile(
            this, ExportFormat::Xlsx, QStringLiteral(u"工程.xlsx"), m_link.Dialogs().chooseExport,
            m_link.Dialogs().warn, [this](const std::filesystem::path& path) {
                exports::WriteXlsx(
                    path, {exports::ScheduleTable(m_model.Schedule(), m_model.Project().title)});
            });
    });
    file->addSeparator();
    QAction* reopen = file->addAction(QStringLiteral(u"启动时打开上次的工程"));
    reopen->setCheckable(true);
    reopen->setChecked(LoadReopenLastProject());
    connect(reopen, &QAction::toggled, this, [](bool on) { SaveReopenLastProject(on); });
    add(file, "关闭", QKeySequence::Close, [this] { close(); });

    QMenu* marks = menuBar()->addMenu(QStringLiteral(u"基础"));
    add(marks, "添加", QKeySequence(Qt::CTRL | Qt::Key_Insert),
        [this] { SelectMark(m_model.AddMark()); });
    add(marks, "复制基础", QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        if (const auto mark = SelectedMark()) SelectMark(m_model.DuplicateMark(*mark));
    });
    // F2 itself belongs to the table: it edits the name or the length it is on.
    add(marks, "重命名", {}, [this] { Rename(); });
    add(marks, "删除", QKeySequence::Delete, [this] {
        if (const auto mark = SelectedMark()) m_model.DeleteMark(*mark);
    });
    add(marks, "上移", QKeySequence(Qt::ALT | Qt::Key_Up), [this] {
        if (const auto mark = SelectedMark()) SelectMark(m_model.MoveMark(*mark, -1));
    });
    add(marks, "下移", QKeySequence(Qt::ALT | Qt::Key_Down), [this] {
        if (const auto mark = SelectedMark()) SelectMark(m_model.MoveMark(*mark, +1));
    });
    add(marks, "载入主窗口", {}, [this] {
        if (const auto mark = SelectedMark()) m_model.RequestLoadMark(*mark);
    });

    // The bars the schedule lists: the detailing checks' suggestion for a
    // grade, or one of the design's own three layouts of grade II.
    QMenu* bars = marks->addMenu(QStringLiteral(u"受力钢筋"));
    const std::array<std::tuple<const char*, project::BarGrade, project::MainBars>, 5> choices = {{
        {"建议配筋（II 级）", project::BarGrade::II, project::MainBars::Suggestion},
        {"建议配筋（I 级）", project::BarGrade::I, project::MainBars::Suggestion},
        {"设计配筋 ASII 1", project::BarGrade::II, project::MainBars::Layout1},
        {"设计配筋 ASII 2", project::BarGrade::II, project::MainBars::Layout2},
        {"设计配筋 ASII 3", project::BarGrade::II, project::MainBars::Layout3},
    }};
    for (const auto& [caption, grade, main] : choices)
        add(bars, caption, {}, [this, grade = grade, main = main] {
            if (const auto mark = SelectedMark()) m_model.SetMarkBars(*mark, grade, main);
        });
    QAction* blinding = marks->addAction(QStringLiteral(u"有垫层"));
    blinding->setCheckable(true);
    connect(marks, &QMenu::aboutToShow, this,
            [this, blinding] { blinding->setChecked(m_model.Project().checks.blindingLayer); });
    connect(blinding, &QAction::triggered, this, [this](bool on) { m_model.SetBlinding(on); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral(u"编辑"));
    QAction* copy = add(edit, "复制", QKeySequence::Copy,
                        [this] { QGuiApplication::clipboard()->setText(ScheduleClipboardText()); });
    copy->setShortcutContext(Qt::WindowShortcut);
}

std::optional<int> ProjectWindow::SelectedMark() const {
    const int row = m_table->currentIndex().row();
    if (row < 0 || row >= int(m_model.Project().marks.size())) return std::nullopt;
    return row;
}

void ProjectWindow::SelectMark(int index) {
    m_table->setCurrentIndex(m_marks->index(index, kNameColumn));
}

void ProjectWindow::CommitEdits() {
    // The title boxes commit as they lose the focus, which a shortcut or a
    // menu does not take from them; a name or a length being edited commits
    // as its editor closes.
    TitleEdited();
    if (QWidget* editor = m_table->indexWidget(m_table->currentIndex()))
        QMetaObject::invokeMethod(m_table, "commitData", Q_ARG(QWidget*, editor));
}

QString ProjectWindow::ScheduleClipboardText() const {
    return Utf8(project::ScheduleText(m_model.Schedule()));
}

QString ProjectWindow::ExportPdf(const QString& path) const {
    QString error;
    if (document::WriteBookPdf(
            document::BookOf(m_model.Project(), QDate::currentDate().toString(Qt::ISODate)), path,
            error) == 0)
        return QStringLiteral(u"无法写入 %1：%2")
            .arg(EscapedForWarning(path), EscapedForWarning(error));
    return {};
}

void ProjectWindow::Fill() {
    tavrel::Table marks{project::ScheduleTableColumns(), {}};
    const int count = int(m_model.Project().marks.size());
    for (int i = 0; i < count; ++i)
        marks.rows.push_back(project::ScheduleCells(m_model.ScheduleRowOf(i)));
    marks.rows.push_back(project::ScheduleTotalCells(m_model.Schedule()));
    m_marks->SetTable(std::move(marks));
    m_table->resizeColumnsToContents();
    ShowTitle();
}

void ProjectWindow::FillRow(int index) {
    m_marks->SetRow(index, project::ScheduleCells(m_model.ScheduleRowOf(index)));
}

void ProjectWindow::FillTotal() {
    m_marks->SetRow(int(m_model.Project().marks.size()),
                    project::ScheduleTotalCells(m_model.Schedule()));
}

void ProjectWindow::ShowTitle() {
    for (std::size_t i = 0; i < kTitleBoxes.size(); ++i)
        m_titleBoxes[i]->setText(Shown(m_model.Project().title.*kTitleBoxes[i].text));
}

void ProjectWindow::TitleEdited() {
    project::ProjectTitle title = m_model.Project().title;
    for (std::size_t i = 0; i < kTitleBoxes.size(); ++i)
        title.*kTitleBoxes[i].text =
            TitleTyped(m_titleBoxes[i]->text(), title.*kTitleBoxes[i].text);
    m_model.SetTitle(title);
}

void ProjectWindow::CellEdited(int row, int column, const QString& text) {
    if (row >= int(m_model.Project().marks.size())) return;
    if (column == kNameColumn) {
        if (!m_model.RenameMark(row, text)) {
            m_link.Dialogs().warn(this, ProjectModel::kNameRefused.arg(EscapedForWarning(text)));
            FillRow(row);
        }
    } else if (column == kLengthColumn) {
        if (const std::optional<double> length = ReadLength(text)) {
            m_model.SetMarkLength(row, *length);
        } else {
            m_link.Dialogs().warn(
                this,
                QStringLiteral(u"长度“%1”不是 0 至 %2 的米数")
                    .arg(EscapedForWarning(text),
                         QString::fromStdString(FormatPlainNumber(project::kLongestWallLength))));
            FillRow(row);
        }
    }
}

void ProjectWindow::Rename() {
    if (const auto mark = SelectedMark()) m_table->edit(m_marks->index(*mark, kNameColumn));
}

void ProjectWindow::UpdateWindowTitle() {
    setWindowTitle(QStringLiteral(u"工程 - ") + m_model.DisplayName() + QStringLiteral(u"[*]"));
    setWindowModified(m_model.IsModified());
}

}  // namespace tavrel::ui
