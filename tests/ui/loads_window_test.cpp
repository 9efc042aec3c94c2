// 由荷载确定宽度…: the window over the model, the run it starts, and what it
// remembers.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "loads_example.h"
#include "loads_window.h"
#include "sheet_window.h"
#include "typed_number_cases.h"
#include "window_fixture.h"
#include "window_model.h"

namespace tavrel::testing {
namespace {

class LoadsWindowTest : public WindowTest {
protected:
    LoadsWindowTest() {
        // What an earlier test typed is not this one's.
        ui::SaveSetting(QStringLiteral("loads"), QStringLiteral("soil"), std::nullopt);
        for (const LoadFieldInfo& info : kLoadFields)
            ui::SaveSetting(QStringLiteral("loads"),
                            QString::fromUtf8(info.option.substr(2).data(),
                                              static_cast<qsizetype>(info.option.size() - 2)),
                            std::nullopt);
    }
    ui::LoadsWindow& Open() {
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        auto* window = form.findChild<ui::LoadsWindow*>("LoadsWindow");
        if (!window) throw std::runtime_error("no loads window");
        return *window;
    }
    // Types the values into the window's fields, by settings key.
    void Type(ui::LoadsWindow& window,
              std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, text] : values) {
            auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(key));
            if (!field) throw std::runtime_error(std::string("no field ") + key);
            field->setText(QString::fromUtf8(text));
        }
    }
    QString Steps(ui::LoadsWindow& window) {
        return window.findChild<QTextBrowser*>("LoadsSteps")->toPlainText();
    }
    QPushButton& RunButton(ui::LoadsWindow& window) {
        return *window.findChild<QPushButton*>("RunOnNetPressure");
    }
    ui::SheetWindow* Sheet() { return form.findChild<ui::SheetWindow*>("SheetWindow"); }
    std::string FirstHeading() {
        return Sheet() && Sheet()->Sheet() ? Sheet()->Sheet()->sections.front().heading : "";
    }
};

// The worked example (b = 1300, p_j = 240 / 1.3 = 184.6, the box 184.7): the button puts
// 184.7 into 基底净反力, runs, makes 1300 the current row and opens its sheet with the loads'
// steps in front; another row's sheet, and any run on another pressure, has none.
TEST_F(LoadsWindowTest, RunsOnTheNetPressureAndOpensTheSheetOfTheWidth) {
    EXPECT_EQ(ActionOf(List(), u"由荷载确定宽度…"_qs).shortcut(), QKeySequence(u"Ctrl+L"_qs));
    ui::LoadsWindow& window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    Type(window, {{"gk", "150"},
                  {"qk", "30"},
                  {"fak", "150"},
                  {"gamma", "18"},
                  {"gamma-m", "18"},
                  {"depth", "1.2"}});
    EXPECT_EQ(window.findChild<QComboBox*>("Soil")->currentData().toString(), u"clay"_qs);
    ASSERT_TRUE(window.Design());
    EXPECT_EQ(window.Design()->width, 1300);
    EXPECT_TRUE(Steps(window).contains(u"b = 1300 mm，p_j = 184.6 kN/m²"_qs));
    EXPECT_TRUE(Steps(window).contains(u"一、地基承载力与基础宽度"_qs));
    ASSERT_TRUE(RunButton(window).isEnabled());

    QTest::mouseClick(&RunButton(window), Qt::LeftButton);
    EXPECT_EQ(Box("Text1").text(), u"184.7"_qs);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    ASSERT_NE(List().currentItem(), nullptr);
    EXPECT_EQ(List().currentItem()->text(0), u"1300"_qs);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(Sheet()->Sheet()->width, 1300);
    EXPECT_EQ(FirstHeading(), "地基承载力与基础宽度");

    List().setCurrentItem(List().topLevelItem(6));  // 1200 mm
    EXPECT_EQ(Sheet()->Sheet()->width, 1200);
    EXPECT_EQ(FirstHeading(), "计算依据与假定");

    // Typed over, the pressure no longer comes from the loads.
    Box("Text1").setText(u"184.8"_qs);
    Calculate();
    List().setCurrentItem(List().topLevelItem(7));  // 1300 mm
    EXPECT_EQ(Sheet()->Sheet()->width, 1300);
    EXPECT_EQ(FirstHeading(), "计算依据与假定");
}

// A run from the loads is the run on the text it puts into 基底净反力, as if typed by hand: the
// same rows and the same report to the byte. The loads stay with it, through Calculate
// again, until the box is edited, even when the edit ends on the same text.
TEST_F(LoadsWindowTest, ARunFromLoadsIsTheRunOnItsTextAndKeepsTheLoadsUntilTheBoxIsEdited) {
    ui::WindowModel& model = *form.findChild<ui::WindowModel*>();
    QTemporaryDir dir;
    TickSaveBox();
    int runs = 0;
    // The report's bytes of `run`, each run to a file of its own.
    const auto report = [&](const std::function<void()>& run) {
        const QString path = dir.filePath(QString::number(++runs));
        chosenFile = path.toStdString();
        run();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        return FileBytes(path);
    };
    const auto calculate = [this] { Calculate(); };

    Box("Text1").setText(u"184.7"_qs);
    const QByteArray byHand = report(calculate);
    ASSERT_FALSE(byHand.isEmpty());
    const RunRecord handRun = model.Run();
    EXPECT_FALSE(model.Loads());

    Box("Text1").setText(u"100"_qs);
    const LoadsDesign design = WidthFromLoads(WorkedExampleInputs(), 4000);
    EXPECT_EQ(report([&] { model.RunFromLoads(design); }), byHand);
    EXPECT_EQ(Box("Text1").text(), u"184.7"_qs);
    EXPECT_EQ(model.Run().texts, handRun.texts);
    EXPECT_EQ(model.Run().rows, handRun.rows);
    ASSERT_TRUE(model.Loads());
    EXPECT_EQ(model.Loads()->width, 1300);
    EXPECT_EQ(model.Loads()->pj, design.pj);

    EXPECT_EQ(report(calculate), byHand);
    EXPECT_EQ(model.Run().rows, handRun.rows);
    ASSERT_TRUE(model.Loads());
    EXPECT_EQ(model.Loads()->width, 1300);

    // Typed over and back to the very same text: the loads no longer stand behind it.
    QLineEdit& box = Box("Text1");
    box.setFocus();
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, u"7"_qs);
    EXPECT_EQ(box.text(), u"184.7"_qs);
    EXPECT_EQ(report(calculate), byHand);
    EXPECT_FALSE(model.Loads());
}

// The loads' fields read a text as the batch tool's options do (the shared table): taken as
// the same number, or refused for the same reason, said in Chinese.
TEST_F(LoadsWindowTest, ReadsALoadsTextAsTheBatchToolDoes) {
    ui::LoadsWindow& window = Open();
    Type(window,
         {{"qk", "30"}, {"fak", "150"}, {"gamma", "18"}, {"gamma-m", "18"}, {"depth", "1.2"}});
    const QString field = u"永久荷载标准值 F_Gk"_qs;
    for (const TypedNumberCase& c : TypedNumberCases()) {
        SCOPED_TRACE(c.name);
        Type(window, {{"gk", c.text}});
        if (c.value) {
            ASSERT_TRUE(window.Design()) << Steps(window).toStdString();
            EXPECT_EQ(window.Design()->inputs.gk, *c.value);
            continue;
        }
        const QString text = QString::fromUtf8(c.text).trimmed();
        QString says;
        switch (*c.refusal) {
            case NumberRefusal::Empty: says = u"请输入%1 的数值。"_qs.arg(field); break;
            case NumberRefusal::NotANumber:
                says = u"%1 应为数值，“%2”不是数值。"_qs.arg(field, text);
                break;
            case NumberRefusal::Comma:
                says = u"%1 的小数点请用“.”，且不加千位分隔符：“%2”。"_qs.arg(field, text);
                break;
            case NumberRefusal::FullWidth:
                says = u"%1 请用半角字符（0-9 和 .）输入：“%2”。"_qs.arg(field, text);
                break;
            case NumberRefusal::TooLarge: says = u"%1 的数值过大。"_qs.arg(field); break;
        }
        EXPECT_FALSE(window.Design());
        EXPECT_EQ(Steps(window), says);
        EXPECT_FALSE(RunButton(window).isEnabled());
    }
}

// Nothing to run on: a value that cannot be taken names its field, and a load no width of
// the table carries (muck, 400 kN/m: b ≥ 5.84 m beyond 4 m) says so.
TEST_F(LoadsWindowTest, OffersNoRunWithoutAWidth) {
    ui::LoadsWindow& window = Open();
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> values;
        QString says;
    } cases[] = {
        {"empty load", {{"gk", ""}}, u"请输入永久荷载标准值 F_Gk 的数值。"_qs},
        {"no bearing capacity",
         {{"gk", "150"},
          {"qk", "30"},
          {"fak", "0"},
          {"gamma", "18"},
          {"gamma-m", "18"},
          {"depth", "1.2"}},
         u"地基承载力特征值 f_ak 应大于 0。"_qs},
        {"no width fits",
         {{"gk", "300"},
          {"qk", "100"},
          {"fak", "80"},
          {"eta-b", "0"},
          {"eta-d", "1"},
          {"gamma", "16"},
          {"gamma-m", "17"},
          {"depth", "1"}},
         u"b > 4000 mm：宽度表内没有满足 p_k ≤ f_a 的宽度"_qs},
        // Beyond its most a value names its whole range.
        {"a depth beyond any footing",
         {{"depth", "1e308"}},
         u"基础埋置深度 d 应大于 0 且不大于 30 m。"_qs},
        {"a load beyond any wall",
         {{"depth", "1"}, {"gk", "20000"}},
         u"永久荷载标准值 F_Gk 应不小于 0 且不大于 10000 kN/m。"_qs},
    };
    for (const auto& c : cases) {
        Type(window, c.values);
        EXPECT_TRUE(Steps(window).contains(c.says))
            << c.name << ": " << Steps(window).toStdString();
        EXPECT_FALSE(RunButton(window).isEnabled()) << c.name;
    }
}

// The inputs come back in a new window after this one was closed, the soil with them and a
// typed η over the soil's.
TEST_F(LoadsWindowTest, RemembersTheInputs) {
    ui::LoadsWindow& window = Open();
    auto* soil = window.findChild<QComboBox*>("Soil");
    soil->setCurrentIndex(soil->findData(u"fine-sand"_qs));
    Q_EMIT soil->activated(soil->currentIndex());
    Type(window, {{"gk", "200"}, {"eta-d", "2.5"}, {"gamma-g", "10"}});
    EXPECT_EQ(window.findChild<QLineEdit*>("eta-b")->text(), u"2"_qs);  // fine sand's η_b
    window.close();

    ui::LoadsWindow again(*form.findChild<ui::WindowModel*>());
    EXPECT_EQ(again.findChild<QComboBox*>("Soil")->currentData().toString(), u"fine-sand"_qs);
    EXPECT_EQ(again.findChild<QLineEdit*>("gk")->text(), u"200"_qs);
    EXPECT_EQ(again.findChild<QLineEdit*>("eta-b")->text(), u"2"_qs);
    EXPECT_EQ(again.findChild<QLineEdit*>("eta-d")->text(), u"2.5"_qs);
    EXPECT_EQ(again.findChild<QLineEdit*>("gamma-g")->text(), u"10"_qs);
}

}  // namespace
}  // namespace tavrel::testing
