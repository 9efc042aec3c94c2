// Text from outside the program (a typed box, a title field, a mark's name,
// a settings file) as a UTF-8 output may carry it: every output the program
// writes in UTF-8 stays valid UTF-8, and nothing typed can reorder or hide
// the text around it, split a line or reach a terminal as a command.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "title_block.h"  // kLongestTitleField, the title fields' limit
#include "utf8_text.h"    // IsHiddenCharacter, and CharacterCount for that limit

namespace tavrel {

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
