// Fuzz target: BreakLine over any bytes and widths. It must end, give at
// least one piece and no empty one, lose nothing but the single blank it
// drops at a break, and leave a line that fits whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "line_breaks.h"
#include "utf8_text.h"

namespace {

// One unit a character, as a fixed-pitch pane measures.
double Measure(std::string_view text) { return static_cast<double>(tavrel::CharacterCount(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the widths; the rest is the line.
    const double width = 1 + data[0] % 100;
    const double continued = 1 + data[1] % 100;
    const std::string line(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::vector<std::string> pieces = tavrel::BreakLine(line, width, continued, Measure);

    if (pieces.empty()) std::abort();
    if (Measure(line) <= width && (pieces.size() != 1 || pieces[0] != line)) std::abort();
    for (const std::string& piece : pieces)
        if (piece.empty() && !line.empty()) std::abort();
    // Where the pieces can have come from: each follows the one before, or
    // the one blank its break dropped (a piece may itself begin with a
    // blank, so both are kept).
    std::set<std::size_t> ends = {0};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::set<std::size_t> next;
        for (std::size_t at : ends) {
            if (i > 0 && at < line.size() && line[at] == ' ' &&
                line.compare(at + 1, pieces[i].size(), pieces[i]) == 0)
                next.insert(at + 1 + pieces[i].size());
            if (line.compare(at, pieces[i].size(), pieces[i]) == 0)
                next.insert(at + pieces[i].size());
        }
        ends = std::move(next);
    }
    if (!ends.contains(line.size())) std::abort();
    return 0;
}
