#include "bar_notation.h"

#include "number_rules.h"

namespace tavrel {

const char* GradeLetter(int grade) { return grade == 1 ? "A" : "B"; }

std::string BarMark(const BarLayout& layout, int grade) {
    return BarMark(layout, std::string_view(GradeLetter(grade)));
}

std::string BarMark(const BarLayout& layout, std::string_view letter) {
    // Appended: g++ 12 takes letter + text for overlapping copies.
    std::string mark(letter);
    mark += FormatPlainNumber(layout.diameter);
    mark += '@';
    mark += FormatPlainNumber(layout.spacing);
    return mark;
}

}  // namespace tavrel
