// 项目信息: the title block's fields, asked before a document is printed or
// exported, and which rows get a calculation sheet. Project, footing mark,
// designer, checker, approver and office are remembered between starts;
// the date is today's unless changed.
#pragma once

#include <QDialog>
#include <QString>

#include "calculation_document.h"

class QLineEdit;
class QRadioButton;

namespace tavrel::ui {

// The rows whose calculation sheets follow the table.
enum class SheetChoice { Selected, All, None };

class ProjectInfoDialog : public QDialog {
    Q_OBJECT
public:
    // With no row selected the sheets are for all rows unless the user
    // says none.
    ProjectInfoDialog(const document::TitleBlock& title, int selectedRows, QWidget* parent);
    document::TitleBlock Title() const;
    SheetChoice Sheets() const;

private:
    QLineEdit* m_project;
    QLineEdit* m_mark;
    QLineEdit* m_designer;
    QLineEdit* m_checker;
    QLineEdit* m_approver;
    QLineEdit* m_office;
    QLineEdit* m_date;
    QRadioButton* m_selected;
    QRadioButton* m_all;
};

}  // namespace tavrel::ui
