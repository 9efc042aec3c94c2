// How the calculation sheet and its checks write numbers, shared by both.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "number_rules.h"

namespace tavrel {

// Every number as the results list writes it.
inline std::string Number(double value) { return FormatPlainNumber(value); }

// Rounded to `digits` decimals, trailing zeros kept ("14.05", "24"), for
// the figures an engineer writes to a chosen precision.
inline std::string Fixed(double value, int digits) {
    // No "-0.00" for a value that rounds to nothing.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -digits)) value = 0;
    char text[64];
    const int size = std::snprintf(text, sizeof text, "%.*f", digits, value);
    return std::string(text, size > 0 ? static_cast<std::size_t>(size) : 0);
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
