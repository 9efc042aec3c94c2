// How the calculation sheet and its checks write numbers, shared by both.
#pragma once

#include <string>

#include "number_rules.h"

namespace tavrel {

// Every number as the results list writes it.
inline std::string Number(double value) { return FormatPlainNumber(value); }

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
