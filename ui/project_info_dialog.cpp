#include "project_info_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shown_text.h"

namespace tavrel::ui {
namespace {

const QString kTitle = QStringLiteral(u"项目信息");

QRadioButton* AddChoice(QVBoxLayout& group, const char* name, const QString& text) {
    auto* choice = new QRadioButton(text);
    choice->setObjectName(QString::fromLatin1(name));
    group.addWidget(choice);
    return choice;
}

QLineEdit* AddField(QFormLayout& form, const char* name, const QString& label,
                    const QString& text) {
    auto* field = new QLineEdit;
    // The title block shows no more; a longer paste is cut here, where the
    // user sees it and the hint below says why.
    field->setMaxLength(static_cast<int>(kLongestTitleField));
    field->setText(text);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    form.addRow(label, field);
    return field;
}

}  // namespace

ProjectInfoDialog::ProjectInfoDialog(const document::TitleBlock& title, int selectedRows,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* form = new QFormLayout(this);
    m_project = AddField(*form, "project", QStringLiteral(u"项目名称"), title.project);
    m_mark = AddField(*form, "mark", QStringLiteral(u"基础编号"), title.mark);
    m_designer = AddField(*form, "designer", QStringLiteral(u"设计"), title.designer);
    m_checker = AddField(*form, "checker", QStringLiteral(u"校核"), title.checker);
    m_approver = AddField(*form, "approver", QStringLiteral(u"审核"), title.approver);
    m_office = AddField(*form, "office", QStringLiteral(u"设计单位"), title.office);
    m_date = AddField(*form, "date", QStringLiteral(u"日期"), title.date);
    m_project->setMinimumWidth(m_project->fontMetrics().averageCharWidth() * 40);

    auto* limit = new QLabel(
        QStringLiteral(u"每项最多 %1 个字符，超出的部分不会保留。").arg(kLongestTitleField));
    limit->setObjectName(QStringLiteral(u"fieldLimit"));
    form->addRow(limit);
    const QList<QLineEdit*> fields = {m_project, m_mark, m_designer, m_checker, m_date};
    const auto showLimit = [limit, fields] {
        limit->setVisible(std::any_of(fields.begin(), fields.end(), [](const QLineEdit* field) {
            return field->text().size() >= field->maxLength();
        }));
    };
    for (QLineEdit* field : fields) connect(field, &QLineEdit::textChanged, limit, showLimit);
    showLimit();

    auto* sheets = new QGroupBox(QStringLiteral(u"计算过程"));
    auto* choices = new QVBoxLayout(sheets);
    m_selected = AddChoice(*choices, "sheetsSelected",
                           QStringLiteral(u"选中的行（%1 行）").arg(selectedRows));
    m_all = AddChoice(*choices, "sheetsAll", QStringLiteral(u"全部行"));
    AddChoice(*choices, "sheetsNone", QStringLiteral(u"不附计算过程"));
    m_selected->setEnabled(selectedRows > 0);
    (selectedRows > 0 ? m_selected : m_all)->setChecked(true);
    form->addRow(sheets);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

document::TitleBlock ProjectInfoDialog::Title() const {
    return {m_project->text(), m_mark->text(),     m_designer->text(), m_checker->text(),
            m_date->text(),    m_approver->text(), m_office->text()};
}

SheetChoice ProjectInfoDialog::Sheets() const {
    if (m_selected->isChecked()) return SheetChoice::Selected;
    return m_all->isChecked() ? SheetChoice::All : SheetChoice::None;
}

}  // namespace tavrel::ui
