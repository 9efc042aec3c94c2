// The results list as plain text: its column headers and, for each row, the
// ten column texts in the list's own order. The window's list, its copy and
// the batch tool's --list all take their texts from here (a spreadsheet
// takes tab-separated lines).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation_run.h"

namespace tavrel {

// Footing width, steel areas (grades I and II), effective depth, then the
// three layouts of each grade.
inline constexpr std::array<const char*, 10> kResultListHeaders = {
    "L", "I", "II", "Ho", "ASI", "ASI", "ASI", "ASII", "ASII", "ASII"};

// The row's values in the list's column order, each as PlainText gives it:
// width, steelAreaI, steelAreaII, h0, layoutI1..3, layoutII1..3.
std::array<std::string, 10> ResultListColumns(const ResultRow& row);

// The texts (strings or C strings) joined by tabs, with no line end.
template <typename Texts>
std::string TabSeparated(const Texts& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += '\t';
        line += texts[i];
    }
    return line;
}

// The header line, tab-separated, with no line end.
std::string ResultListHeaderLine();

// The header line and then the rows, tab-separated, each line ended by a
// line feed: what the list's copy puts on the clipboard.
std::string ResultListText(const std::vector<const ResultRow*>& rows);

}  // namespace tavrel
