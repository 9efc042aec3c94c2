#include "typed_text.h"

namespace tavrel {

std::string TypedTextShown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (shown.size() >= kLongest && (byte & 0xC0) != 0x80) return shown + "…";
        shown += byte < 0x20 || byte == 0x7F ? '?' : text[i];
    }
    return shown;
}

}  // namespace tavrel
