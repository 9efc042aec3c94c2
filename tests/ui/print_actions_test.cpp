// 打印… and 导出 PDF… in the window and the sheet window: the 项目信息
// dialog, remembered between starts, with its choice of sheets; the
// preview; and a PDF that is the batch tool's document.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "loads_example.h"
#include "print_actions.h"
#include "project_info_dialog.h"
#include "sheet_window.h"
#include "when_modal_shows.h"
#include "width_from_loads.h"
#include "window_fixture.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QStringList kTitle = {u"滨江花园 3 号楼"_s, u"J-2"_s,  u"王工"_s,          u"李工"_s,
                            u"2026-12-12"_s,      u"赵工"_s, u"某市建筑设计院"_s};
const char* const kFields[] = {"project", "mark",     "designer", "checker",
                               "date",    "approver", "office"};

QString PdfText(const QString& pdf) {
    QProcess tool;
    tool.start(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s});
    EXPECT_TRUE(tool.waitForFinished(kToolWaitMs));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The settings of the test mode's folder, never the user's, gone before
// the window reads them.
struct NoSettingsFile {
    NoSettingsFile() { QFile::remove(ui::SettingsPath()); }
};

class PrintTest : private NoSettingsFile, public WindowTest {
protected:
    PrintTest() {
        auto* actions = List().findChild<ui::PrintActions*>();
        actions->SetPdfFileChooser([this](QWidget*) { return pdf; });
        actions->SetAskToGoOn([this](QWidget*, const QString& warning) {
            askedAbout << warning;
            return goOn;
        });
    }
    QStringList askedAbout;  // the warnings asked about before printing
    bool goOn = true;

    QAction& Action(const char* name) {
        for (QAction* action : List().actions())
            if (action->objectName() == QLatin1String(name)) return *action;
        throw std::runtime_error(std::string("no action ") + name);
    }

    // Answers 项目信息 with `title`, and then runs `next` on it if given.
    static void AnswerProjectInfo(const QStringList& title,
                                  std::function<void(ui::ProjectInfoDialog&)> next = {}) {
        WhenModalShows<ui::ProjectInfoDialog>([=](ui::ProjectInfoDialog& dialog) {
            for (int i = 0; i < 7; ++i)
                dialog.findChild<QLineEdit*>(QLatin1String(kFields[i]))->setText(title[i]);
            if (next) next(dialog);
            dialog.accept();
        });
    }

    // What tavrel-pdf writes for `args` with the title block above.
    QString BatchDocument(QStringList args) {
        const QString batchPdf = folder.filePath(u"batch.pdf"_s);
        args << u"--pdf"_s << batchPdf << u"--project"_s << kTitle[0] << u"--mark"_s << kTitle[1]
             << u"--designer"_s << kTitle[2] << u"--checker"_s << kTitle[3] << u"--date"_s
             << kTitle[4] << u"--approver"_s << kTitle[5] << u"--office"_s << kTitle[6];
        QProcess tool;
        tool.start(QString::fromUtf8(TAVREL_PDF_BINARY), args);
        EXPECT_TRUE(tool.waitForFinished(kToolWaitMs));
        return PdfText(batchPdf);
    }

    QTemporaryDir folder;
    QString pdf = folder.filePath(u"计算书.pdf"_s);
};

// After a run with a warning, printing and exporting ask once whether to go
// on; no means nothing is asked or written, yes is not asked again for that
// run, and the next run's warning is asked about anew.
TEST_F(PrintTest, AWarningIsAskedAboutOnceBeforePrinting) {
    Box("Text10").setText(QString());  // 保护层 read as 0: a warning
    Calculate();
    ASSERT_EQ(warnings.size(), 1);
    goOn = false;
    Action("exportPdf").trigger();
    EXPECT_EQ(askedAbout, QStringList{warnings[0]});
    EXPECT_FALSE(QFile::exists(pdf)) << "no 项目信息, no file";

    goOn = true;
    AnswerProjectInfo(kTitle);
    Action("exportPdf").trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    QFile::remove(pdf);
    AnswerProjectInfo(kTitle);
    Action("exportPdf").trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(askedAbout.size(), 2) << "once more, then not again for the same run";

    Calculate();
    goOn = false;
    Action("exportPdf").trigger();
    EXPECT_EQ(askedAbout.size(), 3) << "a new run's warning is asked about";

    // A run without a warning asks nothing.
    Box("Text10").setText(u"50"_s);
    Calculate();
    AnswerProjectInfo(kTitle);
    QFile::remove(pdf);
    Action("exportPdf").trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(askedAbout.size(), 3);
}

// In the preview, Ctrl+P prints as its 打印 button does, and Tab reaches
// the buttons.
TEST_F(PrintTest, ThePreviewPrintsByKeyboard) {
    Calculate();
    bool printAsked = false;
    int focusable = 0;
    AnswerProjectInfo(kTitle, [&](ui::ProjectInfoDialog& dialog) {
        dialog.findChild<QRadioButton*>(u"sheetsNone"_s)->setChecked(true);
        WhenModalShows<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
            for (const QToolButton* button : preview.findChildren<QToolButton*>())
                focusable += button->focusPolicy() & Qt::TabFocus ? 1 : 0;
            const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* action : preview.findChildren<QAction*>())
                if (action->text() == print)
                    QObject::connect(action, &QAction::triggered, &preview, [&] {
                        printAsked = true;
                        preview.reject();  // no printer here
                    });
            // Disconnecting the preview's own printing would need its
            // internals; it opens a printer dialog, which the next poll closes.
            WhenModalShows<QDialog>([](QDialog&) {});
            QApplication::setActiveWindow(&preview);  // as a shown modal dialog is
            QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
        });
    });
    Action("print").trigger();
    EXPECT_TRUE(printAsked);
    EXPECT_GT(focusable, 0);
}

// With no row selected the sheets are for every row, as tavrel-pdf's are.
TEST_F(PrintTest, ExportedPdfIsTheBatchToolsDocument) {
    Box("Text7").setText(u"8500"_s);
    Calculate();
    AnswerProjectInfo(kTitle, [](ui::ProjectInfoDialog& dialog) {
        EXPECT_FALSE(dialog.findChild<QRadioButton*>(u"sheetsSelected"_s)->isEnabled());
        EXPECT_EQ(dialog.Sheets(), ui::SheetChoice::All);
    });
    EXPECT_EQ(Action("exportPdf").text(), u"导出 PDF…"_s);
    Action("exportPdf").trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfText(pdf), BatchDocument({u"--width3"_s, u"8500"_s}));
}

TEST_F(PrintTest, SelectedRowsGetTheirSheets) {
    Calculate();
    List().topLevelItem(7)->setSelected(true);  // 1300
    List().topLevelItem(0)->setSelected(true);  // 600
    AnswerProjectInfo(kTitle, [](ui::ProjectInfoDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QRadioButton*>(u"sheetsSelected"_s)->text(),
                  u"选中的行（2 行）"_s);
        EXPECT_EQ(dialog.Sheets(), ui::SheetChoice::Selected);
    });
    Action("exportPdf").trigger();
    EXPECT_EQ(PdfText(pdf), BatchDocument({u"--sheets"_s, u"600,1300"_s}));

    AnswerProjectInfo(kTitle, [](ui::ProjectInfoDialog& dialog) {
        dialog.findChild<QRadioButton*>(u"sheetsNone"_s)->setChecked(true);
    });
    Action("exportPdf").trigger();
    EXPECT_EQ(PdfText(pdf), BatchDocument({u"--sheets"_s, u"none"_s}));
}

// A run on the net pressure from the wall's loads (the worked example: b = 1300 mm, the box
// 184.7) prints the loads' steps in front of the sheet of 1300 mm, page for page as the
// batch tool does with the same loads.
TEST_F(PrintTest, ARunFromLoadsPrintsTheirStepsAsTheBatchToolDoes) {
    form.findChild<ui::WindowModel*>()->RunFromLoads(WidthFromLoads(WorkedExampleInputs(), 4000));
    ASSERT_EQ(Box("Text1").text(), u"184.7"_s);
    List().clearSelection();
    List().topLevelItem(7)->setSelected(true);  // 1300
    AnswerProjectInfo(kTitle);
    Action("exportPdf").trigger();
    QStringList args;
    for (const std::string& arg : WorkedExampleLoads({"--sheets", "1300"}))
        args << QString::fromStdString(arg);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(u"地基承载力与基础宽度"_s));
    EXPECT_EQ(text, BatchDocument(args));
}

TEST_F(PrintTest, ProjectInfoIsRememberedAndDatedToday) {
    Calculate();
    AnswerProjectInfo(kTitle);
    Action("exportPdf").trigger();
    QFile::remove(pdf);

    WhenModalShows<ui::ProjectInfoDialog>([](ui::ProjectInfoDialog& dialog) {
        const TitleBlock title = dialog.Title();
        EXPECT_EQ(title.project, kTitle[0].toStdString());
        EXPECT_EQ(title.mark, kTitle[1].toStdString());
        EXPECT_EQ(title.designer, kTitle[2].toStdString());
        EXPECT_EQ(title.checker, kTitle[3].toStdString());
        EXPECT_EQ(title.approver, kTitle[5].toStdString());
        EXPECT_EQ(title.office, kTitle[6].toStdString());
        EXPECT_EQ(title.date, QDate::currentDate().toString(Qt::ISODate).toStdString());
    });
    Action("exportPdf").trigger();
    // Cancelled: nothing is written.
    EXPECT_FALSE(QFile::exists(pdf));
}

// A title field holds at most 200 characters, whether it comes from the
// settings or is pasted, and the dialog says so while one is full.
TEST(ProjectInfoDialogTest, TakesTwoHundredCharactersAFieldAndSaysSo) {
    TitleBlock title;
    title.project = QString(300, u'项').toStdString();
    title.mark = "J-2";
    title.date = "2026-12-12";
    ui::ProjectInfoDialog dialog(title, 0, nullptr);
    auto& project = *dialog.findChild<QLineEdit*>(u"project"_s);
    auto& mark = *dialog.findChild<QLineEdit*>(u"mark"_s);
    const auto& limit = *dialog.findChild<QLabel*>(u"fieldLimit"_s);
    EXPECT_EQ(project.text(), QString(200, u'项'));
    EXPECT_TRUE(limit.isVisibleTo(&dialog));
    EXPECT_EQ(limit.text(), u"每项最多 200 个字符，超出的部分不会保留。"_s);

    project.setText(u"滨江花园"_s);
    EXPECT_FALSE(limit.isVisibleTo(&dialog));
    mark.insert(QString(250, u'J'));
    EXPECT_EQ(dialog.Title().mark, "J-2" + std::string(197, 'J'));
    EXPECT_TRUE(limit.isVisibleTo(&dialog));
}

TEST_F(PrintTest, CtrlPPreviewsEveryPage) {
    Box("Text7").setText(u"8500"_s);
    Calculate();
    int pages = 0;
    AnswerProjectInfo(kTitle, [&](ui::ProjectInfoDialog& dialog) {
        dialog.findChild<QRadioButton*>(u"sheetsNone"_s)->setChecked(true);
        WhenModalShows<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
            pages = preview.findChild<QPrintPreviewWidget*>()->pageCount();
        });
    });
    EXPECT_EQ(Action("print").text(), u"打印…"_s);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(pages, 4) << "two of the table, two of the detailing checks of its rows";
}

// The sheet window offers both, and Ctrl+P works there too.
TEST_F(PrintTest, TheSheetWindowPrintsAndExports) {
    Calculate();
    List().setCurrentItem(List().topLevelItem(7));
    ActionOf(List(), u"计算过程"_s).trigger();
    auto* sheet = form.findChild<ui::SheetWindow*>(u"SheetWindow"_s);
    ASSERT_NE(sheet, nullptr);
    QApplication::setActiveWindow(sheet);

    bool asked = false;
    WhenModalShows<ui::ProjectInfoDialog>([&](ui::ProjectInfoDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.Sheets(), ui::SheetChoice::Selected);  // the row the sheet shows
    });
    QTest::keyClick(sheet, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(asked);

    AnswerProjectInfo(kTitle);
    sheet->findChild<QPushButton*>(u"exportPdf"_s)->click();
    EXPECT_EQ(PdfText(pdf), BatchDocument({u"--sheets"_s, u"1300"_s}));
}

}  // namespace
}  // namespace tavrel::testing
