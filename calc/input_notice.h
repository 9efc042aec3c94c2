// Boxes whose text holds no number. The run reads such a box as 0, as the
// number rules say; afterwards the window and the batch tool tell which
// boxes those were, since a box left empty or typed with full-width digits
// is rarely meant as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation_run.h"
#include "input_boxes.h"

namespace tavrel {

enum class NumberNotice {
    None,             // begins with a number; what follows it ("100kN") is the rules' business
    NoNumber,         // empty, blanks only, or no leading number ("abc", "-")
    FullWidthNumber,  // a number in full-width characters ("１００"), which need half-width ones
};

NumberNotice NoticeOfText(std::string_view text);

// The text with the characters a Chinese input method types in a number
// (full-width digits, signs and point, the ideographic space) in their ASCII
// forms: "１５０．５" gives "150.5". Every other character stays as it is.
std::string HalfWidthForm(std::string_view text);

struct BoxNotice {
    InputBox box;
    NumberNotice notice;

    friend bool operator==(const BoxNotice&, const BoxNotice&) = default;
};

// The boxes of a run that hold no number, in the order of the input table.
std::vector<BoxNotice> BoxNotices(const RunInputs& inputs);

}  // namespace tavrel
