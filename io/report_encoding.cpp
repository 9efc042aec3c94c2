#include "report_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tavrel {
namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The length of the well-formed UTF-8 sequence that starts the text, or 0
// when it does not start with one (overlong forms and surrogates included).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The code point of a well-formed UTF-8 sequence.
char32_t Decode(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = byte(0) & kLeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) c = (c << 6) | (byte(i) & 0x3F);
    return c;
}

// Converts one character whole into `out` and gives the number of bytes,
// which is 0 for the tag characters that the conversion drops; gives
// nothing when the target cannot hold the character.
std::optional<std::uint8_t> ConvertWhole(iconv_t conversion, std::string_view text,
                                         char (&out)[4]) {
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPos = out;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(conversion, &in, &inLeft, &outPos, &outLeft);
    // Back to the initial state, also after a failure halfway.
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return static_cast<std::uint8_t>(outPos - out);
}

constexpr std::size_t kPages = 0x110000 / 256;

iconv_t OpenConversion(const char* to, const char* from) {
    const iconv_t conversion = iconv_open(to, from);
    if (conversion == kNoConversion) {
        throw NoConversion(std::string("no conversion from ") + from + " to " + to + ": " +
                           std::strerror(errno));
    }
    return conversion;
}

}  // namespace

ReportEncoder::ReportEncoder(ReportEncoding encoding) : m_encoding(encoding) {
    m_toCp936 = OpenConversion("CP936", "UTF-8");
    if (encoding == ReportEncoding::Utf8) {
        try {
            m_fromCp936 = OpenConversion("UTF-8", "CP936");
        } catch (...) {
            iconv_close(static_cast<iconv_t>(m_toCp936));
            throw;
        }
    }
}

ReportEncoder::~ReportEncoder() {
    iconv_close(static_cast<iconv_t>(m_toCp936));
    if (m_fromCp936) iconv_close(static_cast<iconv_t>(m_fromCp936));
}

const ReportEncoder::Character& ReportEncoder::Convert(char32_t codePoint,
                                                       std::string_view sequence) {
    if (m_pages.empty()) m_pages.resize(kPages);
    std::unique_ptr<Page>& page = m_pages[codePoint / 256];
    if (!page) page = std::make_unique<Page>();
    Character& character = (*page)[codePoint % 256];
    if (character.known) return character;

    // Code page 936 is stateless, so a character converts alike alone or
    // within a text. The UTF-8 report gives back what the code page 936
    // report holds: the character as code page 936 reads it.
    const auto cp936 = ConvertWhole(static_cast<iconv_t>(m_toCp936), sequence, character.cp936);
    const auto utf8 = !cp936 ? cp936
                      : m_fromCp936
                          ? ConvertWhole(static_cast<iconv_t>(m_fromCp936),
                                         std::string_view(character.cp936, *cp936), character.utf8)
                          : cp936;
    if (cp936 && utf8) {
        character.cp936Length = *cp936;
        character.utf8Length = *utf8;
    } else {
        character.cp936Length = character.utf8Length = 1;
        character.cp936[0] = character.utf8[0] = '?';
    }
    character.known = true;
    return character;
}

EncodedText ReportEncoder::Encode(std::string_view utf8) {
    // Numbers, layout texts and most box texts: the same bytes in both encodings.
    if (IsAscii(utf8)) return {std::string(utf8), utf8.size()};

    // Character by character, so that one the code page cannot hold costs no
    // more than any other.
    const bool toCp936 = m_encoding == ReportEncoding::Cp936;
    EncodedText encoded;
    encoded.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::string_view rest = utf8.substr(at);
        if (static_cast<unsigned char>(rest[0]) < 0x80) {
            encoded.bytes += rest[0];
            ++encoded.columns;
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(rest);
        if (length == 0) {
            // Not UTF-8: each such byte becomes one mark.
            encoded.bytes += '?';
            ++encoded.columns;
            ++at;
            continue;
        }
        const std::string_view sequence = rest.substr(0, length);
        const Character& character = Convert(Decode(sequence), sequence);
        if (toCp936) {
            encoded.bytes.append(character.cp936, character.cp936Length);
        } else {
            encoded.bytes.append(character.utf8, character.utf8Length);
        }
        encoded.columns += character.cp936Length;
        at += length;
    }
    return encoded;
}

}  // namespace tavrel
