// How input texts become numbers and numbers become texts.
//
// The printed results depend on the last bit of these rules: steel areas and
// spacings are truncated and slot indices rounded, so each rule is exact.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cell.h"

namespace tavrel {

// The number at the start of a text. Blanks, tabs and line feeds are skipped
// anywhere; then an optional sign, digits with at most one point, and an
// optional exponent (E or D, either case, optional sign, digits). Reading
// stops at the first character that cannot continue the number; a text
// without a leading number gives 0. The point is the decimal separator
// whatever the locale. Throws CalculationFailure(Overflow) for a number too
// large for a double; a number too small becomes zero.
double ParseNumberText(std::string_view text);

// Whether the text begins with a number that ParseNumberText reads: after
// blanks and an optional sign, a digit or a point and a digit. "100kN" does;
// "", "abc", "-" and full-width digits ("１００") do not, and read as 0.
bool HasLeadingNumber(std::string_view text);

// The integer part toward zero, still a double (it may exceed any integer type).
// Inline and without a library call: it runs several times per footing width.
inline double TruncateTowardZero(double value) {
    // From 2^52 on every double is whole already (and NaN stays NaN).
    if (!(std::fabs(value) < 4503599627370496.0)) return value;
    // The integer conversion truncates toward zero; copysign keeps -0.9 -> -0.
    return std::copysign(static_cast<double>(static_cast<std::int64_t>(value)), value);
}

// The nearest integer, exact halves to the even neighbour. Throws
// CalculationFailure(Overflow) when the result is not a 32-bit integer.
std::int32_t RoundHalfEven(double value);

// A number with a sign position: " 8", " 150", " 0", "-20"; a fraction keeps
// FormatPlainNumber's digits (" 247.5"). Negative zero shows as " 0".
std::string FormatSignedNumber(double value);

// A number without sign position, at most 15 significant digits and no
// trailing zeros: "600", "247.5", "0.2"; outside 1E-4 up to below 1E+15 the
// exponent form "1E+15", "1.5E-05". Negative zero shows as "0".
std::string FormatPlainNumber(double value);

// A number as messages give it: FormatPlainNumber's layout with every digit
// needed to read back the very same double, so that 8550.000000000002 does
// not pass for 8550: "8550.000000000002", "2250.5", "1E+300".
std::string FormatExactNumber(double value);

// The most decimals FormatFixedNumber and FormatRoundedNumber write; more
// are taken as this many.
inline constexpr int kMostDecimals = 15;

// No text of the formatters above and below is longer than this, whatever
// the value: NaN, infinities, denormals and 1E+308 included.
inline constexpr std::size_t kLongestNumberText = 40;

// Every number written to a chosen precision goes through these two. Below
// 1E+15 in magnitude: rounded to `decimals` places (0 up to kMostDecimals),
// correctly and whatever the locale, without the sign of a value that
// rounds to zero. FormatFixedNumber keeps the trailing zeros ("14.05",
// "24", "0.300"); FormatRoundedNumber drops them and a bare point ("25.7",
// "250"). From 1E+15 on, and for NaN and the infinities, both give
// FormatPlainNumber's text ("1.62E+305", "Inf"), as the sheet writes every
// other number of that size: a fixed layout would spell out up to 309
// digits the double does not hold.
std::string FormatFixedNumber(double value, int decimals);
std::string FormatRoundedNumber(double value, int decimals);

// A cell as the results list shows it.
std::string PlainText(const Cell& cell);

}  // namespace tavrel
