// Numbers no footing has, which every text must still write as numbers: the
// magnitudes that once overran the sheet's fixed buffer (1E+300) and the
// schedule's (1E+62), the ends of the double, and the values without digits.
#pragma once

#include <limits>
#include <string>

namespace tavrel::testing {

inline constexpr double kOddNumbers[] = {1e300,
                                         -1e300,
                                         1e308,
                                         1e62,
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::denorm_min(),
                                         -0.0};

// The longest run of digits in a text: a number spelled out to its last
// place (300 digits for 1E+300) or bytes read past a buffer show here, where
// every formatter writes at most 17 significant digits and a few decimals.
inline std::size_t LongestDigitRun(const std::string& text) {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    return longest;
}

}  // namespace tavrel::testing
