// The window was laid out in twips (1/1440 inch). Qt places widgets in
// device-independent pixels of 1/96 inch, so 15 twips make one pixel and
// high-DPI scaling keeps the proportions. A font wider than the one the
// layout was drawn for stretches it by a scale of at least 1.
#pragma once

#include <cmath>

namespace tavrel::ui {

inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel: 5000 twips are 333 px, 550 twips 37 px.
inline int TwipsToPixels(int twips, double scale = 1.0) {
    return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

struct TwipsRect {
    int left, top, width, height;
};

}  // namespace tavrel::ui
