// How the calculation sheet and its checks write numbers, shared by both.
#pragma once

#include <charconv>
#include <string>

#include "number_rules.h"

namespace tavrel {

// Every number as the results list writes it.
inline std::string Number(double value) { return FormatPlainNumber(value); }

// Rounded to `digits` decimals, trailing zeros kept ("14.05", "24"), for
// the figures an engineer writes to a chosen precision.
inline std::string Fixed(double value, int digits) { return FormatFixedNumber(value, digits); }

// How many digits a sheet shows: an engineer's precision, or every digit
// the run computed.
enum class SheetDigits { Engineer, Exact };

// `value` to `decimals` places without trailing zeros ("25.7", "250"), or
// every digit for SheetDigits::Exact.
inline std::string Rounded(double value, int decimals, SheetDigits digits) {
    return digits == SheetDigits::Exact ? Number(value) : FormatRoundedNumber(value, decimals);
}

// The value a rounded text shows, read as the formatters write it, whatever
// the locale (0 for a text beyond a double, which then differs from the value).
inline double ShownValue(const std::string& text) {
    double shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

// A value the design truncates next (A_s before 取整, r / 50, 0.5 x d150,
// a spacing in tens): rounded as Rounded does, unless rounding would change
// the whole number truncation gives (787.5 would read 788 and truncate to
// 787), and then every digit.
inline std::string BeforeTruncation(double value, int decimals, SheetDigits digits) {
    const std::string text = Rounded(value, decimals, digits);
    const double shown = ShownValue(text);
    return TruncateTowardZero(shown) == TruncateTowardZero(value) ? text : Number(value);
}

// A value compared with `other` (r with h - c): rounded, unless rounding
// would make it look equal to `other` when it is not.
inline std::string BeforeComparison(double value, double other, int decimals, SheetDigits digits) {
    const std::string text = Rounded(value, decimals, digits);
    return ShownValue(text) == other && value != other ? Number(value) : text;
}

inline std::string Mm(double value) { return Number(value) + " mm"; }

// A number inside a formula: a negative one in brackets, so that
// "2000 − (−240)" reads as it is meant.
inline std::string Operand(double value) {
    if (value >= 0) return Number(value);
    // Appended: g++ 12 takes "(" + text + ")" for overlapping copies.
    std::string text = "(";
    text += Number(value);
    text += ')';
    return text;
}

}  // namespace tavrel
