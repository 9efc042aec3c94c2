// 项目信息: the title block's fields (kTitleFields, each box named by its
// key), asked before a document is printed or exported, and which rows get a
// calculation sheet. Every field but the date is remembered between starts;
// the date is today's unless changed.
#pragma once

#include <array>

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
    ProjectInfoDialog(const TitleBlock& title, int selectedRows, QWidget* parent);
    TitleBlock Title() const;
    SheetChoice Sheets() const;

private:
    std::array<QLineEdit*, kTitleFields.size()> m_fields{};  // in kTitleFields' order
    QRadioButton* m_selected;
    QRadioButton* m_all;
};

}  // namespace tavrel::ui
