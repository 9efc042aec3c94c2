// The one reader of a number typed for the wall's loads: the loads window's
// fields and both batch tools' load options read their texts here, so a text
// is taken, or refused for the same reason, wherever it is typed. The nine
// boxes keep their own reading (ParseNumberText), which takes the number at
// the start of any text and reads a text without one as 0.
//
// Taken: the whole text as one decimal number, blanks (spaces, tabs, line
// feeds) before and after it allowed. An optional sign, '+' or '-' ("+150"
// is 150); digits with at most one point and a digit on at least one side of
// it ("150", "0.5", ".5", "150."); an optional exponent, 'e' or 'E' with an
// optional sign and digits ("1.5e2"). The point is the decimal separator
// whatever the locale. A number too small for a double reads as 0, and "-0"
// as 0.
//
// Refused, each for its reason (NumberRefusal):
//   Empty       nothing, or blanks only
//   Comma       a number but for its commas ("1,5", "1,500"): a decimal
//               comma or a thousands separator, and a guess could be out by
//               a factor of a thousand
//   FullWidth   a number in full-width characters ("１５０", "＋１５０．５"),
//               as a Chinese input method types it; the boxes' notice asks
//               for half-width digits too
//   TooLarge    a number beyond any double ("1e400")
//   NotANumber  anything else: "abc", "150kN", "1 50", "+-1", "1e", "inf",
//               "nan", "0x96"
#pragma once

#include <optional>
#include <string_view>

namespace tavrel {

enum class NumberRefusal { Empty, NotANumber, Comma, FullWidth, TooLarge };

struct TypedNumber {
    double value = 0;                      // the number, when taken
    std::optional<NumberRefusal> refusal;  // why not, when refused

    explicit operator bool() const { return !refusal; }
};

// `text` in UTF-8.
TypedNumber ReadTypedNumber(std::string_view text);

}  // namespace tavrel
