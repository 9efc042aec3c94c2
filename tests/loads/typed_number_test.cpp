// The one reader of a number typed for the loads: what it takes, as which
// double, and why it refuses the rest.
#include <gtest/gtest.h>

#include <cmath>

#include "number_rules.h"
#include "typed_number.h"
#include "typed_number_cases.h"

namespace tavrel::testing {
namespace {

TEST(TypedNumberTest, TakesWholeDecimalNumbersAndSaysWhyNotOtherwise) {
    for (const TypedNumberCase& c : TypedNumberCases()) {
        SCOPED_TRACE(c.name);
        const TypedNumber number = ReadTypedNumber(c.text);
        EXPECT_EQ(number.refusal, c.refusal);
        if (!c.value) continue;
        EXPECT_EQ(number.value, *c.value);
        // "-0" and underflow: a zero that no message shows as "-0".
        EXPECT_FALSE(std::signbit(number.value));
    }
}

// The value is the boxes' reading of the same text, to the last bit: p_j from the loads and
// p_j typed by hand meet in ParseNumberText.
TEST(TypedNumberTest, ReadsEveryTakenTextAsTheBoxesDo) {
    for (const char* text : {"0.1", "184.7", "2.675", "9007199254740993", "1.7976931348623157e308",
                             "4.9e-324", "0.30000000000000004"}) {
        SCOPED_TRACE(text);
        const TypedNumber number = ReadTypedNumber(text);
        ASSERT_TRUE(number);
        EXPECT_EQ(number.value, ParseNumberText(text));
    }
}

}  // namespace
}  // namespace tavrel::testing
