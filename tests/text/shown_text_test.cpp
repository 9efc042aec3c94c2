// Typed text on its way into a UTF-8 output: what may pass unchanged and
// what is shown as '?'.
#include <gtest/gtest.h>

#include <string>

#include "control_texts.h"
#include "shown_text.h"

namespace tavrel {
namespace {

TEST(ShownText, ShowsWhatIsNotPrintableTextAsQuestionMarks) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
        std::size_t characters;
    } cases[] = {
        {"plain ASCII", "240 mm", "240 mm", 6},
        {"Chinese and a superscript", "滨江花园 mm²", "滨江花园 mm²", 8},
        {"a four-byte character", "\xf0\x9f\x8f\x97", "\xf0\x9f\x8f\x97", 1},
        {"C0 controls and DEL", "a\tb\nc\x7f", "a?b?c?", 6},
        {"C1 controls, encoded", "a\xc2\x80\xc2\x9f", "a??", 3},
        {"no-break space stays",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b",
         3},
        {"bidi overrides and embeddings",
         "\xe2\x80\xaa\xe2\x80\xae"
         "x",
         "??x", 3},
        {"bidi isolates", "\xe2\x81\xa6\xe2\x81\xa9", "??", 2},
        {"direction marks", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "???", 3},
        {"line and paragraph separators", "a\xe2\x80\xa8\xe2\x80\xa9", "a??", 3},
        {"lone bytes, one '?' each", "\xff\xfe\x80", "???", 3},
        {"a sequence cut short", "\xe6\xb0", "??", 2},
        {"overlong encodings", "\xc0\xaf\xe0\x80\xaf", "?????", 5},
        {"UTF-16 surrogates", "\xed\xa0\x80", "???", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "????", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownText(c.text), c.shown) << c.name;
        EXPECT_EQ(CharacterCount(c.text), c.characters) << c.name;
    }
}

// A message names what was typed exactly, on one line, and sends a terminal
// nothing but text; a table or page shows each such character as '?'.
TEST(EscapedForMessage, EscapesEveryKindOfControlCharacter) {
    for (const testing::ControlText& c : testing::ControlTexts()) {
        EXPECT_EQ(ShownText(c.text), c.shown) << c.kind;
        EXPECT_EQ(EscapedForMessage(c.text), c.escaped) << c.kind;
        EXPECT_EQ(QuotedForMessage(c.text), "'" + c.escaped + "'") << c.kind;
    }
    // Text without them, a backslash and a quote included, stays as it is.
    for (const std::string plain :
         {"J-1", "滨江花园 3 号楼", "C:\\工程\\a.json", "it's", "mm²", ""})
        EXPECT_EQ(EscapedForMessage(plain), plain) << plain;
    EXPECT_EQ(EscapedForMessage("a\xe2\x80\xa8"
                                "b"),
              "a\\u{2028}b");
}

}  // namespace
}  // namespace tavrel
