// Walking a UTF-8 text character by character, the one decoder of the
// program: what a text from outside may show and hide, where a sheet's line may
// break, the widths the exports give their columns, the DXF's code page.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavrel {

// The length of the well-formed UTF-8 sequence at the start of `text`
// (overlong forms, surrogates and code points past U+10FFFF are not), and
// its code point; 0 when the first byte begins none.
inline std::size_t SequenceAt(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Calls take(sequence, code point) for each character; a byte that begins
// no well-formed sequence comes as itself with code point 0.
template <typename Take>
void ForEachCharacter(std::string_view text, Take take) {
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = SequenceAt(text, code);
        if (length == 0) code = 0;
        const std::size_t taken = length == 0 ? 1 : length;
        take(text.substr(0, taken), code);
        text.remove_prefix(taken);
    }
}

// A control character (C0, DEL, C1), the line and paragraph separators,
// or a bidirectional control (LRM, RLM, ALM, the embeddings, overrides and
// isolates): what no output shows as it is.
constexpr bool IsHiddenCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A character that takes two columns on a monospaced screen: CJK, Hangul,
// full-width forms.
constexpr bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6);
}

// The number of characters of `text`, each byte that begins no well-formed
// sequence counting as one.
inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCharacter(text, [&](std::string_view, char32_t) { ++count; });
    return count;
}

// The first `count` characters of `text`, counted as CharacterCount counts
// them: the one way a field is cut to its length.
inline std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0, end = 0;
    ForEachCharacter(text, [&](std::string_view sequence, char32_t) {
        if (characters++ < count) end += sequence.size();
    });
    return text.substr(0, end);
}

// A text's width when a character IsWide takes `wide` and any other
// `narrow`: the columns a spreadsheet gives it, the room a CAD font needs.
inline double WeightedWidth(std::string_view text, double wide, double narrow) {
    double width = 0;
    ForEachCharacter(
        text, [&](std::string_view, char32_t code) { width += IsWide(code) ? wide : narrow; });
    return width;
}

}  // namespace tavrel
