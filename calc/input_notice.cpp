#include "input_notice.h"

#include <string>

#include "number_rules.h"

namespace tavrel {
namespace {

// The ASCII form of a character that a Chinese input method types in a
// number (full-width digits, signs and point, the ideographic space), or 0.
char AsciiFormOf(char32_t c) {
    if (c >= U'\uFF10' && c <= U'\uFF19') return static_cast<char>('0' + (c - U'\uFF10'));
    switch (c) {
        case U'\uFF0B': return '+';
        case U'\uFF0D': return '-';
        case U'\uFF0E': return '.';
        case U'\u3000': return ' ';
        default: return 0;
    }
}

}  // namespace

// All of those characters take three bytes in UTF-8.
std::string HalfWidthForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        if (i + 2 < text.size() && (byte(i) & 0xF0) == 0xE0 && (byte(i + 1) & 0xC0) == 0x80 &&
            (byte(i + 2) & 0xC0) == 0x80) {
            const char32_t c = (char32_t(byte(i) & 0x0F) << 12) |
                               (char32_t(byte(i + 1) & 0x3F) << 6) | char32_t(byte(i + 2) & 0x3F);
            if (const char ascii = AsciiFormOf(c)) {
                out += ascii;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

NumberNotice NoticeOfText(std::string_view text) {
    if (HasLeadingNumber(text)) return NumberNotice::None;
    return HasLeadingNumber(HalfWidthForm(text)) ? NumberNotice::FullWidthNumber
                                                 : NumberNotice::NoNumber;
}

std::vector<BoxNotice> BoxNotices(const RunInputs& inputs) {
    std::vector<BoxNotice> notices;
    for (const InputBoxInfo& info : kInputBoxes) {
        const NumberNotice notice = NoticeOfText(inputs.InputText(info.box));
        if (notice != NumberNotice::None) notices.push_back({info.box, notice});
    }
    return notices;
}

}  // namespace tavrel
