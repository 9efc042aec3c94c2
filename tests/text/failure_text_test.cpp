// What a failed run says in Chinese: what, in which box, at which width,
// and for the report file which file, why and how far it got.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "failure_text.h"
#include "recording_sinks.h"
#include "run_record.h"

namespace tavrel {
namespace {

// A report file that filled up after `headerLines` and the rows up to `lastRow`.
CalculationFailure FileFailedAfter(std::optional<double> lastRow, int headerLines) {
    OutputExtent extent;
    extent.headerLines = headerLines;
    extent.lastRowWidth = lastRow;
    return CalculationFailure::FileFailure("/home/x/JCOUT.TXT", ENOSPC, extent);
}

TEST(FailureText, SaysWhatWhereAndWhyInChinese) {
    const struct {
        const char* name;
        CalculationFailure failure;
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    } cases[] = {
        {"width outside the table",
         CalculationFailure(FailureKind::NoSlot, 8600.0),
         {"条基宽度：8600 mm", "450 至 8550 mm"},
         {}},
        {"fractional width", CalculationFailure(FailureKind::EmptySlot, 2250.5), {"2250.5 mm"}, {}},
        {"huge width in exponent form",
         CalculationFailure(FailureKind::NoSlot, 1e300),
         {"1E+300 mm"},
         {}},
        {"width just above the table, every digit",
         CalculationFailure(FailureKind::NoSlot, 8550.000000000002),
         {"条基宽度：8550.000000000002 mm"},
         {}},
        {"no width to tell",
         CalculationFailure(FailureKind::Overflow),
         {"数值过大"},
         {"条基宽度", "输入框"}},
        {"number too large in a range box, by its caption",
         CalculationFailure(FailureKind::Overflow).InBox(InputBox::Width3),
         {"数值过大", "输入框：第3段宽度上限"},
         {"条基宽度"}},
        {"full disk after the rows up to 3400 mm",
         FileFailedAfter(3400.0, 2),
         {"磁盘空间不足", "文件中的结果到宽度 3400 mm 为止。"},
         {"条基宽度", "不完整"}},
        {"full disk in the second header line",
         FileFailedAfter(std::nullopt, 1),
         {"文件中只有第一行表头。"},
         {}},
        {"full disk before any row",
         FileFailedAfter(std::nullopt, 2),
         {"文件中只有两行表头。"},
         {}},
        {"report file with the system's reason",
         CalculationFailure(FailureKind::ReportFile, std::nullopt,
                            "/home/x/JCOUT.TXT: Permission denied"),
         {"无法写入结果文件", "/home/x/JCOUT.TXT: Permission denied"},
         {"条基宽度"}},
    };
    for (const auto& c : cases) {
        const std::string text = FailureText(c.failure.Facts());
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
        for (const std::string& part : c.doesNotSay)
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << text;
    }
}

// A run that stops at a width nobody typed names the box whose value led
// there, its text and what the box may hold.
TEST(FailureText, NamesTheBoxThatLedToAWidthWithoutADesign) {
    const struct {
        const char* name;
        InputBox box;
        const char* text;
        std::vector<std::string> says;
    } cases[] = {
        // Range 3 runs 3000, 3100, ... 8500, 8600: 8600 / 100 - 5 = 81 has no slot.
        {"range 3 beyond the table",
         InputBox::Width3,
         "9000",
         {"条基宽度不在 450 至 8550 mm 之间", "条基宽度：8600 mm",
          "来自输入框：第3段宽度上限（输入 “9000”）。", "该框不应大于 8550 mm。"}},
        {"range 3 far beyond",
         InputBox::Width3,
         "1e308",
         {"条基宽度：8600 mm", "（输入 “1e308”）", "不应大于 8550 mm"}},
        // Range 1 itself runs 600 ... 8500, 8600.
        {"range 1 beyond the table",
         InputBox::Width1,
         "9000",
         {"条基宽度：8600 mm", "第1段宽度上限（输入 “9000”）"}},
        // Range 2 starts at range 1's upper width: 400 / 100 - 5 = -1.
        {"range 2 starting below the table",
         InputBox::Width1,
         "400",
         {"条基宽度：400 mm", "第1段宽度上限（输入 “400”）", "该框不应小于 450 mm。"}},
        // Range 2 designs 2050 (15.5 -> slot 16) and 2150 (16.5 -> 16): slot 17,
        // 2200 mm, is left for nobody.
        {"range 1 ending halfway",
         InputBox::Width1,
         "2050",
         {"该宽度没有计算结果", "条基宽度：2200 mm", "第1段宽度上限（输入 “2050”）",
          "100 mm 的整数倍"}},
        // Range 2 ends at 2500; range 3 designs 2550 (slot 20) and 2650 (slot 22).
        {"range 2 ending halfway",
         InputBox::Width2,
         "2550",
         {"条基宽度：2600 mm", "第2段宽度上限（输入 “2550”）"}},
    };
    for (const auto& c : cases) {
        const RunRecord record = testing::RecordRun({{c.box, c.text}});
        ASSERT_TRUE(record.failure) << c.name;
        EXPECT_EQ(record.failure->cause, c.box) << c.name;
        const std::string text = FailureText(*record.failure);
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
    }
    // A failure no box led to says nothing of one.
    const RunRecord overflow = testing::RecordRun({{InputBox::Pressure, "1e400"}});
    EXPECT_EQ(FailureText(*overflow.failure).find("来自输入框"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
