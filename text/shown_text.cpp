#include "shown_text.h"

#include <cstdio>

#include "utf8_text.h"

namespace tavrel {

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceAt(text, codePoint);
        if (length == 0 || IsHiddenCharacter(codePoint)) {
            shown += '?';
            text.remove_prefix(length == 0 ? 1 : length);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}

std::string EscapedForMessage(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    char buffer[16];
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceAt(text, codePoint);
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7F) {
            const auto byte = static_cast<unsigned char>(text.front());
            if (byte == '\t') {
                escaped += "\\t";
            } else if (byte == '\n') {
                escaped += "\\n";
            } else if (byte == '\r') {
                escaped += "\\r";
            } else {
                std::snprintf(buffer, sizeof buffer, "\\x%02x", unsigned(byte));
                escaped += buffer;
            }
            text.remove_prefix(1);
        } else if (IsHiddenCharacter(codePoint)) {
            std::snprintf(buffer, sizeof buffer, "\\u{%X}", unsigned(codePoint));
            escaped += buffer;
            text.remove_prefix(length);
        } else {
            escaped.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return escaped;
}

std::string QuotedForMessage(std::string_view text) {
    std::string quoted = "'";
    quoted += EscapedForMessage(text);
    quoted += '\'';
    return quoted;
}

}  // namespace tavrel
