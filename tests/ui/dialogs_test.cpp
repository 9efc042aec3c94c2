// The real save dialog, its overwrite question and the real warning box,
// opened offscreen and closed by a timer, in Chinese like the window; and
// the words of the warning.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "failure.h"
#include "form1.h"
#include "report_file.h"
#include "save_dialog.h"
#include "when_modal_shows.h"

namespace tavrel::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

class SaveDialogTest : public ::testing::Test {
protected:
    SaveDialogTest() : m_oldCurrent(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~SaveDialogTest() override { QDir::setCurrent(m_oldCurrent); }
    QTemporaryDir dir;

private:
    QString m_oldCurrent;
};

// The texts of a dialog's buttons, without their access keys.
QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible()) texts << button->text().remove(QRegularExpression(u"\\(&.\\)"_s));
    texts.sort();
    return texts;
}

TEST_F(SaveDialogTest, ProposesJcoutInTheWorkingFolderAndPromptsBeforeReplacing) {
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), QString());
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        const QStringList chosen = dialog.selectedFiles();
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(QFileInfo(chosen[0]).fileName(), "JCOUT.TXT");
        EXPECT_EQ(dialog.windowTitle(), u"另存为");
        EXPECT_EQ(ButtonTexts(dialog), QStringList({u"保存"_s, u"取消"_s}));
        dialog.reject();
    });
    EXPECT_EQ(ui::SaveDialogChooser(nullptr)(ReportDialogSettings()), std::nullopt);
}

// Shown as "TXT", listing reports in capitals and in small letters alike:
// desktop file dialogs match the patterns case-sensitively.
TEST_F(SaveDialogTest, FilterShowsAsTxtAndListsBothCases) {
    WhenModalShows<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(), QStringList({"TXT (*.TXT *.txt)"}));
        EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
        auto* shown = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->currentText(), "TXT");
    });
    ui::SaveDialogChooser(nullptr)(ReportDialogSettings());
}

// The question comes from within the dialog; "否" returns to it.
TEST_F(SaveDialogTest, AsksInChineseBeforeReplacingAFile) {
    QFile existing(QDir(dir.path()).filePath("JCOUT.TXT"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool asked = false;
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        WhenModalShows<QMessageBox>([&](QMessageBox& question) {
            asked = true;
            EXPECT_TRUE(question.text().contains(u"已存在")) << question.text().toStdString();
            EXPECT_EQ(ButtonTexts(question), QStringList({u"否"_s, u"是"_s}));
            question.button(QMessageBox::No)->click();
        });
        static_cast<QDialog&>(dialog).accept();
        EXPECT_TRUE(dialog.isVisible()) << "a refusal returns to the dialog";
    });
    EXPECT_EQ(ui::SaveDialogChooser(nullptr)(ReportDialogSettings()), std::nullopt);
    EXPECT_TRUE(asked);
}

// The second showing opens where the first saved, and proposes JCOUT.TXT again.
TEST_F(SaveDialogTest, OpensInTheFolderLastSavedTo) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("reports"));
    const QString reports = QDir(dir.path()).filePath("reports");
    const ChooseReportFile choose = ui::SaveDialogChooser(nullptr);

    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QDir(reports).filePath("A.TXT"));
        static_cast<QDialog&>(dialog).accept();
    });
    const std::optional<std::string> first = choose(ReportDialogSettings());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(QString::fromStdString(*first), QDir(reports).filePath("A.TXT"));

    // A copy, as each run takes one, shares what the chooser remembers.
    const ChooseReportFile copy = choose;
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(reports).canonicalPath());
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), "JCOUT.TXT");
    });
    EXPECT_EQ(copy(ReportDialogSettings()), std::nullopt);
}

// No default suffix: a name typed without an extension is used unchanged.
TEST_F(SaveDialogTest, TypedNameComesBackWithoutASuffix) {
    WhenModalShows<QFileDialog>([](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("REPORT"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<std::string> chosen =
        ui::ShowSaveDialog(nullptr, ReportDialogSettings(), QDir::currentPath());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString::fromStdString(*chosen), QDir(dir.path()).filePath("REPORT"));
}

// A file's size and date read as on a Chinese desktop under this test's C
// locale, and the dialog opens wide enough that 修改日期 is in sight.
TEST_F(SaveDialogTest, ListsSizesAndDatesInChineseWithEveryColumnInSight) {
    QFile report(QDir(dir.path()).filePath("OLD.TXT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(QByteArray(186, 'x'));
    report.close();
    const QDateTime modified(QDate(2026, 12, 12), QTime(9, 30));
    ASSERT_TRUE(report.open(QIODevice::ReadWrite));
    ASSERT_TRUE(report.setFileTime(modified, QFileDevice::FileModificationTime));
    report.close();

    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        auto* details = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(details, nullptr);
        dialog.setViewMode(QFileDialog::Detail);
        QAbstractItemModel& files = *details->model();
        // The folder is read in the background.
        QModelIndex row;
        for (QDeadlineTimer deadline(5000); !row.isValid() && !deadline.hasExpired();) {
            QTest::qWait(20);
            const QModelIndexList found =
                files.match(files.index(0, 0, details->rootIndex()), Qt::DisplayRole, u"OLD.TXT"_s);
            if (!found.isEmpty()) row = found.front();
        }
        ASSERT_TRUE(row.isValid());
        EXPECT_EQ(row.siblingAtColumn(1).data().toString(), u"186 字节");
        EXPECT_EQ(row.siblingAtColumn(3).data().toString(), u"2026/12/12 9:30");

        const QHeaderView& header = *details->header();
        EXPECT_LE(header.sectionViewportPosition(3) + header.sectionSize(3),
                  details->viewport()->width());
        EXPECT_GE(header.sectionSize(1),
                  header.fontMetrics().horizontalAdvance(row.siblingAtColumn(1).data().toString()));
    });
    EXPECT_EQ(ui::SaveDialogChooser(nullptr)(ReportDialogSettings()), std::nullopt);
}

TEST(WarningBoxTest, FailedRunShowsAModalWarningTitledTavrel) {
    ui::Form1 form([](const SaveDialogSettings&) { return std::nullopt; });
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.findChild<QLineEdit*>("Text3")->setText(QStringLiteral("400"));

    bool shown = false;
    WhenModalShows<QMessageBox>([&](QMessageBox& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle(), "Tavrel");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_TRUE(box.text().contains(u"400 mm")) << box.text().toStdString();
        EXPECT_EQ(box.parentWidget(), &form);
        EXPECT_EQ(ButtonTexts(box), QStringList({u"确定"_s}));
    });
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace tavrel::testing
