// A design registered beside the program's own gets its tab in the sheet
// window, made when first in front like the others, its table leading to
// the sheet and copied as the batch tool would write it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>

#include "fake_design.h"
#include "overview_table.h"
#include "recorded_run.h"
#include "recording_sinks.h"
#include "sheet_window.h"
#include "window_fixture.h"
#include "window_model.h"

namespace tavrel::testing {
namespace {

class DesignTabTest : public FreshSettingsTest {};

TEST_F(DesignTabTest, AThirdDesignIsATabOfTheSheetWindow) {
    ui::WindowModel model;
    model.SetRun(RecordedRun(MapInputs()), {});
    ui::SheetWindow sheet(model, nullptr, {}, nullptr, WithFakeDesign());
    sheet.ShowSheet(1300);
    sheet.show();
    auto& tabs = *sheet.findChild<QTabWidget*>("SheetTabs");
    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.tabText(2), u"现行规范设计");
    EXPECT_EQ(tabs.tabText(3), u"台阶基础");
    // Nobody has looked at it yet.
    EXPECT_EQ(tabs.widget(3)->findChild<ui::OverviewTable*>(), nullptr);

    tabs.setCurrentIndex(3);
    auto* view = tabs.widget(3)->findChild<ui::OverviewTable*>();
    ASSERT_NE(view, nullptr);
    QTreeView& table = view->Table();
    ASSERT_EQ(RowCount(table), 35);
    EXPECT_EQ(CellText(table, 7, 1), "650.0");
    EXPECT_EQ(table.currentIndex().row(), 7) << "it follows the sheet's row";
    QTest::mouseClick(sheet.findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(u"L (mm)\tb/r (mm)\n600\t300.0\n700\t350.0\n"))
        << copied.toStdString();

    // A new run reaches it too.
    std::map<InputBox, std::string> texts = InitialTexts();
    texts[InputBox::Width3] = "3000";
    model.SetRun(RecordedRun(MapInputs(texts)), {});
    sheet.ShowDesigns();
    EXPECT_EQ(RowCount(table), 25);

    // Enter on a line leads to the sheet of its width.
    QSignalSpy chosen(&sheet, &ui::SheetWindow::WidthChosen);
    table.setFocus();
    table.setCurrentIndex(table.model()->index(2, 0));
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(tabs.currentIndex(), 0);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toDouble(), 800);
}

}  // namespace
}  // namespace tavrel::testing
