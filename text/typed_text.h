// A text as the user typed it, shown inside a line of the program's own
// words (the sheet's inputs, a failure's message).
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// Control characters, bidirectional controls and bytes that are not UTF-8
// become '?' (ShownText), and a long text is cut at a character boundary
// with "…".
std::string TypedTextShown(std::string_view text);

}  // namespace tavrel
