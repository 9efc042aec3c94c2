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
#include "title_field.h"

namespace tavrel::ui {
namespace {

const QString kTitle = QStringLiteral(u"项目信息");

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRadioButton* AddChoice(QVBoxLayout& group, const char* name, const QString& text) {
    auto* choice = new QRadioButton(text);
    choice->setObjectName(QString::fromLatin1(name));
    group.addWidget(choice);
    return choice;
}

QLineEdit* AddField(QFormLayout& form, const TitleFieldInfo& info, const std::string& text) {
    auto* field = new QLineEdit;
    // The title block shows no more, and a project's file takes no more nor
    // a hidden character: a longer paste is cut here, where the user sees it
    // and the hint below says why.
    LimitToTitleField(*field);
    field->setText(QString::fromStdString(text));
    field->setObjectName(Utf8(info.key));
    const QString label = Utf8(info.caption);
    field->setAccessibleName(label);
    form.addRow(label, field);
    return field;
}

}  // namespace

ProjectInfoDialog::ProjectInfoDialog(const TitleBlock& title, int selectedRows, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* form = new QFormLayout(this);
    for (std::size_t i = 0; i < kTitleFields.size(); ++i)
        m_fields[i] = AddField(*form, kTitleFields[i], title.*kTitleFields[i].text);
    m_fields.front()->setMinimumWidth(m_fields.front()->fontMetrics().averageCharWidth() * 40);

    auto* limit = new QLabel(
        QStringLiteral(u"每项最多 %1 个字符，超出的部分不会保留。").arg(kLongestTitleField));
    limit->setObjectName(QStringLiteral(u"fieldLimit"));
    form->addRow(limit);
    const auto showLimit = [limit, fields = m_fields] {
        limit->setVisible(std::any_of(fields.begin(), fields.end(), [](const QLineEdit* field) {
            return field->text().size() >= field->maxLength();
        }));
    };
    for (QLineEdit* field : m_fields) connect(field, &QLineEdit::textChanged, limit, showLimit);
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

TitleBlock ProjectInfoDialog::Title() const {
    TitleBlock title;
    for (std::size_t i = 0; i < kTitleFields.size(); ++i)
        title.*kTitleFields[i].text = m_fields[i]->text().toStdString();
    return title;
}

SheetChoice ProjectInfoDialog::Sheets() const {
    if (m_selected->isChecked()) return SheetChoice::Selected;
    return m_all->isChecked() ? SheetChoice::All : SheetChoice::None;
}

}  // namespace tavrel::ui
