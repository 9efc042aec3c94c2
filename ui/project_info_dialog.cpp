#include "project_info_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace tavrel::ui {
namespace {

const QString kTitle = QStringLiteral(u"项目信息");
const QString kProjectKey = QStringLiteral(u"titleBlock/project");
const QString kMarkKey = QStringLiteral(u"titleBlock/mark");
const QString kDesignerKey = QStringLiteral(u"titleBlock/designer");
const QString kCheckerKey = QStringLiteral(u"titleBlock/checker");

QLineEdit* AddField(QFormLayout& form, const char* name, const QString& label,
                    const QString& text) {
    auto* field = new QLineEdit(text);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    form.addRow(label, field);
    return field;
}

}  // namespace

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral(u"/tavrel.conf");
}

document::TitleBlock LoadTitleBlock(const QSettings& settings) {
    return {settings.value(kProjectKey).toString(), settings.value(kMarkKey).toString(),
            settings.value(kDesignerKey).toString(), settings.value(kCheckerKey).toString(),
            QDate::currentDate().toString(Qt::ISODate)};
}

void SaveTitleBlock(QSettings& settings, const document::TitleBlock& title) {
    settings.setValue(kProjectKey, title.project);
    settings.setValue(kMarkKey, title.mark);
    settings.setValue(kDesignerKey, title.designer);
    settings.setValue(kCheckerKey, title.checker);
}

ProjectInfoDialog::ProjectInfoDialog(const document::TitleBlock& title, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* form = new QFormLayout(this);
    m_project = AddField(*form, "project", QStringLiteral(u"项目名称"), title.project);
    m_mark = AddField(*form, "mark", QStringLiteral(u"基础编号"), title.mark);
    m_designer = AddField(*form, "designer", QStringLiteral(u"设计"), title.designer);
    m_checker = AddField(*form, "checker", QStringLiteral(u"校核"), title.checker);
    m_date = AddField(*form, "date", QStringLiteral(u"日期"), title.date);
    m_project->setMinimumWidth(m_project->fontMetrics().averageCharWidth() * 40);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

document::TitleBlock ProjectInfoDialog::Title() const {
    return {m_project->text(), m_mark->text(), m_designer->text(), m_checker->text(),
            m_date->text()};
}

}  // namespace tavrel::ui
