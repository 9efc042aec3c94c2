// 导出 Excel… in the list's context menu, 导出 DXF… and 导出 Excel… in the
// sheet window: what each asks for, what it writes, and the message when
// the file cannot be written. tests/export reads such files back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "export_actions.h"
#include "sheet_window.h"
#include "temp_folder.h"
#include "window_fixture.h"

namespace tavrel::testing {
namespace {

struct Asked {
    ui::ExportFormat format;
    QString proposedName;
};

class ExportActionsTest : public WindowTest {
protected:
    ExportActionsTest() {
        List().findChild<ui::ExportActions*>()->SetFileChooser(
            [this](QWidget*, ui::ExportFormat format, const QString& name) {
                asked.push_back({format, name});
                return path;
            });
    }
    ui::SheetWindow* Sheet() { return form.findChild<ui::SheetWindow*>("SheetWindow"); }
    QPushButton& SheetButton(const char* name) {
        return *Sheet()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    std::string Written() const { return ReadBytes(path.toStdString()); }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("out"));
    std::vector<Asked> asked;
};

TEST_F(ExportActionsTest, TheListsMenuExportsTheListAsAWorkbook) {
    QAction& action = ActionOf(List(), QStringLiteral(u"导出 Excel…"));
    // Before the first run there is nothing to export, and nothing is asked.
    action.trigger();
    EXPECT_TRUE(asked.empty());

    Calculate();
    action.trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].format, ui::ExportFormat::Xlsx);
    EXPECT_EQ(asked[0].proposedName, u"计算结果.xlsx");
    EXPECT_EQ(Written().substr(0, 2), "PK") << "a workbook is a zip file";
    EXPECT_TRUE(warnings.isEmpty());

    // A folder in the file's place: told as the PDF's failure is.
    path = folder.path();
    action.trigger();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral(u"无法写入 Excel 文件。\n文件：%1\n原因：is a folder").arg(path));
}

// Each export offers what the tab in front shows: the drawing on the
// sheet's tab, the overview on its own.
TEST_F(ExportActionsTest, TheSheetWindowExportsWhatItsTabShows) {
    Calculate();
    List().setCurrentItem(List().topLevelItem(14));  // 2000 mm
    ActionOf(List(), QStringLiteral(u"计算过程")).trigger();
    ASSERT_NE(Sheet(), nullptr);
    auto& tabs = *Sheet()->findChild<QTabWidget*>("SheetTabs");
    auto& layouts = *Sheet()->findChild<QComboBox*>("SheetLayouts");

    struct Case {
        const char* name;
        int tab;
        bool dxf, xlsx;  // enabled
    } cases[] = {{"sheet", 0, true, false}, {"overview", 1, false, true}};
    for (const Case& c : cases) {
        tabs.setCurrentIndex(c.tab);
        EXPECT_EQ(SheetButton("SheetExportDxf").isEnabled(), c.dxf) << c.name;
        EXPECT_EQ(SheetButton("SheetExportXlsx").isEnabled(), c.xlsx) << c.name;
    }

    // The drawing of the layout chosen in 配筋, not the one shown first.
    tabs.setCurrentIndex(0);
    layouts.setCurrentIndex(1);  // I 级 2
    ASSERT_TRUE(Sheet()->ShownSection());
    EXPECT_EQ(Sheet()->ShownSection()->layout, 1u);
    // After the mark of 项目信息, when it has one.
    EXPECT_TRUE(Sheet()->ShownSection()->title.ends_with("条形基础剖面 b = 2000"));
    SheetButton("SheetExportDxf").click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].format, ui::ExportFormat::Dxf);
    EXPECT_EQ(asked[0].proposedName, u"基础剖面.dxf");
    EXPECT_NE(Written().find("$DWGCODEPAGE\n  3\nANSI_936\n"), std::string::npos);

    tabs.setCurrentIndex(1);
    SheetButton("SheetExportXlsx").click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].proposedName, u"构造检查.xlsx");
    EXPECT_EQ(Written().substr(0, 2), "PK");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavrel::testing
