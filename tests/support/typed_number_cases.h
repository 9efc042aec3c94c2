// Texts typed for a load and what the one reader makes of them. The
// reader's own test, the loads window and the batch tool each run the same
// table, so the three cannot drift apart.
#pragma once

#include <optional>
#include <vector>

#include "typed_number.h"

namespace tavrel::testing {

struct TypedNumberCase {
    const char* name;
    const char* text;
    // Taken as this (every one a permanent load the worked example takes:
    // 0 to 10000 kN/m), or refused for this.
    std::optional<double> value;
    std::optional<NumberRefusal> refusal;
};

inline std::vector<TypedNumberCase> TypedNumberCases() {
    using enum NumberRefusal;
    return {
        {"plain", "150", 150, {}},
        {"a leading plus", "+150", 150, {}},
        {"blanks around", " \t150 ", 150, {}},
        {"a point without decimals", "150.", 150, {}},
        {"a point without integer digits", ".5", 0.5, {}},
        {"an exponent", "1.5E2", 150, {}},
        {"an exponent with its sign", "15000e-2", 150, {}},
        // The decimal digits past a double's, rounded correctly.
        {"more digits than a double holds", "123.456789012345678901", 123.45678901234568, {}},
        {"a negative zero", "-0", 0, {}},
        {"a number too small for a double", "1e-400", 0, {}},
        {"nothing", "", {}, Empty},
        {"blanks only", "   ", {}, Empty},
        {"a word", "abc", {}, NotANumber},
        {"a unit after the number", "150kN", {}, NotANumber},
        {"a blank inside", "1 50", {}, NotANumber},
        {"two signs", "+-150", {}, NotANumber},
        {"a sign alone", "+", {}, NotANumber},
        {"a point alone", ".", {}, NotANumber},
        {"an exponent without digits", "150e", {}, NotANumber},
        {"an exponent without a number", "e3", {}, NotANumber},
        {"infinity", "inf", {}, NotANumber},
        {"not a number", "nan", {}, NotANumber},
        {"hexadecimal", "0x96", {}, NotANumber},
        {"a decimal comma", "1,5", {}, Comma},
        {"a thousands separator", "1,500", {}, Comma},
        {"full-width digits", "１５０", {}, FullWidth},
        {"full-width sign and point", "＋１５０．５", {}, FullWidth},
        {"beyond any double", "1e400", {}, TooLarge},
        {"beyond any double, negative", "-1e400", {}, TooLarge},
    };
}

}  // namespace tavrel::testing
