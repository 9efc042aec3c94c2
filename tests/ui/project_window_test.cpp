// The project window with the main window: loading a mark, the main
// window's edits going back into it, saving, the question before closing
// with changes, the marks' commands, 复制 and the recent projects.
#include <QClipboard>
#include <QDir>
#include <QSettings>
#include <QTableView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "control_named_project.h"
#include "loads_example.h"
#include "project_file.h"
#include "project_link.h"
#include "project_model.h"
#include "project_settings.h"
#include "project_test_files.h"
#include "project_window.h"
#include "temp_folder.h"
#include "width_from_loads.h"
#include "window_fixture.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

class ProjectWindowTest : public WindowTest {
protected:
    ProjectWindowTest() : link(*form.findChild<ui::ProjectLink*>(QStringLiteral(u"ProjectLink"))) {
        QSettings(ui::SettingsPath(), QSettings::IniFormat).remove(QStringLiteral(u"projects"));
        ui::ProjectDialogs dialogs;
        dialogs.chooseOpen = [this](QWidget*) { return openPath; };
        dialogs.chooseSave = [this](QWidget*, const QString&) { return savePath; };
        dialogs.choosePdf = [this](QWidget*, const QString&) { return savePath; };
        dialogs.chooseExport = [this](QWidget*, ui::ExportFormat, const QString& name) {
            exportNames << name;
            return savePath;
        };
        dialogs.askUnsaved = [this](QWidget*, const QString& name) {
            questions << name;
            return answer;
        };
        dialogs.warn = [this](QWidget*, const QString& text) { warnings << text; };
        link.SetDialogs(dialogs);
        path = QString::fromStdString((folder / "building.json").string());
        std::ofstream(folder / "building.json", std::ios::binary) << kThreeMarks;
    }
    ~ProjectWindowTest() override { std::filesystem::remove_all(folder); }

    ui::ProjectModel& Model() { return link.Model(); }
    ui::ProjectWindow& Window() { return *form.findChild<ui::ProjectWindow*>(); }
    QTableView& Table() { return Window().Table(); }
    QString Cell(int row, int column) { return CellText(Table(), row, column); }
    void SetCurrentCell(int row, int column) {
        Table().setCurrentIndex(Table().model()->index(row, column));
    }
    // Shortcuts go to the active window.
    void Activate(QWidget& window) { QApplication::setActiveWindow(&window); }
    void OpenThreeMarks() {
        link.OpenProject(&form, path);
        ASSERT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tavrel-project-" + std::to_string(std::random_device()()));
    const bool made = std::filesystem::create_directories(folder);
    QString path;
    ui::ProjectLink& link;
    QString openPath, savePath;
    ui::UnsavedChanges answer = ui::UnsavedChanges::Cancel;
    QStringList questions;
    QStringList exportNames;  // the names the export dialogs proposed
};

TEST_F(ProjectWindowTest, TheMainWindowNamesAProjectOnlyWhenOneIsOpen) {
    EXPECT_EQ(form.windowTitle(), "Tavrel");
    OpenThreeMarks();
    EXPECT_EQ(form.windowTitle(), "Tavrel - building.json[*]");
    EXPECT_FALSE(form.isWindowModified());
    EXPECT_EQ(Window().windowTitle(), "工程 - building.json[*]");
    // Three marks and the total line, with the schedule's figures.
    ASSERT_EQ(RowCount(Table()), 4);
    EXPECT_EQ(Cell(0, 0), "J-1");
    EXPECT_EQ(Cell(0, 4), "B10@170");
    EXPECT_EQ(Cell(0, 11), "233.7");
    EXPECT_EQ(Cell(3, 0), "合计");
    EXPECT_EQ(Cell(3, 11), "494.8");
    // The schedule's headers with their units, the figures set from the
    // right, the names from the left; only a mark's name and length take an
    // edit, and the total line neither an edit nor a selection.
    const QAbstractItemModel& marks = *Table().model();
    EXPECT_EQ(marks.headerData(11, Qt::Horizontal).toString(), u"钢筋 (kg)");
    EXPECT_EQ(marks.index(0, 11).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(marks.index(0, 0).data(Qt::TextAlignmentRole).isValid());
    for (const int column : {0, 10})
        EXPECT_TRUE(marks.flags(marks.index(0, column)) & Qt::ItemIsEditable);
    EXPECT_FALSE(marks.flags(marks.index(0, 11)) & Qt::ItemIsEditable);
    EXPECT_EQ(marks.flags(marks.index(3, 10)), Qt::ItemIsEnabled);
    EXPECT_FALSE(Table().model()->setData(marks.index(3, 10), "5"));
    EXPECT_EQ(Cell(3, 10), "56.75");
}

// Loading a mark: its nine texts, a run, its row selected.
TEST_F(ProjectWindowTest, EnterLoadsTheMarkIntoTheMainWindow) {
    OpenThreeMarks();
    SetCurrentCell(1, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    EXPECT_EQ(Box("Text10").text(), "50");
    EXPECT_EQ(Box("Text1").text(), "100");
    ASSERT_NE(List().currentItem(), nullptr);
    EXPECT_EQ(List().currentItem()->text(0), "2600");
    EXPECT_EQ(Model().CurrentMark(), 1);
    EXPECT_EQ(form.windowTitle(), "Tavrel - building.json[*] - J-2");
    EXPECT_FALSE(Model().IsModified());

    SetCurrentCell(2, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    EXPECT_EQ(Box("Text2").text(), "370");
    EXPECT_EQ(List().currentItem()->text(0), "900");
}

// Typing in a box and choosing another row change the loaded mark, and
// the changes show as the star until saved.
TEST_F(ProjectWindowTest, TheMainWindowsEditsGoIntoTheMarkAndSaveWithIt) {
    OpenThreeMarks();
    SetCurrentCell(0, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    Box("Text10").selectAll();
    QTest::keyClicks(&Box("Text10"), "40");
    EXPECT_EQ(Model().Project().marks[0].Text(InputBox::Cover), "40");
    EXPECT_TRUE(form.isWindowModified());
    EXPECT_TRUE(Window().isWindowModified());
    Calculate();
    // The run lists the mark's width again, and the row stays chosen.
    EXPECT_EQ(List().currentItem()->text(0), "1300");
    List().setCurrentItem(
        List().topLevelItem(*form.findChild<ui::WindowModel*>()->RowIndexOfWidth(1400)));
    EXPECT_EQ(Model().Project().marks[0].width, 1400);
    EXPECT_EQ(Cell(0, 1), "1400");

    Activate(Window());
    QTest::keySequence(&Window(), QKeySequence::Save);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_FALSE(Model().IsModified());
    EXPECT_FALSE(form.isWindowModified());
    const project::Project saved = project::LoadProject(path.toStdString());
    EXPECT_EQ(saved, Model().Project());
    EXPECT_EQ(saved.marks[0].width, 1400);
    EXPECT_EQ(saved.marks[0].Text(InputBox::Cover), "40");
}

// A run from the loads sets the pressure's box without an edit: the mark
// takes the run's texts and keeps the loads and the soil, until its
// pressure is typed over.
TEST_F(ProjectWindowTest, ARunFromLoadsKeepsItsLoadsInTheMark) {
    OpenThreeMarks();
    SetCurrentCell(0, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    form.findChild<ui::WindowModel*>()->RunFromLoads(WidthFromLoads(WorkedExampleInputs(), 4000));
    const project::Mark& mark = Model().Project().marks[0];
    EXPECT_EQ(mark.Text(InputBox::Pressure), "184.7");
    EXPECT_EQ(mark.footing.netPressure, 184.7);
    EXPECT_EQ(mark.width, 1300);
    const std::optional<LoadInputs> loads = LoadInputsOf(mark.footing);
    ASSERT_TRUE(loads);
    EXPECT_EQ(loads->gk, 150);
    EXPECT_EQ(loads->qk, 30);
    EXPECT_EQ(loads->soil, SoilRow::Clay);
    EXPECT_EQ(loads->depth, 1.2);
    EXPECT_TRUE(Model().IsModified());

    savePath = path;
    link.SaveProject(&form);
    EXPECT_EQ(project::LoadProject(path.toStdString()), Model().Project());

    Box("Text1").selectAll();
    QTest::keyClicks(&Box("Text1"), "100");
    EXPECT_FALSE(Model().Project().marks[0].footing.loads);
}

// A mark whose width its run no longer lists would make a file that does
// not open again: saving says which mark and keeps the file.
TEST_F(ProjectWindowTest, SavingAMarkWithoutItsRowIsRefused) {
    OpenThreeMarks();
    SetCurrentCell(1, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    Box("Text7").selectAll();
    QTest::keyClicks(&Box("Text7"), "2000");  // the run now ends at 2000 mm
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(link.SaveProject(&form));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(
        "J-2: 2600 mm is no row of the mark's run (600 to 2000 mm, every 100 mm)"))
        << warnings[0].toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(Model().IsModified());
}

// 导出 PDF… binds the same book as tavrel-pdf --project.
TEST_F(ProjectWindowTest, ExportWritesTheBook) {
    OpenThreeMarks();
    const QString pdf = QString::fromStdString((folder / "book.pdf").string());
    EXPECT_EQ(Window().ExportPdf(pdf), "");
    QProcess info;
    info.start(QStringLiteral(u"pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30'000));
    // Title page, schedule, three pages for each of the three marks.
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           11"));
}

// 导出 DXF… draws the marks over the schedule, 导出 Excel… writes the
// schedule; a file that cannot be written is told and left alone.
TEST_F(ProjectWindowTest, ExportsForCadAndSpreadsheets) {
    OpenThreeMarks();
    struct Case {
        const char* caption;
        const char* proposed;
        std::string start;  // the file's first bytes
        const char* kind;   // in the failure's message
    } cases[] = {
        {"导出 DXF…", "工程.dxf", "999\ndxflib", "DXF"},
        {"导出 Excel…", "工程.xlsx", "PK", "Excel"},
    };
    for (const Case& c : cases) {
        QAction* action = nullptr;
        for (QAction* each : Window().findChildren<QAction*>())
            if (each->text() == QString::fromUtf8(c.caption)) action = each;
        ASSERT_NE(action, nullptr) << c.caption;
        savePath = QString::fromStdString((folder / "out").string());
        action->trigger();
        EXPECT_EQ(exportNames.takeLast(), QString::fromUtf8(c.proposed));
        EXPECT_EQ(ReadBytes(folder / "out").substr(0, c.start.size()), c.start) << c.caption;

        savePath = QString::fromStdString(folder.string());
        action->trigger();
        ASSERT_EQ(warnings.size(), 1) << c.caption;
        EXPECT_EQ(warnings.takeFirst(),
                  QStringLiteral(u"无法写入 %1 文件。\n文件：%2\n原因：is a folder")
                      .arg(QString::fromUtf8(c.kind), savePath));
    }
}

TEST_F(ProjectWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    OpenThreeMarks();
    Model().SetMarkLength(0, 40);
    answer = ui::UnsavedChanges::Cancel;
    EXPECT_FALSE(form.close());
    EXPECT_EQ(questions, QStringList{"building.json"});
    EXPECT_TRUE(form.isVisible());

    // Saving on the way out: the file has the change, the window closes.
    answer = ui::UnsavedChanges::Save;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(project::LoadProject(path.toStdString()).marks[0].length, 40);
}

TEST_F(ProjectWindowTest, NewAndOpenAskBeforeDroppingChanges) {
    OpenThreeMarks();
    Model().SetMarkLength(0, 40);
    answer = ui::UnsavedChanges::Cancel;
    Activate(form);
    QTest::keySequence(&form, QKeySequence::New);
    EXPECT_EQ(Model().Project().marks.size(), 3u);
    answer = ui::UnsavedChanges::Discard;
    QTest::keySequence(&form, QKeySequence::New);
    EXPECT_EQ(questions.size(), 2);
    ASSERT_EQ(Model().Project().marks.size(), 1u);
    EXPECT_EQ(Model().Project().marks[0].name, "J-1");
    EXPECT_EQ(form.windowTitle(), "Tavrel - 未命名[*]");
    // The file kept what it had.
    EXPECT_EQ(project::LoadProject(path.toStdString()).marks[0].length, 36.5);

    // A new project saves through Save as.
    savePath = QString::fromStdString((folder / "new.json").string());
    Activate(form);
    QTest::keySequence(&form, QKeySequence::Save);
    EXPECT_EQ(project::LoadProject(savePath.toStdString()), Model().Project());
    EXPECT_EQ(Model().Path(), savePath);
}

TEST_F(ProjectWindowTest, MarksAreAddedDuplicatedRenamedMovedAndDeleted) {
    OpenThreeMarks();
    const auto names = [this] {
        QStringList list;
        for (const project::Mark& mark : Model().Project().marks)
            list << QString::fromStdString(mark.name);
        return list;
    };
    Activate(Window());
    Window().SelectMark(0);
    QTest::keySequence(&Window(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(names(), (QStringList{"J-1", "J-1 (2)", "J-2", "J-3"}));
    EXPECT_EQ(Model().Project().marks[1].footing.legacyTexts,
              Model().Project().marks[0].footing.legacyTexts);
    // F2 on the name, a new name, Enter.
    Window().SelectMark(1);
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "J-1 (2)");
    editor->selectAll();
    QTest::keyClicks(editor, "J-4");
    EXPECT_EQ(editor->text(), "J-4");
    // The view commits an edit after Enter, on the next turn of the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return names().value(1) == "J-4"; }));
    EXPECT_EQ(names(), (QStringList{"J-1", "J-4", "J-2", "J-3"}));
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(Cell(1, 0), "J-4");
    // F2 on the length edits the length, in metres.
    SetCurrentCell(1, 10);
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* length = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(length, nullptr);
    length->selectAll();
    QTest::keyClicks(length, "40");
    QTest::keyClick(length, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().Project().marks[1].length == 40; }));
    EXPECT_EQ(Cell(1, 10), "40");
    // A name in use is refused.
    EXPECT_FALSE(Model().RenameMark(1, "J-2"));
    QTest::keySequence(&Window(), QKeySequence(Qt::ALT | Qt::Key_Down));
    EXPECT_EQ(names(), (QStringList{"J-1", "J-2", "J-4", "J-3"}));
    EXPECT_EQ(Window().SelectedMark(), 2);
    QTest::keySequence(&Window(), QKeySequence::Delete);
    EXPECT_EQ(names(), (QStringList{"J-1", "J-2", "J-3"}));
    QTest::keySequence(&Window(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(names(), (QStringList{"J-1", "J-2", "J-3", "J-4"}));
    EXPECT_EQ(RowCount(Table()), 5);
    EXPECT_TRUE(Model().IsModified());
}

// A wall length beyond any building is refused with the range, as text that
// is no number is; the length stays, and the schedule with it.
TEST_F(ProjectWindowTest, ALengthBeyondAnyWallIsRefused) {
    OpenThreeMarks();
    Activate(Window());
    for (const char* typed : {"1e62", "10000.5", "-1", "abc"}) {
        SetCurrentCell(0, 10);
        QTest::keyClick(&Table(), Qt::Key_F2);
        auto* length = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(length, nullptr) << typed;
        length->selectAll();
        QTest::keyClicks(length, typed);
        QTest::keyClick(length, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings.isEmpty(); })) << typed;
        EXPECT_EQ(
            warnings,
            QStringList{
                QStringLiteral(u"长度“%1”不是 0 至 10000 的米数").arg(QString::fromLatin1(typed))});
        warnings.clear();
        EXPECT_EQ(Model().Project().marks[0].length, 36.5) << typed;
        EXPECT_EQ(Cell(0, 10), "36.5") << typed;
    }
}

// A name pasted into the table or a title may hold control and direction
// characters. The mark keeps the name as shown, as a file must hold it to
// be read again; the table, the window's title and the title boxes show
// ShownText; a refused length is quoted on one line, escaped.
TEST_F(ProjectWindowTest, ControlCharactersReachNoViewOfTheProject) {
    OpenThreeMarks();
    Model().SetCurrentMark(0);
    for (const ControlText& name : ControlTexts()) {
        const QString typed = QString::fromStdString(name.text);
        if (typed.toStdString() != name.text) continue;  // not UTF-8: no QString holds it
        ASSERT_TRUE(Model().RenameMark(0, typed)) << name.kind;
        EXPECT_EQ(Model().Project().marks[0].name, name.shown) << name.kind;
        EXPECT_EQ(Cell(0, 0).toStdString(), name.shown) << name.kind;
        EXPECT_EQ(form.windowTitle().toStdString(), "Tavrel - building.json[*] - " + name.shown)
            << name.kind;
    }
    project::ProjectTitle title = Model().Project().title;
    title.project = kControlProjectName;
    title.office = kControlOffice;
    Model().SetTitle(title);
    auto* project = Window().findChild<QLineEdit*>(QStringLiteral(u"TitleField0"));
    auto* office = Window().findChild<QLineEdit*>(QStringLiteral(u"TitleField1"));
    ASSERT_TRUE(project && office);
    EXPECT_EQ(project->text().toStdString(), kControlProjectNameShown);
    EXPECT_EQ(office->text().toStdString(), kControlOfficeShown);
    // Leaving a box as it shows keeps the field as it was.
    Q_EMIT project->editingFinished();
    EXPECT_EQ(Model().Project().title.project, kControlProjectName);

    Table().model()->setData(Table().model()->index(1, 10), QStringLiteral(u"4\x1b[2J0\n"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.front(), QStringLiteral(u"长度“4\\x1b[2J0\\n”不是 0 至 10000 的米数"));
}

// The title block's boxes above the table are the project's title block.
TEST_F(ProjectWindowTest, TheTitleBlockIsEditedAboveTheTable) {
    OpenThreeMarks();
    auto* checker = Window().findChild<QLineEdit*>(QStringLiteral(u"TitleField3"));
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->text(), "李工");
    checker->selectAll();
    checker->insert(QStringLiteral(u"赵工"));  // typed through an input method
    QTest::keyClick(checker, Qt::Key_Return);
    EXPECT_EQ(Model().Project().title.checker, "赵工");
    EXPECT_TRUE(Model().IsModified());
    // Opening the file again shows what it holds.
    answer = ui::UnsavedChanges::Discard;
    link.OpenProject(&form, path);
    EXPECT_EQ(checker->text(), "李工");
}

// A mark on show prints and exports under the project's title block and its
// own name, not the remembered one; 项目信息 then edits the project, and the
// remembered block is back once no project is open.
TEST_F(ProjectWindowTest, AMarkOnShowCarriesTheProjectsTitleBlock) {
    ui::WindowModel& window = *form.findChild<ui::WindowModel*>();
    TitleBlock remembered;
    remembered.project = "别的工程";
    remembered.mark = "J-1";
    window.SetTitle(remembered);

    OpenThreeMarks();
    SetCurrentCell(1, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    TitleBlock title = window.Title();
    EXPECT_EQ(title.project, "滨江花园 3 号楼");
    EXPECT_EQ(title.mark, "J-2");
    EXPECT_EQ(title.office, "某设计院");
    EXPECT_EQ(title.approver, "张工");

    title.checker = "赵工";
    title.mark = "J-2a";
    window.SetTitle(title);
    EXPECT_EQ(Model().Project().title.checker, "赵工");
    EXPECT_EQ(Model().Project().marks[1].name, "J-2a");
    EXPECT_EQ(window.Title().mark, "J-2a");
    title.mark = "J-1";  // taken by another mark
    window.SetTitle(title);
    EXPECT_EQ(warnings.back(), "基础编号“J-1”已有或为空");

    answer = ui::UnsavedChanges::Discard;
    link.NewProject(&form);
    EXPECT_EQ(window.Title().project, "别的工程");
    EXPECT_EQ(window.Title().mark, "J-1");
}

// A paste into 工程名称 keeps what the file keeps: 200 characters at most,
// no escape sequence or direction override; Ctrl+S while the box still has
// the focus saves what it shows, and the file opens again.
TEST_F(ProjectWindowTest, TheTitleBoxesHoldWhatTheFileKeepsAndCtrlSSavesIt) {
    OpenThreeMarks();
    Activate(Window());
    auto* project = Window().findChild<QLineEdit*>(QStringLiteral(u"TitleField0"));
    ASSERT_NE(project, nullptr);
    project->setFocus();
    project->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral(u"滨江\x1b[31m花园\u202e\t") +
                                          QString(5000, QChar(u'楼')));
    QTest::keySequence(project, QKeySequence::Paste);
    const QString kept = QStringLiteral(u"滨江[31m花园") + QString(189, QChar(u'楼'));
    EXPECT_EQ(project->text(), kept);
    // Not yet committed: the box keeps the focus.
    EXPECT_EQ(Model().Project().title.project, "滨江花园 3 号楼");

    QTest::keySequence(project, QKeySequence::Save);
    EXPECT_EQ(warnings, QStringList());
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(project::LoadProject(path.toStdString()).title.project, kept.toStdString());
}

// A name at its longest, renamed in the table and duplicated, still makes a
// file that opens; a name past the limit is never taken, and a tab or a
// direction override never reaches the file.
TEST_F(ProjectWindowTest, ANameAtItsLongestIsRenamedDuplicatedAndSaved) {
    OpenThreeMarks();
    Activate(Window());
    Window().SelectMark(0);
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insert(QStringLiteral(u"J\t") + QString(300, QChar(u'基')));
    // The box takes its 200 characters first, then drops the tab among them.
    const QString longest = QStringLiteral(u"J") + QString(198, QChar(u'基'));
    EXPECT_EQ(editor->text(), longest);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(0, 0) == longest; }));
    QTest::keySequence(&Window(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(Cell(1, 0),
              QStringLiteral(u"J") + QString(195, QChar(u'基')) + QStringLiteral(u" (2)"));
    EXPECT_FALSE(Model().RenameMark(2, QString(201, QChar(u'基'))));
    // A direction override is kept as the views show it, which the file takes.
    EXPECT_TRUE(Model().RenameMark(2, QStringLiteral(u"J-\u202e2")));
    EXPECT_EQ(Model().Project().marks[2].name, "J-?2");

    QTest::keySequence(&Window(), QKeySequence::Save);
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(project::LoadProject(path.toStdString()), Model().Project());
}

// A main window's box takes a text of any length, the file one of 4096
// bytes: saving says so and leaves the file as it was, rather than writing
// one that does not open.
TEST_F(ProjectWindowTest, AProjectThatWouldNotOpenAgainIsNotSaved) {
    OpenThreeMarks();
    SetCurrentCell(0, 0);
    QTest::keyClick(Table().viewport(), Qt::Key_Return);
    Box("Text10").selectAll();
    // Typed, not set; blanks within a number change nothing, so the run keeps its rows.
    Box("Text10").insert(QStringLiteral(u"4") + QString(5000, QChar(u' ')) + u'5');
    ASSERT_EQ(Model().Project().marks[0].Text(InputBox::Cover).size(), 5002u);
    const QByteArray before = FileBytes(path);
    EXPECT_FALSE(link.SaveProject(&form));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral(u"marks[0].inputs.cover at line ")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(
        QStringLiteral(u": a text of 5002 bytes, longer than 4096；这样的工程文件无法再打开，"
                       u"所以没有保存")))
        << warnings[0].toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(Model().IsModified());
}

// The schedule follows the bars chosen for a mark and the blinding setting.
TEST_F(ProjectWindowTest, ChosenBarsAndBlindingChangeTheSchedule) {
    OpenThreeMarks();
    // J-1's run lists at 1300 mm the grade II layouts 6@ 140, 8@ 250 and 6-300.
    Model().SetMarkBars(0, project::BarGrade::II, project::MainBars::Layout1);
    EXPECT_EQ(Cell(0, 4), "B6@140");
    Model().SetMarkBars(0, project::BarGrade::I, project::MainBars::Suggestion);
    EXPECT_EQ(Cell(0, 4), "A10@170");
    // Without blinding the bars need 70 mm of clear cover, which c = 45 to
    // their centres cannot give: the mark has no bars and no quantities, and
    // says why instead.
    Model().SetBlinding(false);
    EXPECT_EQ(Cell(0, 9), "");
    EXPECT_FALSE(Cell(0, 4).isEmpty());
    EXPECT_NE(Cell(0, 4), "A10@170");
    EXPECT_TRUE(form.isWindowModified());
}

// Pasted into a spreadsheet, every figure lands in a cell as a number.
TEST_F(ProjectWindowTest, CopyPutsTheScheduleOnTheClipboardAsTabSeparatedNumbers) {
    OpenThreeMarks();
    Activate(Window());
    Window().SelectMark(0);
    QTest::keySequence(&Window(), QKeySequence::Copy);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    ASSERT_EQ(lines.size(), 6);  // header, three marks, total, the final line break
    EXPECT_EQ(lines[1],
              "J-1\t1300\t300\t255\tB10@170\tB8@300\t1220\t6.40\t0.390\t0.150\t36.5\t233.7\t14.24");
    EXPECT_EQ(lines[4], "合计\t\t\t\t\t\t\t\t\t\t56.75\t494.8\t27.39");
}

TEST_F(ProjectWindowTest, FiveRecentProjectsNewestFirst) {
    std::vector<QString> paths;
    for (int i = 1; i <= 6; ++i) {
        paths.push_back(QString::fromStdString(folder.string()) +
                        QStringLiteral(u"/p%1.json").arg(i));
        std::ofstream(paths.back().toStdString(), std::ios::binary) << kThreeMarks;
        link.OpenProject(&form, paths.back());
    }
    EXPECT_EQ(Model().RecentProjects(),
              (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
    link.OpenProject(&form, paths[2]);
    EXPECT_EQ(Model().RecentProjects().front(), paths[2]);
    EXPECT_EQ(Model().RecentProjects().size(), 5);
}

TEST_F(ProjectWindowTest, ADamagedFileIsToldAndChangesNothing) {
    OpenThreeMarks();
    const QString damaged = QString::fromStdString((folder / "damaged.json").string());
    std::ofstream(damaged.toStdString(), std::ios::binary) << kThreeMarks.substr(0, 200);
    link.OpenProject(&form, damaged);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(damaged + ": line 5, column 62: "))
        << warnings[0].toStdString();
    EXPECT_EQ(Model().Path(), path);
    EXPECT_EQ(Model().Project().marks.size(), 3u);
}

// A FIFO as the last project once kept the window from ever showing: it is
// refused at start, and told, without waiting for a writer.
TEST_F(ProjectWindowTest, AFifoAsTheLastProjectIsToldAtStart) {
    const QString fifo = QString::fromStdString((folder / "fifo.json").string());
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ui::RememberRecentProject(fifo);
    ui::SaveReopenLastProject(true);
    // Should the start wait on the FIFO after all, a writer lets it go on
    // and the test fails instead of hanging.
    std::atomic<bool> started = false;
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!started) close(open(fifo.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK));
    });
    QStringList told;
    {
        ui::Form1 next({}, [&](QWidget*, const QString& text) { told << text; });
        started = true;
        EXPECT_FALSE(next.findChild<ui::ProjectLink*>()->Model().IsOpen());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    }
    watchdog.join();
    ui::SaveReopenLastProject(false);
    EXPECT_EQ(told, QStringList{fifo + ": a FIFO, not a regular file"});
}

// The last project reopens at start when the setting says so.
TEST_F(ProjectWindowTest, TheLastProjectReopensWhenAsked) {
    OpenThreeMarks();
    ui::SaveReopenLastProject(true);
    {
        ui::Form1 next({}, [](QWidget*, const QString&) {});
        auto* model = &next.findChild<ui::ProjectLink*>()->Model();
        EXPECT_TRUE(model->IsOpen());
        EXPECT_EQ(model->Path(), path);
        // The project window comes up over the main window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return next.findChild<ui::ProjectWindow*>(); }));
    }
    ui::SaveReopenLastProject(false);
    ui::Form1 next({}, [](QWidget*, const QString&) {});
    EXPECT_FALSE(next.findChild<ui::ProjectLink*>()->Model().IsOpen());
}

}  // namespace
}  // namespace tavrel::testing
