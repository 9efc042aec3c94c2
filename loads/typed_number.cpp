#include "typed_number.h"

#include <algorithm>
#include <string>

#include "failure.h"
#include "input_notice.h"
#include "number_rules.h"

namespace tavrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the whole of `text` is a number as the header describes it.
bool IsDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at - from;
    };
    const auto sign = [&] {
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    };
    sign();
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        sign();
        if (digits() == 0) return false;
    }
    return at == text.size();
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view text) {
    const std::string_view number = Trimmed(text);
    if (number.empty()) return {0, NumberRefusal::Empty};
    if (!IsDecimalNumber(number)) {
        std::string withoutCommas(number);
        std::erase(withoutCommas, ',');
        if (withoutCommas.size() != number.size() && IsDecimalNumber(withoutCommas))
            return {0, NumberRefusal::Comma};
        const std::string halfWidth = HalfWidthForm(number);
        if (halfWidth != number && IsDecimalNumber(Trimmed(halfWidth)))
            return {0, NumberRefusal::FullWidth};
        return {0, NumberRefusal::NotANumber};
    }
    // The boxes' reader takes every text of this form and rounds it
    // correctly; what is left to it is only the range of a double.
    try {
        return {ParseNumberText(number) + 0.0, std::nullopt};  // + 0.0: "-0" reads as 0
    } catch (const CalculationFailure&) {
        return {0, NumberRefusal::TooLarge};
    }
}

}  // namespace tavrel
