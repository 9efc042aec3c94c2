#include "project_link.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include "captions.h"
#include "project_model.h"
#include "project_settings.h"
#include "project_window.h"
#include "shown_text.h"
#include "window_model.h"

namespace tavrel::ui {

ProjectLink::ProjectLink(QMainWindow& window, const std::array<QLineEdit*, 9>& boxes,
                         QTreeWidget& list, WindowModel& model, std::function<void()> calculate,
                         ShowWarning warn)
    : QObject(&window),
      m_window(window),
      m_boxes(boxes),
      m_list(list),
      m_model(model),
      m_calculate(std::move(calculate)),
      m_dialogs(StandardProjectDialogs(std::move(warn))),
      m_project(new ProjectModel(this)) {
    setObjectName(QStringLiteral(u"ProjectLink"));
    auto* menu = new QMenu(QString::fromUtf8(kProjectMenuCaption), &window);
    menu->addAction(AddAction("工程…", {}, [this] { ShowProjectWindow(); }));
    menu->addAction(AddAction("新建工程", QKeySequence::New, [this] { NewProject(&m_window); }));
    menu->addAction(AddAction("打开工程…", QKeySequence::Open, [this] { OpenProject(&m_window); }));
    menu->addAction(AddAction("保存工程", QKeySequence::Save, [this] { SaveProject(&m_window); }));
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);
    list.addAction(menu->menuAction());

    for (QLineEdit* box : boxes)
        connect(box, &QLineEdit::textEdited, this, [this] {
            std::array<std::string, 9> texts;
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = m_boxes[i]->text().toStdString();
            m_project->SetCurrentTexts(texts);
        });
    connect(&model, &WindowModel::RunStarting, this, [this] { m_running = true; });
    connect(&model, &WindowModel::RunChanged, this, [this] {
        m_running = false;
        // A run from loads set the pressure's box without an edit: the mark
        // takes the run's texts and keeps the loads they came from.
        if (const std::optional<LoadsDesign>& loads = m_model.Loads())
            m_project->SetCurrentLoads(m_model.Run().texts, loads->inputs);
        SelectCurrentRow();
    });
    // Choosing another row makes it the mark's footing.
    connect(&list, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_running || !m_list.currentItem()) return;
        if (const std::optional<double> width =
                m_model.WidthOfRow(m_list.indexOfTopLevelItem(m_list.currentItem())))
            m_project->SetCurrentWidth(*width);
    });
    connect(m_project, &ProjectModel::LoadMarkRequested, this, &ProjectLink::LoadMark);
    for (auto signal : {&ProjectModel::ProjectReset, &ProjectModel::CurrentMarkChanged,
                        &ProjectModel::ModifiedChanged})
        connect(m_project, signal, this, &ProjectLink::UpdateTitle);
    connect(m_project, &ProjectModel::MarkChanged, this, [this](int index) {
        if (m_project->CurrentMark() == index) UpdateTitle();
    });
    for (auto signal : {&ProjectModel::ProjectReset, &ProjectModel::CurrentMarkChanged,
                        &ProjectModel::TitleChanged})
        connect(m_project, signal, this, &ProjectLink::ShareTitle);
    connect(m_project, &ProjectModel::MarkChanged, this, [this](int index) {
        if (m_project->CurrentMark() == index) ShareTitle();
    });
    connect(&m_model, &WindowModel::ProjectTitleEdited, this, &ProjectLink::TakeTitle);
    window.installEventFilter(this);

    // After the main window shows: the project window over it, or why not.
    if (LoadReopenLastProject() && !m_project->RecentProjects().isEmpty()) {
        const QString last = m_project->RecentProjects().front();
        if (const QString error = m_project->Open(last); !error.isEmpty())
            QTimer::singleShot(0, this, [this, error] { m_dialogs.warn(&m_window, error); });
        else
            QTimer::singleShot(0, this, [this] { ShowProjectWindow(); });
    }
}

QAction* ProjectLink::AddAction(const char* caption, QKeySequence shortcut,
                                std::function<void()> run) {
    auto* action = new QAction(QString::fromUtf8(caption), &m_window);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(run));
    // In the window for its shortcut; shown in the list's context menu.
    m_window.addAction(action);
    return action;
}

void ProjectLink::NewProject(QWidget* parent) {
    if (!MayLeaveProject(parent)) return;
    m_project->NewProject();
    ShowProjectWindow();
}

void ProjectLink::OpenProject(QWidget* parent, QString path) {
    if (!MayLeaveProject(parent)) return;
    if (path.isEmpty()) path = m_dialogs.chooseOpen(parent);
    if (path.isEmpty()) return;
    if (const QString error = m_project->Open(path); !error.isEmpty()) {
        m_dialogs.warn(parent, error);
        return;
    }
    ShowProjectWindow();
}

void ProjectLink::CommitEdits() {
    if (m_projectWindow) m_projectWindow->CommitEdits();
}

bool ProjectLink::SaveProject(QWidget* parent) {
    if (!m_project->IsOpen()) return false;
    CommitEdits();
    if (m_project->Path().isEmpty()) return SaveProjectAs(parent);
    if (const QString error = m_project->Save(); !error.isEmpty()) {
        m_dialogs.warn(parent, error);
        return false;
    }
    return true;
}

bool ProjectLink::SaveProjectAs(QWidget* parent) {
    if (!m_project->IsOpen()) return false;
    CommitEdits();
    const QString suggested =
        m_project->Path().isEmpty() ? QStringLiteral(u"工程.json") : m_project->Path();
    const QString path = m_dialogs.chooseSave(parent, suggested);
    if (path.isEmpty()) return false;
    if (const QString error = m_project->Save(path); !error.isEmpty()) {
        m_dialogs.warn(parent, error);
        return false;
    }
    return true;
}

bool ProjectLink::MayLeaveProject(QWidget* parent) {
    CommitEdits();
    if (!m_project->IsModified()) return true;
    switch (m_dialogs.askUnsaved(parent, m_project->DisplayName())) {
        case UnsavedChanges::Save: return SaveProject(parent);
        case UnsavedChanges::Discard: return true;
        case UnsavedChanges::Cancel: return false;
    }
    return false;
}

ProjectWindow& ProjectLink::ShowProjectWindow() {
    if (!m_projectWindow) m_projectWindow = new ProjectWindow(*this, &m_window);
    if (!m_project->IsOpen()) m_project->NewProject();
    m_projectWindow->show();
    m_projectWindow->raise();
    m_projectWindow->activateWindow();
    return *m_projectWindow;
}

bool ProjectLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Close && !MayLeaveProject(&m_window)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ProjectLink::LoadMark(int index) {
    m_project->SetCurrentMark(index);
    const project::Mark& mark = *m_project->CurrentMarkData();
    // setText, unlike typing, is no edit of the mark.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(QString::fromStdString(mark.footing.legacyTexts[i]));
    m_calculate();
    m_window.raise();
    m_window.activateWindow();
}

void ProjectLink::SelectCurrentRow() {
    const project::Mark* mark = m_project->CurrentMarkData();
    if (!mark) return;
    if (const std::optional<int> row = m_model.RowIndexOfWidth(mark->width)) {
        QTreeWidgetItem* item = m_list.topLevelItem(*row);
        m_list.setCurrentItem(item);
        m_list.scrollToItem(item);
    }
}

void ProjectLink::UpdateTitle() {
    QString title = QString::fromUtf8(kTitle);
    if (m_project->IsOpen()) {
        title += QStringLiteral(u" - ") + m_project->DisplayName() + QStringLiteral(u"[*]");
        if (const project::Mark* mark = m_project->CurrentMarkData())
            title += QStringLiteral(u" - ") + QString::fromStdString(ShownText(mark->name));
    }
    m_window.setWindowTitle(title);
    m_window.setWindowModified(m_project->IsModified());
}

void ProjectLink::ShareTitle() {
    const project::Mark* mark = m_project->IsOpen() ? m_project->CurrentMarkData() : nullptr;
    if (!mark) {
        m_model.SetProjectTitle(std::nullopt);
        return;
    }
    TitleBlock title = ProjectFields(m_project->Project().title);
    title.mark = mark->name;
    m_model.SetProjectTitle(title);
}

// 项目信息 on a project's mark edits the project: its fields for every mark,
// and the mark's name.
void ProjectLink::TakeTitle(const TitleBlock& title) {
    const std::optional<int> current = m_project->CurrentMark();
    if (!current) return;
    project::ProjectTitle kept = m_project->Project().title;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) kept.*info.text = ShownText(title.*info.text);
    if (!(kept == m_project->Project().title)) m_project->SetTitle(kept);
    const QString name = QString::fromStdString(title.mark);
    if (title.mark != m_project->CurrentMarkData()->name && !m_project->RenameMark(*current, name))
        m_dialogs.warn(&m_window, ProjectModel::kNameRefused.arg(EscapedForWarning(name)));
}

}  // namespace tavrel::ui
