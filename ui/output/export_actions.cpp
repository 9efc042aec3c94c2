#include "export_actions.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>

#include "export_table.h"
#include "window_model.h"
#include "xlsx_file.h"

namespace tavrel::ui {
namespace {

const QString kExportXlsxCaption = QStringLiteral(u"导出 Excel…");

}  // namespace

ExportActions::ExportActions(QTreeWidget& list, WindowModel& model, ShowWarning warn)
    : QObject(&list), m_model(model), m_warn(std::move(warn)), m_choose(ExportSaveDialog()) {
    setObjectName(QStringLiteral("ExportActions"));
    auto* xlsx = new QAction(kExportXlsxCaption, &list);
    xlsx->setObjectName(QStringLiteral(u"exportXlsx"));
    connect(xlsx, &QAction::triggered, this, [this, &list] { ExportList(list.window()); });
    list.addAction(xlsx);
}

std::vector<std::string> ExportActions::TitleBlockLines() const {
    // 项目信息 as the document's title block has it; empty fields left out.
    return TitleLines(m_model.Title());
}

void ExportActions::ExportList(QWidget* parent) {
    ExportWorkbook(parent, exports::ResultListTable(m_model.Run()),
                   QStringLiteral(u"计算结果.xlsx"));
}

void ExportActions::ExportCheckOverview(QWidget* parent) {
    ExportWorkbook(parent, exports::CheckOverviewTable(m_model.Run(), m_model.Checks()),
                   QStringLiteral(u"构造检查.xlsx"));
}

void ExportActions::ExportCurrentDesign(QWidget* parent) {
    ExportWorkbook(parent, exports::CurrentDesignTable(m_model.Run(), m_model.CurrentDesignToUse()),
                   QStringLiteral(u"现行规范设计.xlsx"));
}

void ExportActions::ExportWorkbook(QWidget* parent, exports::ExportTable table,
                                   const QString& proposedName) {
    if (!m_model.LastWarning()) {
        QApplication::beep();  // no run yet: nothing to export
        return;
    }
    // The title block under the table's own heading.
    const std::vector<std::string> title = TitleBlockLines();
    table.title.insert(table.title.begin() + 1, title.begin(), title.end());
    ExportFile(parent, ExportFormat::Xlsx, proposedName, m_choose, m_warn,
               [&](const std::filesystem::path& path) { exports::WriteXlsx(path, {table}); });
}

void ExportActions::ExportSection(QWidget* parent, const exports::SectionToDraw& section) {
    ExportFile(
        parent, ExportFormat::Dxf, QStringLiteral(u"基础剖面.dxf"), m_choose, m_warn,
        [&](const std::filesystem::path& path) { exports::WriteSectionDxf(path, {section}); });
}

}  // namespace tavrel::ui
