#include "project_model.h"

#include <QFileInfo>

#include "mark_run.h"
#include "project_file.h"
#include "project_settings.h"
#include "shown_text.h"
#include "utf8_text.h"

namespace tavrel::ui {

namespace {

const QString kUnnamed = QStringLiteral(u"未命名");
const QString kNotReadable = QStringLiteral(u"；这样的工程文件无法再打开，所以没有保存");

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::string first;
    ForEachCharacter(text, [&](std::string_view character, char32_t) {
        if (count > 0) first += character, --count;
    });
    return first;
}

}  // namespace

ProjectModel::ProjectModel(QObject* parent) : QObject(parent) {}

QString ProjectModel::DisplayName() const {
    if (m_path.isEmpty()) return kUnnamed;
    // Shown in window titles and questions: a file's name may hold anything.
    return QString::fromStdString(ShownText(QFileInfo(m_path).fileName().toStdString()));
}

const project::ScheduleRow& ProjectModel::ScheduleRowOf(int index) const {
    std::optional<project::ScheduleRow>& row = m_rows.at(std::size_t(index));
    if (!row) {
        const project::Mark& mark = m_project.marks[std::size_t(index)];
        row = project::ScheduleRowOf(mark, project::MarkRun(mark), m_project.checks);
    }
    return *row;
}

project::Schedule ProjectModel::Schedule() const {
    project::Schedule schedule;
    for (int i = 0; i < int(m_project.marks.size()); ++i) schedule.Add(ScheduleRowOf(i));
    return schedule;
}

const project::Mark* ProjectModel::CurrentMarkData() const {
    return m_current ? &m_project.marks[std::size_t(*m_current)] : nullptr;
}

void ProjectModel::Reset(project::Project project, QString path, bool modified) {
    m_project = std::move(project);
    m_path = std::move(path);
    m_open = true;
    m_rows.assign(m_project.marks.size(), std::nullopt);
    m_current.reset();
    m_modified = modified;
    Q_EMIT ProjectReset();
    Q_EMIT CurrentMarkChanged();
    Q_EMIT ModifiedChanged();
}

void ProjectModel::NewProject() {
    project::Project project;
    project.marks.push_back(project::NewMark("J-1"));
    Reset(std::move(project), {}, false);
}

QString ProjectModel::Open(const QString& path) {
    try {
        Reset(project::LoadProject(path.toStdString()), path, false);
    } catch (const std::exception& error) {
        return QString::fromStdString(EscapedForMessage(error.what()));
    }
    Remember(path);
    return {};
}

QString ProjectModel::Save(const QString& path) {
    const QString target = path.isEmpty() ? m_path : path;
    // A mark whose width is no row of its run would make the file one that
    // no longer opens.
    for (const project::Mark& mark : m_project.marks) {
        const std::string noRow = project::NoRowReason(project::MarkRun(mark), mark.width);
        if (!noRow.empty())
            return QString::fromStdString(EscapedForMessage(mark.name) + ": " + noRow) +
                   QStringLiteral(u"；请先在主窗口中选择它的宽度行");
    }
    // Nor is a file written that would not open again: a main window's box
    // holds a text of any length, the file one of kLongestText bytes.
    try {
        project::ProjectFromText(project::ProjectText(m_project));
    } catch (const project::ProjectError& refused) {
        return QString::fromStdString(EscapedForMessage(refused.what())) + kNotReadable;
    }
    try {
        project::SaveProject(m_project, target.toStdString());
    } catch (const std::exception& error) {
        return QString::fromStdString(EscapedForMessage(error.what()));
    }
    m_path = target;
    Remember(target);
    SetModified(false);
    return {};
}

void ProjectModel::Remember(const QString& path) {
    RememberRecentProject(QFileInfo(path).absoluteFilePath());
}

QStringList ProjectModel::RecentProjects() const { return LoadRecentProjects(); }

std::string ProjectModel::FreeName(const std::string& base) const {
    if (!m_project.MarkNamed(base)) return base;
    for (int n = 2;; ++n) {
        // A name at its longest makes room for the number.
        const std::string number = " (" + std::to_string(n) + ")";
        const std::string name = FirstCharacters(base, kLongestTitleField - number.size()) + number;
        if (!m_project.MarkNamed(name)) return name;
    }
}

int ProjectModel::AddMark() {
    // J-1, J-2, ...: the first free number after the marks there are.
    int number = int(m_project.marks.size()) + 1;
    while (m_project.MarkNamed("J-" + std::to_string(number))) ++number;
    m_project.marks.push_back(project::NewMark("J-" + std::to_string(number)));
    m_rows.emplace_back();
    SetModified(true);
    Q_EMIT ProjectReset();
    return int(m_project.marks.size()) - 1;
}

int ProjectModel::DuplicateMark(int index) {
    project::Mark copy = m_project.marks.at(std::size_t(index));
    copy.name = FreeName(copy.name);
    m_project.marks.insert(m_project.marks.begin() + index + 1, std::move(copy));
    m_rows.insert(m_rows.begin() + index + 1, std::nullopt);
    if (m_current && *m_current > index) ++*m_current;
    SetModified(true);
    Q_EMIT ProjectReset();
    return index + 1;
}

bool ProjectModel::RenameMark(int index, const QString& name) {
    // Kept as shown: a name that no table or page shows as typed is one the
    // project file's reader refuses.
    const std::string text = ShownText(name.trimmed().toStdString());
    project::Mark& mark = m_project.marks.at(std::size_t(index));
    if (text == mark.name) return true;
    if (text.empty() || m_project.MarkNamed(text) || !project::TitleFieldFault(text).empty())
        return false;
    mark.name = text;
    MarkEdited(index);
    return true;
}

void ProjectModel::DeleteMark(int index) {
    m_project.marks.erase(m_project.marks.begin() + index);
    m_rows.erase(m_rows.begin() + index);
    const bool wasCurrent = m_current == index;
    if (wasCurrent)
        m_current.reset();
    else if (m_current && *m_current > index)
        --*m_current;
    SetModified(true);
    Q_EMIT ProjectReset();
    if (wasCurrent) Q_EMIT CurrentMarkChanged();
}

int ProjectModel::MoveMark(int index, int step) {
    const int to = index + step;
    if (to < 0 || to >= int(m_project.marks.size())) return index;
    std::swap(m_project.marks[std::size_t(index)], m_project.marks[std::size_t(to)]);
    std::swap(m_rows[std::size_t(index)], m_rows[std::size_t(to)]);
    if (m_current == index)
        m_current = to;
    else if (m_current == to)
        m_current = index;
    SetModified(true);
    Q_EMIT ProjectReset();
    return to;
}

void ProjectModel::SetMarkLength(int index, double length) {
    m_project.marks.at(std::size_t(index)).length = length;
    MarkEdited(index);
}

void ProjectModel::SetMarkBars(int index, project::BarGrade grade, project::MainBars bars) {
    project::Mark& mark = m_project.marks.at(std::size_t(index));
    mark.grade = grade;
    mark.mainBars = bars;
    MarkEdited(index);
}

void ProjectModel::SetBlinding(bool blinding) {
    if (m_project.checks.blindingLayer == blinding) return;
    m_project.checks.blindingLayer = blinding;
    for (project::Mark& mark : m_project.marks) mark.footing.materials.blinding = blinding;
    m_rows.assign(m_project.marks.size(), std::nullopt);
    SetModified(true);
    Q_EMIT ProjectReset();
}

void ProjectModel::SetTitle(const project::ProjectTitle& title) {
    if (title == m_project.title) return;
    m_project.title = title;
    SetModified(true);
    Q_EMIT TitleChanged();
}

void ProjectModel::SetCurrentMark(std::optional<int> index) {
    if (index == m_current) return;
    m_current = index;
    Q_EMIT CurrentMarkChanged();
}

void ProjectModel::SetCurrentTexts(const std::array<std::string, 9>& texts) {
    if (!m_current) return;
    project::Mark& mark = m_project.marks[std::size_t(*m_current)];
    if (mark.footing.legacyTexts == texts) return;
    TakeTexts(mark.footing, texts);
    MarkEdited(*m_current);
}

void ProjectModel::SetCurrentLoads(const std::array<std::string, 9>& texts,
                                   const LoadInputs& loads) {
    if (!m_current) return;
    project::Mark& mark = m_project.marks[std::size_t(*m_current)];
    Footing footing = mark.footing;
    TakeTexts(footing, texts);
    TakeLoads(footing, loads);
    if (footing == mark.footing) return;
    mark.footing = std::move(footing);
    MarkEdited(*m_current);
}

void ProjectModel::SetCurrentWidth(double width) { SetCurrentField(&project::Mark::width, width); }

template <typename Value>
void ProjectModel::SetCurrentField(Value project::Mark::*field, const Value& value) {
    if (!m_current) return;
    project::Mark& mark = m_project.marks[std::size_t(*m_current)];
    if (mark.*field == value) return;
    mark.*field = value;
    MarkEdited(*m_current);
}

void ProjectModel::MarkEdited(int index) {
    m_rows[std::size_t(index)].reset();
    SetModified(true);
    Q_EMIT MarkChanged(index);
}

void ProjectModel::SetModified(bool modified) {
    if (modified == m_modified) return;
    m_modified = modified;
    Q_EMIT ModifiedChanged();
}

}  // namespace tavrel::ui
