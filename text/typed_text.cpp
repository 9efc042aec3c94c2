#include "typed_text.h"

#include "shown_text.h"

namespace tavrel {

std::string TypedTextShown(std::string_view typed) {
    constexpr std::size_t kLongest = 40;
    const std::string text = ShownText(typed);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (shown.size() >= kLongest && (byte & 0xC0) != 0x80) return shown + "…";
        shown += text[i];
    }
    return shown;
}

}  // namespace tavrel
