// How the report's texts become bytes: code page 936 (GBK), the code page
// the report has always been read in, or UTF-8 for tools that want it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class ReportEncoding { Cp936, Utf8 };

// The system has no conversion to or from code page 936: "no conversion
// from UTF-8 to CP936: reason".
class NoConversion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One text as it goes into the report.
struct EncodedText {
    std::string bytes;        // in the report's encoding
    std::size_t columns = 0;  // print columns it takes: its length in code page 936
};

// Converts UTF-8 texts to the report's encoding. Columns always count code
// page 936 bytes, so a UTF-8 report is laid out exactly like the code page
// 936 one: a Chinese character takes two columns, as on a monospaced screen.
//
// A character that code page 936 cannot hold becomes '?', in both encodings,
// and so does each byte that is not part of a valid UTF-8 sequence. The
// conversion does not depend on the process locale.
class ReportEncoder {
public:
    // Throws NoConversion when the system has no conversion to code page
    // 936.
    explicit ReportEncoder(ReportEncoding encoding);
    ~ReportEncoder();
    ReportEncoder(const ReportEncoder&) = delete;
    ReportEncoder& operator=(const ReportEncoder&) = delete;

    ReportEncoding Encoding() const { return m_encoding; }
    // Takes time in proportion to the length of the text, whatever its
    // characters: each character is converted once per encoder and then
    // looked up.
    EncodedText Encode(std::string_view utf8);

private:
    // What one character becomes in each encoding.
    struct Character {
        bool known = false;  // converted already
        std::uint8_t cp936Length = 0;
        std::uint8_t utf8Length = 0;
        char cp936[4] = {};
        char utf8[4] = {};
    };
    using Page = std::array<Character, 256>;

    const Character& Convert(char32_t codePoint, std::string_view sequence);

    ReportEncoding m_encoding;
    void* m_toCp936 = nullptr;    // iconv_t, UTF-8 to CP936
    void* m_fromCp936 = nullptr;  // iconv_t, CP936 to UTF-8 (UTF-8 reports only)
    // The characters converted so far, by code point in pages of 256, each
    // page made when a character of it first appears.
    std::vector<std::unique_ptr<Page>> m_pages;
};

}  // namespace tavrel
