// Calculate with the save box ticked: the file the window writes, the
// chooser's cancel, file errors, and hostile texts in every box.
#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

#include "failure.h"
#include "input_notice.h"
#include "recording_sinks.h"
#include "report_file.h"
#include "results_list.h"
#include "window_fixture.h"

namespace tavrel::testing {
namespace {

class SavedReportTest : public WindowTest {
protected:
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// The batch tool is the reference for the report's bytes; the box texts go
// into the header unparsed, so odd ones must arrive exactly as typed.
TEST_F(SavedReportTest, FileIsByteForByteTheBatchToolsReport) {
    const struct {
        const char* name;
        const char* pressure;
        const char* wall;
        const char* cover;
        bool boxReadAsZero;  // then a notice, not a failure
    } cases[] = {
        {"initial texts", "100", "240", "50", false},
        {"blanks, units and Chinese in the header texts", " 100 kN", "240毫米", "５０", true},
        {"empty wall width", "100", "", "50", true},
    };
    TickSaveBox();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box("Text1").setText(QString::fromUtf8(c.pressure));
        Box("Text2").setText(QString::fromUtf8(c.wall));
        Box("Text10").setText(QString::fromUtf8(c.cover));
        const QString path = PathOf("JCOUT.TXT");
        chosenFile = path.toStdString();

        warnings.clear();
        Calculate();

        ASSERT_EQ(warnings.size(), c.boxReadAsZero ? 1 : 0) << warnings.join(u'\n').toStdString();
        if (c.boxReadAsZero) {
            EXPECT_FALSE(warnings[0].contains(u"计算中止"));
        }
        const QByteArray expected =
            BatchToolOutput({QStringLiteral("--pressure=") + QString::fromUtf8(c.pressure),
                             QStringLiteral("--wall=") + QString::fromUtf8(c.wall),
                             QStringLiteral("--cover=") + QString::fromUtf8(c.cover)});
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(FileBytes(path), expected);
        EXPECT_EQ(List().topLevelItemCount(), 35) << "the list fills as well";
    }
    ASSERT_EQ(dialogSettings.size(), std::size(cases));
    EXPECT_EQ(dialogSettings.back().proposedName, "JCOUT.TXT");
}

TEST_F(SavedReportTest, CancelledChooserLeavesAnExistingFileAlone) {
    const QString path = PathOf("JCOUT.TXT");
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an earlier report\r\n");
    }
    TickSaveBox();
    chosenFile.reset();

    Calculate();

    EXPECT_EQ(dialogSettings.size(), 1u);
    EXPECT_EQ(FileBytes(path), "an earlier report\r\n");
    EXPECT_EQ(List().topLevelItemCount(), 35) << "the run goes on without a report";
    EXPECT_TRUE(warnings.isEmpty());
}

// The warning names the file and the reason, so the engineer can pick
// another folder, and how far a file that filled up got.
TEST_F(SavedReportTest, UnwritableFileIsToldWithItsName) {
    const struct {
        const char* name;
        QString path;
        QString reason;
        QString extent;  // how far the file got; empty: no file was made
    } cases[] = {
        {"folder that does not exist", PathOf("no such folder/JCOUT.TXT"),
         QStringLiteral(u"原因：文件夹不存在。"), QString()},
        {"full device", QStringLiteral("/dev/full"), QStringLiteral(u"原因：磁盘空间不足。"),
         QStringLiteral(u"文件是空的。")},
    };
    TickSaveBox();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path.startsWith(u"/dev/") && !QFile::exists(c.path)) continue;
        chosenFile = c.path.toStdString();
        warnings.clear();

        Calculate();

        ASSERT_EQ(warnings.size(), 1);
        const QString& warning = warnings[0];
        EXPECT_TRUE(warning.contains(QStringLiteral(u"文件：") + c.path)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(c.reason)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(c.extent)) << warning.toStdString();
        EXPECT_FALSE(warning.contains(u"条基宽度")) << warning.toStdString();
        EXPECT_EQ(List().topLevelItemCount(), 0);
    }

    chosenFile = PathOf("JCOUT.TXT").toStdString();
    Calculate();
    EXPECT_EQ(FileBytes(PathOf("JCOUT.TXT")), BatchToolOutput({}));
}

// Whatever is typed, the window lists what the core makes of the same texts,
// warns exactly when the core fails or a box holds no number, and writes the
// same report bytes.
TEST_F(SavedReportTest, HostileTextsInEveryBoxEndInRowsOrAWarning) {
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"empty", QString()},
        {"letters only", QStringLiteral("abc")},
        {"exponent beyond a double", QStringLiteral("1e400")},
        {"largest exponent a double takes", QStringLiteral("-1.7e308")},
        {"negative zero", QStringLiteral("-0")},
        {"halfway range width", QStringLiteral("2050")},
        {"width far beyond the table", QStringLiteral("99999")},
        {"below the first slot", QStringLiteral("440")},
        {"100000 characters", QStringLiteral("3") + QString(99'999, u'9')},
        {"number then 100000 letters", QStringLiteral("2500") + QString(100'000, u'x')},
        {"emoji, outside code page 936", QStringLiteral(u"\U0001F3D7 300")},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("300")},
        {"full-width digits", QStringLiteral(u"３００")},
        {"blanks inside the number", QStringLiteral(" 3 0 0 ")},
    };

    const auto restoreInitialTexts = [&] {
        for (const InputBoxInfo& info : kInputBoxes)
            Box(std::string(info.name).c_str()).setText(QString::fromUtf8(info.initialText));
    };

    TickSaveBox();
    const QString windowFile = PathOf("window.txt");
    const QString coreFile = PathOf("core.txt");
    chosenFile = windowFile.toStdString();

    for (const InputBoxInfo& info : kInputBoxes) {
        const std::string boxName(info.name);
        for (const auto& t : texts) {
            SCOPED_TRACE(boxName + ": " + t.name);
            restoreInitialTexts();
            // Set, not typed: 100000 key presses would take minutes and test Qt.
            Box(boxName.c_str()).setText(t.text);
            warnings.clear();
            QFile::remove(windowFile);
            QFile::remove(coreFile);

            Calculate();

            MapInputs inputs(InitialTexts(), 1);
            inputs.texts[info.box] = t.text.toStdString();
            RecordingList expectedRows;
            ReportFile report([&](const SaveDialogSettings&) {
                return std::optional<std::string>(coreFile.toStdString());
            });
            bool coreFailed = false;
            try {
                CalculationRun(inputs, expectedRows, report);
            } catch (const CalculationFailure&) {
                coreFailed = true;
            }

            QList<QStringList> expected;
            for (const ResultRow& row : expectedRows.rows) expected << ui::ListTexts(row);
            EXPECT_EQ(Rows(), expected);
            // A box read as 0 is told as well, in the same single warning.
            const bool readAsZero = NoticeOfText(t.text.toStdString()) != NumberNotice::None;
            ASSERT_EQ(warnings.size(), coreFailed || readAsZero ? 1 : 0);
            if (readAsZero) {
                EXPECT_TRUE(warnings[0].contains(
                    QString::fromUtf8(info.caption.data(), qsizetype(info.caption.size()))));
            }
            EXPECT_EQ(FileBytes(windowFile), FileBytes(coreFile));
        }
    }

    restoreInitialTexts();
    warnings.clear();
    Calculate();
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(List().topLevelItemCount(), 35);
    EXPECT_EQ(Row("600"), QStringList({"600", "34", "23", "250", " 6-300", " 6-300", " 6-300",
                                       " 6-300", " 6-300", " 6-300"}));
}

}  // namespace
}  // namespace tavrel::testing
