// Walking a UTF-8 text character by character: where a sheet's line may
// break, the widths the exports give their columns, the DXF's code page.
#pragma once

#include <string_view>

namespace tavrel {

// Calls take(sequence, code point) for each character; a byte that starts
// no sequence, or a sequence cut short, comes as itself with code point 0.
template <typename Take>
void ForEachCharacter(std::string_view text, Take take) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        char32_t code = length <= 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (length == 0) {
            take(text.substr(i, 1), char32_t(0));
            ++i;
            continue;
        }
        take(text.substr(i, length), code);
        i += length;
    }
}

// A character that takes two columns on a monospaced screen: CJK, Hangul,
// full-width forms.
constexpr bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6);
}

// How many characters `text` holds, as ForEachCharacter walks it.
inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCharacter(text, [&](std::string_view, char32_t) { ++count; });
    return count;
}

}  // namespace tavrel
