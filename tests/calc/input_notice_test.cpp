#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_notice.h"
#include "number_rules.h"
#include "recording_sinks.h"

namespace tavrel {
namespace {

TEST(NoticeOfText, TellsBoxesThatHoldNoNumber) {
    const struct {
        const char* name;
        std::string text;
        NumberNotice notice;
    } cases[] = {
        {"empty", "", NumberNotice::NoNumber},
        {"blank", " ", NumberNotice::NoNumber},
        {"tab and line feed", "\t\n", NumberNotice::NoNumber},
        {"letters", "abc", NumberNotice::NoNumber},
        {"sign alone", "-", NumberNotice::NoNumber},
        {"point alone", ".", NumberNotice::NoNumber},
        {"Chinese", "三百", NumberNotice::NoNumber},
        {"full-width digits", "１００", NumberNotice::FullWidthNumber},
        {"full-width sign and point", "－．５", NumberNotice::FullWidthNumber},
        {"ideographic space before digits", "\u3000100", NumberNotice::FullWidthNumber},
        {"full-width letters are no number either", "ａｂｃ", NumberNotice::NoNumber},
        // What follows a number is for the number rules to ignore.
        {"number with a unit", "100kN", NumberNotice::None},
        {"number then full-width digits", "1００", NumberNotice::None},
        {"blanks inside the number", " 3 0 0 ", NumberNotice::None},
        {"leading point", ".5", NumberNotice::None},
        {"zero is a number", "0", NumberNotice::None},
        {"too large is still a number", "1e400", NumberNotice::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeOfText(c.text), c.notice) << c.name;
        // A notice is given exactly for the texts that the run reads as 0.
        if (c.notice != NumberNotice::None) {
            EXPECT_EQ(ParseNumberText(c.text), 0) << c.name;
        }
    }
}

TEST(BoxNotices, NamesEveryBoxInTableOrder) {
    testing::MapInputs inputs;
    inputs.texts[InputBox::Height3] = "abc";
    inputs.texts[InputBox::Pressure] = "１００";
    inputs.texts[InputBox::Cover] = "";
    inputs.texts[InputBox::Wall] = "240mm";
    EXPECT_EQ(BoxNotices(inputs), (std::vector<BoxNotice>{
                                      {InputBox::Pressure, NumberNotice::FullWidthNumber},
                                      {InputBox::Cover, NumberNotice::NoNumber},
                                      {InputBox::Height3, NumberNotice::NoNumber},
                                  }));
    EXPECT_TRUE(BoxNotices(testing::MapInputs()).empty());
}

}  // namespace
}  // namespace tavrel
