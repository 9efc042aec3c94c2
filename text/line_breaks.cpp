#include "line_breaks.h"

#include <algorithm>
#include <optional>

#include "utf8_text.h"

namespace tavrel {
namespace {

bool IsIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
// Punctuation a Chinese sentence may break after: ，；：、。）
bool BreaksAfter(char32_t c) {
    return c == 0xFF0C || c == 0xFF1B || c == 0xFF1A || c == 0x3001 || c == 0x3002 || c == 0xFF09;
}
// What a formula's next piece may start with, as a hand calculation does.
bool IsOperator(char32_t c) {
    return c == U'×' || c == U'−' || c == U'/' || c == U'+' || c == U'≤' || c == U'≥' ||
           c == U'<' || c == U'>';
}
bool IsChinese(char32_t c) { return IsIdeograph(c) || BreaksAfter(c) || c == 0xFF08; }

// A place the line may break: the next piece starts at `next`; the piece
// before it ends at `end` (a space there is dropped).
struct Break {
    std::size_t end;
    std::size_t next;
};

// The breaks a reader expects (`preferred`), and the spaces before an
// operator left for a piece that has none of them (`spaces`).
void FindBreaks(std::string_view line, std::vector<Break>& preferred, std::vector<Break>& spaces) {
    // Each character's code point (0 for a byte that begins no whole
    // sequence, so that none swallows the blank after it) and where it
    // starts, with the line's end after the last.
    std::vector<char32_t> points;
    std::vector<std::size_t> starts;
    ForEachCharacter(line, [&](std::string_view character, char32_t code) {
        starts.push_back(static_cast<std::size_t>(character.data() - line.data()));
        points.push_back(code);
    });
    starts.push_back(line.size());
    const auto value = [&](std::size_t i) { return i < points.size() ? points[i] : 0; };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const char32_t before = value(i - 1), here = value(i);
        if (here == U' ') {
            if (value(i + 1) == U'=' && value(i + 2) == U' ') {
                preferred.push_back({starts[i], starts[i + 1]});
            } else if (i + 1 < points.size()) {
                // A space before a Chinese word ("mm 由") or after one
                // before a word ("✗ 差") is a gap of the sentence; a number
                // stays with the word before it ("差 4", "至 2000") and a
                // grade with its name ("II 级").
                const char32_t next = value(i + 1);
                const bool number = next >= U'0' && next <= U'9';
                const bool grade =
                    before == U'I' && (i < 2 || value(i - 2) == U' ' || value(i - 2) == U'I');
                const bool sentence =
                    (IsChinese(before) && !number) || (IsIdeograph(next) && !grade);
                if (sentence)
                    preferred.push_back({starts[i], starts[i + 1]});
                else if (IsOperator(next))
                    spaces.push_back({starts[i], starts[i + 1]});
            }
        } else if (BreaksAfter(before) && here != U' ' && !BreaksAfter(here)) {
            preferred.push_back({starts[i], starts[i]});
        } else if (IsIdeograph(before) && IsIdeograph(here)) {
            // Not inside a function's name ("取整(" of a formula).
            std::size_t after = i;
            while (IsIdeograph(value(after))) ++after;
            if (value(after) != U'(') preferred.push_back({starts[i], starts[i]});
        }
    }
}

}  // namespace

std::vector<std::string> BreakLine(std::string_view line, double width, double continuedWidth,
                                   const MeasureText& measure) {
    if (measure(line) <= width) return {std::string(line)};
    std::vector<Break> preferred, spaces;
    FindBreaks(line, preferred, spaces);

    // The line cut at every place a piece may end or start, each part
    // measured once: a piece's width is the sum of its parts'. (Shaping a
    // text costs far more than adding; what kerning across a cut adds is
    // within the slack the caller leaves.)
    std::vector<std::size_t> cuts = {0, line.size()};
    for (const std::vector<Break>* breaks : {&preferred, &spaces})
        for (const Break& at : *breaks) cuts.insert(cuts.end(), {at.end, at.next});
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<double> before(cuts.size(), 0);  // the parts' widths before each cut
    for (std::size_t i = 1; i < cuts.size(); ++i)
        before[i] = before[i - 1] + measure(line.substr(cuts[i - 1], cuts[i] - cuts[i - 1]));
    const auto widthTo = [&](std::size_t from, std::size_t to) {
        const auto at = [&](std::size_t position) {
            return before[static_cast<std::size_t>(
                std::lower_bound(cuts.begin(), cuts.end(), position) - cuts.begin())];
        };
        return at(to) - at(from);
    };

    std::vector<std::string> pieces;
    std::size_t start = 0;
    double room = width;
    while (start < line.size()) {
        const std::string_view rest = line.substr(start);
        if (widthTo(start, line.size()) <= room) {
            pieces.emplace_back(rest);
            break;
        }
        // The last break that leaves a piece within `room`; failing that,
        // the first one, so that the piece overflows as little as it must.
        const auto choose = [&](const std::vector<Break>& breaks) -> std::optional<Break> {
            std::optional<Break> fitting, first;
            for (const Break& at : breaks) {
                if (at.end <= start) continue;
                if (!first) first = at;
                if (widthTo(start, at.end) > room) break;
                fitting = at;
            }
            return fitting ? fitting : first;
        };
        std::optional<Break> at = choose(preferred);
        if (!at || widthTo(start, at->end) > room) {
            // Within this piece, its spaces before an operator.
            std::vector<Break> inside;
            const std::size_t limit = at ? at->end : line.size();
            for (const Break& space : spaces)
                if (space.end > start && space.end < limit) inside.push_back(space);
            if (const std::optional<Break> space = choose(inside);
                space && widthTo(start, space->end) <= room)
                at = space;
        }
        if (!at) {
            pieces.emplace_back(rest);
            break;
        }
        pieces.emplace_back(line.substr(start, at->end - start));
        start = at->next;
        room = continuedWidth;
    }
    return pieces;
}

}  // namespace tavrel
