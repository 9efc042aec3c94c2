// Text from outside the program (a typed box, a title field, a mark's name,
// a settings file) as a UTF-8 output may carry it: every output the program
// writes in UTF-8 stays valid UTF-8, and nothing typed can reorder or hide
// the text around it, split a line or reach a terminal as a command.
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

// A control character (C0, DEL, C1), the line and paragraph separators,
// or a bidirectional control (LRM, RLM, ALM, the embeddings, overrides and
// isolates): what no output shows as it is.
bool IsHiddenCharacter(char32_t c);

// `text` with each byte that is not part of valid UTF-8 and each hidden
// character shown as '?', as the calculation sheet has always shown control
// characters. Valid text without them comes back unchanged.
std::string ShownText(std::string_view text);

// `text` for a message of one line that names it exactly: a tab, a line
// feed and a carriage return as \t, \n and \r, another C0 control or DEL
// as \xNN, another hidden character as \u{XXXX} (\u{85}, \u{202E}), a
// byte that is not UTF-8 as \xNN (lower-case hex). Valid text without
// them, backslashes included, comes back unchanged.
std::string EscapedForMessage(std::string_view text);

// EscapedForMessage(text) in single quotes: how a message quotes what was
// typed or read ("unknown option '--x\x1b[31m'").
std::string QuotedForMessage(std::string_view text);

}  // namespace tavrel
