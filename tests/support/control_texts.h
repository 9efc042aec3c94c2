// Names as a damaged file, a paste or a command line may bring them: one of
// each kind of character that no output may carry as it is, with what a
// table or page shows (ShownText) and what a message quotes
// (EscapedForMessage). Every shown form differs, so that each name can be
// found in an output.
#pragma once

#include <string>
#include <vector>

namespace tavrel::testing {

struct ControlText {
    const char* kind;
    std::string text;
    std::string shown;
    std::string escaped;
};

inline const std::vector<ControlText>& ControlTexts() {
    using namespace std::string_literals;
    static const std::vector<ControlText> texts = {
        {"NUL", "M-\0-1"s, "M-?-1", "M-\\x00-1"},
        {"tab", "M-\t-2", "M-?-2", "M-\\t-2"},
        {"line feed", "M-\n-3", "M-?-3", "M-\\n-3"},
        {"carriage return", "M-\r-4", "M-?-4", "M-\\r-4"},
        {"an escape sequence", "M-\x1b[31m-5", "M-?[31m-5", "M-\\x1b[31m-5"},
        {"DEL", "M-\x7f-6", "M-?-6", "M-\\x7f-6"},
        {"C1 next line (U+0085)", "M-\xc2\x85-7", "M-?-7", "M-\\u{85}-7"},
        {"right-to-left override (U+202E)", "M-\xe2\x80\xae-8", "M-?-8", "M-\\u{202E}-8"},
        {"left-to-right isolate (U+2066)", "M-\xe2\x81\xa6-9", "M-?-9", "M-\\u{2066}-9"},
        {"a byte that is not UTF-8", "M-\xff-10", "M-?-10", "M-\\xff-10"},
        {"a sequence cut short", "M-\xe6\xb0-11",
         "M-?"
         "?-11",
         "M-\\xe6\\xb0-11"},
        {"a terminal's title command", "M-\x1b]0;x\x07-12", "M-?]0;x?-12", "M-\\x1b]0;x\\x07-12"},
    };
    return texts;
}

}  // namespace tavrel::testing
