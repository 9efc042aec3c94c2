// A Form1 whose save dialog and warning box are stand-ins: the chooser
// hands back `chosenFile` and every warning lands in `warnings`, so no test
// ever waits on a person.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QTreeWidget>

#include "check_settings_menu.h"
#include "form1.h"
#include "sheet_window.h"
#include "window_settings.h"

namespace tavrel::testing {

// How long a test waits for a batch tool it started: the sanitizer build
// writing a document of 164 pages on a busy machine takes well over 30 s.
// A wait, not a measure of speed.
inline constexpr int kToolWaitMs = 300'000;

// The action captioned `text` among a widget's: a menu's item, an entry of
// the list's context menu.
inline QAction& ActionOf(const QWidget& widget, const QString& text) {
    for (QAction* action : widget.actions())
        if (action->text() == text) return *action;
    throw std::runtime_error("no action " + text.toStdString());
}

// Every test starts with the checks as on a first start (the test program
// keeps what the window remembers in a folder of its own).
class FreshSettingsTest : public ::testing::Test {
protected:
    FreshSettingsTest() {
        ui::ForgetCheckSettings();
        ui::ForgetCurrentDesignChoice();
    }
};

class WindowTest : public FreshSettingsTest {
protected:
    WindowTest()
        : form(
              [this](const SaveDialogSettings& settings) {
                  dialogSettings.push_back(settings);
                  return chosenFile;
              },
              [this](QWidget*, const QString& text) { warnings << text; }) {
        // Shown and active like a real window, so focus and shortcuts work;
        // the offscreen platform puts nothing on any screen.
        form.show();
        QApplication::setActiveWindow(&form);
    }

    template <typename Widget>
    Widget& Find(const char* name) {
        auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string("no widget named ") + name);
        return *widget;
    }
    QLineEdit& Box(const char* name) { return Find<QLineEdit>(name); }
    QTreeWidget& List() { return Find<QTreeWidget>("ListView1"); }

    void TickSaveBox() { QTest::mouseClick(&Find<QCheckBox>("Check1"), Qt::LeftButton); }
    void Calculate() { QTest::mouseClick(&Find<QPushButton>("Command1"), Qt::LeftButton); }

    // After a run, the sheet window on its row `index` (7 is 1300 mm), opened
    // from the list's context menu.
    ui::SheetWindow& OpenSheet(int index) {
        Calculate();
        List().setCurrentItem(List().topLevelItem(index));
        ActionOf(List(), u"计算过程"_qs).trigger();
        return *form.findChild<ui::SheetWindow*>("SheetWindow");
    }
    // Enter on an overview's line 19: the sheet of 2500 mm, in the sheet's
    // tab, and the list follows.
    void ExpectEnterLeadsToTheSheetOf2500(QTreeView& table, const ui::SheetWindow& sheet) {
        table.setFocus();
        table.setCurrentIndex(table.model()->index(19, 0));
        QTest::keyClick(&table, Qt::Key_Return);
        EXPECT_EQ(sheet.findChild<QTabWidget*>("SheetTabs")->currentIndex(), 0);
        EXPECT_EQ(sheet.Sheet()->width, 2500);
        EXPECT_EQ(List().currentItem()->text(0), "2500");
    }
    static QString SheetText(const ui::SheetWindow& sheet) {
        return sheet.findChild<QTextBrowser*>("SheetText")->toPlainText();
    }

    // The list's rows as shown, column by column.
    QList<QStringList> Rows() {
        QList<QStringList> rows;
        const QTreeWidget& list = List();
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList texts;
            for (int column = 0; column < list.columnCount(); ++column)
                texts << list.topLevelItem(i)->text(column);
            rows << texts;
        }
        return rows;
    }
    QStringList Row(const QString& width) {
        for (const QStringList& row : Rows())
            if (row.value(0) == width) return row;
        return {};
    }

    std::optional<std::string> chosenFile;
    std::vector<SaveDialogSettings> dialogSettings;
    QStringList warnings;
    ui::Form1 form;  // last: it calls back into the members above
};

// A table view's cell as shown, and the colour it is shown in.
inline QString CellText(const QAbstractItemView& view, int row, int column) {
    return view.model()->index(row, column).data().toString();
}
inline QColor CellColour(const QAbstractItemView& view, int row, int column) {
    return view.model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}
inline int RowCount(const QAbstractItemView& view) { return view.model()->rowCount(); }
// The current line's first cell.
inline QString CurrentLine(const QAbstractItemView& view) {
    return view.currentIndex().siblingAtColumn(0).data().toString();
}

// What the batch tool writes to standard output for these arguments.
inline QByteArray BatchToolOutput(const QStringList& arguments) {
    QProcess tool;
    tool.start(QString::fromUtf8(TAVREL_REPORT_BINARY), arguments);
    if (!tool.waitForFinished(kToolWaitMs)) {
        tool.kill();
        tool.waitForFinished();
        ADD_FAILURE() << "tavrel-report did not finish";
    }
    return tool.readAllStandardOutput();
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace tavrel::testing
