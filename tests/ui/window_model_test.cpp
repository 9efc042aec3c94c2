// The window's model: each change is signalled once and only when something
// changed, the list's rows and the run's widths find each other, and the
// checks' settings and the title block's names outlive the model, as they
// outlive the window across a restart.
#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "recording_sinks.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const TitleBlock kTitle = {.office = "某市建筑设计院",
                           .project = "滨江花园 3 号楼",
                           .mark = "J-2",
                           .designer = "王工",
                           .checker = "李工",
                           .approver = "赵工",
                           .date = "2001-01-01"};

// The model's title block with one edit.
std::function<void(ui::WindowModel&)> EditTitle(std::function<void(TitleBlock&)> edit) {
    return [edit](ui::WindowModel& model) {
        TitleBlock title = model.Title();
        edit(title);
        model.SetTitle(title);
    };
}

class WindowModelTest : public ::testing::Test {
protected:
    // Nothing remembered, as on a first start.
    WindowModelTest() { QFile::remove(ui::SettingsPath()); }
};

TEST_F(WindowModelTest, EachChangeIsSignalledOnceAndOnlyWhenSomethingChanged) {
    const struct {
        const char* name;
        std::function<void(ui::WindowModel&)> change;
        int runStarting, runChanged, checksChanged, titleChanged;
    } cases[] = {
        {"a run starts", [](ui::WindowModel& m) { m.BeginRun(); }, 1, 0, 0, 0},
        {"a run ends", [](ui::WindowModel& m) { m.SetRun(RecordRun(), {}); }, 0, 1, 0, 0},
        {"other rules",
         [](ui::WindowModel& m) {
             m.SetChecks({RuleSet::None, true});
         },
         0, 0, 1, 0},
        {"no blinding layer",
         [](ui::WindowModel& m) {
             m.SetChecks({RuleSet::Gb50007_2011, false});
         },
         0, 0, 1, 0},
        {"the same checks again", [](ui::WindowModel& m) { m.SetChecks(m.Checks()); }, 0, 0, 0, 0},
        {"a title block", [](ui::WindowModel& m) { m.SetTitle(kTitle); }, 0, 0, 0, 1},
        {"another checker", EditTitle([](auto& title) { title.checker = "张工"; }), 0, 0, 0, 1},
        {"another approver", EditTitle([](auto& title) { title.approver = "张工"; }), 0, 0, 0, 1},
        {"another office", EditTitle([](auto& title) { title.office = "某设计所"; }), 0, 0, 0, 1},
        // The date is not kept, so another date changes nothing.
        {"the same names on another day", EditTitle([](auto& title) { title.date = "1999-12-31"; }),
         0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ui::SettingsPath());
        ui::WindowModel model;
        QSignalSpy runStarting(&model, &ui::WindowModel::RunStarting);
        QSignalSpy runChanged(&model, &ui::WindowModel::RunChanged);
        QSignalSpy checksChanged(&model, &ui::WindowModel::ChecksChanged);
        QSignalSpy titleChanged(&model, &ui::WindowModel::TitleChanged);
        c.change(model);
        EXPECT_EQ(runStarting.count(), c.runStarting);
        EXPECT_EQ(runChanged.count(), c.runChanged);
        EXPECT_EQ(checksChanged.count(), c.checksChanged);
        EXPECT_EQ(titleChanged.count(), c.titleChanged);
    }
}

TEST_F(WindowModelTest, KeepsTheRunAndItsWarningAndFindsRowsByWidth) {
    ui::WindowModel model;
    EXPECT_FALSE(model.LastWarning()) << "nothing to print before the first run";
    EXPECT_EQ(model.RowIndexOfWidth(600), std::nullopt);
    EXPECT_EQ(model.WidthOfRow(0), std::nullopt);

    // 35 rows, 600 to 4000 mm.
    model.SetRun(RecordRun(), QString());
    EXPECT_EQ(model.LastWarning(), QString()) << "a run without a warning";
    ASSERT_EQ(model.Run().rows.size(), 35u);
    const struct {
        double width;
        std::optional<int> row;
    } widths[] = {{600, 0}, {2000, 14}, {4000, 34}, {650, std::nullopt}, {4100, std::nullopt}};
    for (const auto& w : widths) {
        EXPECT_EQ(model.RowIndexOfWidth(w.width), w.row) << w.width;
        if (w.row) {
            EXPECT_EQ(model.WidthOfRow(*w.row), w.width);
        }
    }
    EXPECT_EQ(model.WidthOfRow(-1), std::nullopt);
    EXPECT_EQ(model.WidthOfRow(35), std::nullopt);

    // A run that fails at 2200 mm keeps the rows it listed and no more.
    model.SetRun(RecordRun({{InputBox::Width1, "2050"}}), u"failed"_s);
    EXPECT_EQ(model.LastWarning(), u"failed"_s);
    EXPECT_EQ(model.Run().rows.size(), 16u);
    EXPECT_EQ(model.WidthOfRow(15), 2100);
    EXPECT_EQ(model.RowIndexOfWidth(2200), std::nullopt);
}

TEST_F(WindowModelTest, ChecksAndNamesOutliveTheModelButNotTheDate) {
    {
        ui::WindowModel first;
        EXPECT_EQ(first.Checks(), CheckSettings{}) << "the defaults on a first start";
        EXPECT_TRUE(first.Title().project.empty());
        first.SetChecks({RuleSet::None, false});
        first.SetTitle(kTitle);
    }
    const ui::WindowModel restarted;
    EXPECT_EQ(restarted.Checks(), (CheckSettings{RuleSet::None, false}));
    const TitleBlock title = restarted.Title();
    EXPECT_EQ(title.project, kTitle.project);
    EXPECT_EQ(title.mark, kTitle.mark);
    EXPECT_EQ(title.designer, kTitle.designer);
    EXPECT_EQ(title.checker, kTitle.checker);
    EXPECT_EQ(title.approver, kTitle.approver);
    EXPECT_EQ(title.office, kTitle.office);
    EXPECT_EQ(title.date, QDate::currentDate().toString(Qt::ISODate).toStdString());
}

// A settings file as a person may have edited it: each name is read as the
// text written after '=', whatever it looks like; QSettings' own quoting
// still reads as it always did; and saving one changed name leaves every
// other line as it was.
TEST_F(WindowModelTest, HandEditedNamesReadAsTheirTextAndStayAsWritten) {
    const std::string longName(300, 'x');
    const struct {
        const char* name;
        std::string line;     // in [titleBlock]
        std::string project;  // as read
    } cases[] = {
        {"a comma", "project=滨江花园, 3 号楼", "滨江花园, 3 号楼"},
        {"a variant's look", "project=@Variant(\\0\\0\\0\\x7f)", "@Variant(\\0\\0\\0\\x7f)"},
        {"a number's look", "project=1e5", "1e5"},
        {"blanks around it", "project =  A  ", "A"},
        {"an empty name", "project=", ""},
        {"QSettings' quotes", "project=\"a\\\\b \\\"q\\\", c\"", "a\\b \"q\", c"},
        {"QSettings' doubled @", "project=@@home", "@home"},
        // Longer than the title block takes: the first 200 characters.
        {"300 characters", "project=" + longName, std::string(200, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = "[titleBlock]\n" + c.line + "\ndesigner=王工, 李工\n";
        {
            QDir().mkpath(QFileInfo(ui::SettingsPath()).absolutePath());
            QFile file(ui::SettingsPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(before.c_str());
        }
        ui::WindowModel model;
        EXPECT_EQ(model.Title().project, c.project);
        EXPECT_EQ(model.Title().designer, "王工, 李工");

        EditTitle([](auto& title) { title.mark = "J-2"; })(model);
        QFile file(ui::SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(),
                  "[titleBlock]\n" + c.line + "\ndesigner=王工, 李工\nmark=J-2\n");
    }
}

// Names the program writes come back exactly, whatever they hold.
TEST_F(WindowModelTest, EveryWrittenNameReadsBackTheSame) {
    for (const QString& name : {u"滨江花园, 3 号楼"_s, u"@Variant(x)"_s, u" lead and trail "_s,
                                u"\"quoted\""_s, u"a\\b;c"_s, u"tab\there"_s, u"@"_s, u"1, 2"_s}) {
        QFile::remove(ui::SettingsPath());
        {
            ui::WindowModel model;
            EditTitle([&](auto& title) { title.checker = name.toStdString(); })(model);
        }
        EXPECT_EQ(ui::WindowModel().Title().checker, name.toStdString());
    }
}

}  // namespace
}  // namespace tavrel::testing
