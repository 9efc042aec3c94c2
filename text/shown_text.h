// Text from outside the program (a typed box, a title field, a settings
// file) as a UTF-8 output may carry it: every output the program writes in
// UTF-8 stays valid UTF-8, and nothing typed can reorder or hide the text
// around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "utf8_text.h"  // CharacterCount, for the title fields' limit

namespace tavrel {

// The longest title field (project, mark, designer, checker, date), in
// characters: a project's name fits with room to spare, and the document's
// title block shows no more than this of a field.
inline constexpr std::size_t kLongestTitleField = 200;

// A control character (C0, DEL, C1) or a bidirectional control (LRM, RLM,
// ALM, the embeddings, overrides and isolates): what a text from outside
// must not carry into an output, where it could hide or reorder the text
// around it.
bool IsHiddenCharacter(char32_t c);

// `text` with each byte that is not part of valid UTF-8, each control
// character (C0, DEL, C1) and each bidirectional control (LRM, RLM, ALM,
// the embeddings, overrides and isolates) shown as '?', as the calculation
// sheet has always shown control characters. Valid text without them comes
// back unchanged.
std::string ShownText(std::string_view text);

}  // namespace tavrel
