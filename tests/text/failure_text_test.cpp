// What a failed run says in Chinese: what, in which box, at which width,
// and for the report file which file, why and how far it got.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "failure_text.h"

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
         CalculationFailure(FailureKind::Overflow).InBox(InputBox::Text7),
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

}  // namespace
}  // namespace tavrel
