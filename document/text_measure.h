// Text widths for breaking lines, measured the cheap way: each character's
// advance once, and a text's width the sum of its characters'.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFontMetricsF>

namespace tavrel::document {

// Shaping every line of a sheet to see whether it fits costs more than
// painting it; the sheet's scripts (Chinese, Latin, Greek, signs) do not
// change shape beside each other, so adding advances gives the width within
// what kerning moves. Only a text within a few percent of the width it must
// fit is shaped whole, so that the answer is exact where it matters.
class CharacterWidths {
public:
    explicit CharacterWidths(const QFontMetricsF& metrics) : m_metrics(metrics) {}

    // The sum of the characters' advances of UTF-8 `text`.
    double operator()(std::string_view text);
    // Whether `text` is at most `width` wide.
    bool Fits(std::string_view text, double width);
    // `text` whole when it Fits `width`; else in the pieces BreakLine makes,
    // the first for `width` and the others for `continuedWidth`.
    std::vector<std::string> Pieces(std::string_view text, double width, double continuedWidth);

private:
    QFontMetricsF m_metrics;
    std::unordered_map<char32_t, double> m_advances;
};

}  // namespace tavrel::document
