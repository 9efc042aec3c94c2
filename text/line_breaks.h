// Where a sheet's line may break when it is wider than the pane or page
// that shows it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// A text's width, in whatever unit the caller lays out in.
using MeasureText = std::function<double(std::string_view)>;

// `line` in the pieces an engineer reads it in when it is wider than
// `width`: a formula breaks only before the "=" of " = ", so that the next
// piece starts "= …" as a hand calculation continues; a sentence breaks
// after its Chinese punctuation, between two Chinese characters, or at a
// space beside one. A number keeps its unit ("462 mm²/m") and a term of a
// formula stays whole ("取整(3.8) − 1"). Only a piece that has none of these
// and still does not fit breaks at a space before an operator (× − / + ≤ ≥),
// and a piece without one is left whole. The pieces after the first are measured
// against `continuedWidth` (a hanging indent); the space at a break is
// dropped. A line that fits is one piece, unchanged.
std::vector<std::string> BreakLine(std::string_view line, double width, double continuedWidth,
                                   const MeasureText& measure);

}  // namespace tavrel
