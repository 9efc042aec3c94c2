#include "text_measure.h"

#include <functional>

#include <QString>

#include "line_breaks.h"

namespace tavrel::document {

double CharacterWidths::operator()(std::string_view text) {
    const QString characters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    double width = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const bool pair = characters[i].isHighSurrogate() && i + 1 < characters.size();
        const char32_t code = pair ? QChar::surrogateToUcs4(characters[i], characters[i + 1])
                                   : characters[i].unicode();
        const auto [at, added] = m_advances.try_emplace(code, 0);
        if (added)
            at->second = pair ? m_metrics.horizontalAdvance(characters.mid(i, 2))
                              : m_metrics.horizontalAdvance(characters[i]);
        width += at->second;
        if (pair) ++i;
    }
    return width;
}

bool CharacterWidths::Fits(std::string_view text, double width) {
    constexpr double kClose = 0.03;
    const double estimate = (*this)(text);
    if (estimate < width * (1 - kClose)) return true;
    if (estimate > width * (1 + kClose)) return false;
    return m_metrics.horizontalAdvance(
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) <= width;
}

std::vector<std::string> CharacterWidths::Pieces(std::string_view text, double width,
                                                 double continuedWidth) {
    if (Fits(text, width)) return {std::string(text)};
    return BreakLine(text, width, continuedWidth, std::ref(*this));
}

}  // namespace tavrel::document
