// Fuzz target: ParseNumberText against a plain reference reading of the same
// grammar (the longest prefix matching it, converted by the C library), and
// blanks inserted anywhere must not change the value. HasLeadingNumber must
// say whether the reference found a number. ReadTypedNumber takes a text
// exactly when the C library reads the whole of it (blanks around aside) as
// a decimal number, as the boxes read it.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "failure.h"
#include "number_rules.h"
#include "typed_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// nullopt: the number is too large for a double. `hasNumber`: whether the
// text begins with one.
std::optional<double> ReferenceReading(const std::string& raw, bool& hasNumber) {
    std::string text;
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\n') text += c;

    std::size_t i = 0;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    const std::size_t digitsStart = number.size();
    while (i < text.size() && IsDigit(text[i])) number += text[i++];
    bool anyDigit = number.size() > digitsStart;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && IsDigit(text[i])) {
            number += text[i++];
            anyDigit = true;
        }
    }
    hasNumber = anyDigit;
    if (!anyDigit) return 0.0;
    if (i < text.size() && std::strchr("EeDd", text[i]) && text[i] != '\0') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
            number += exponent;
        }
    }
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<double> Parse(const std::string& text) {
    try {
        return tavrel::ParseNumberText(text);
    } catch (const tavrel::CalculationFailure& failure) {
        if (failure.Kind() != tavrel::FailureKind::Overflow) std::abort();
        return std::nullopt;
    }
}

bool Same(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::memcmp(&*a, &*b, sizeof(double)) == 0;  // also tells -0 from 0
}

// The typed reader against the C library: taken exactly when strtod reads
// the whole text, blanks around aside, as a decimal number short of
// overflow (no hexadecimal, infinity or NaN); then as ParseNumberText reads
// it, zero without a sign. A comma or a full-width refusal needs its
// character in the text.
void CheckTypedNumber(const std::string& text) {
    const tavrel::TypedNumber number = tavrel::ReadTypedNumber(text);
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    const std::string trimmed =
        first == std::string::npos
            ? std::string()
            : text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
    bool decimal = !trimmed.empty() && trimmed.find_first_of(" \t\n\r\f\v") == std::string::npos &&
                   trimmed.find('\0') == std::string::npos;
    for (char c : trimmed)
        if (std::strchr("xXiInNpP", c)) decimal = false;
    char* end = nullptr;
    errno = 0;
    const double reference = decimal ? std::strtod(trimmed.c_str(), &end) : 0;
    decimal = decimal && end == trimmed.c_str() + trimmed.size();
    const bool overflow = decimal && errno == ERANGE && std::isinf(reference);
    if (number.refusal == tavrel::NumberRefusal::TooLarge) {
        if (!overflow) std::abort();
    } else if (number.refusal) {
        if (decimal) std::abort();
        if (number.refusal == tavrel::NumberRefusal::Comma && text.find(',') == std::string::npos)
            std::abort();
        if (number.refusal == tavrel::NumberRefusal::FullWidth &&
            std::none_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            std::abort();
    } else {
        if (!decimal || overflow || (number.value == 0 && std::signbit(number.value))) std::abort();
        if (!Same(number.value, Parse(trimmed).value() + 0.0)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = Parse(text);
    bool hasNumber = false;
    if (!Same(value, ReferenceReading(text, hasNumber))) std::abort();
    if (tavrel::HasLeadingNumber(text) != hasNumber) std::abort();

    // The same text with a blank, a tab or a line feed after every few characters.
    std::string spaced;
    const char blanks[] = {' ', '\t', '\n'};
    for (std::size_t i = 0; i < text.size(); ++i) {
        spaced += text[i];
        if ((static_cast<unsigned char>(text[i]) + i) % 3 == 0) spaced += blanks[i % 3];
    }
    if (!Same(Parse(spaced), value)) std::abort();

    CheckTypedNumber(text);
    return 0;
}
