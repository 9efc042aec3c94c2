// The nine input boxes of a run, once for every layer: the window's box and
// caption, the batch tool's option, the unit and the text every start shows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tavrel {

// The input boxes a run reads, named as in the window.
enum class InputBox { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text10 };

struct InputBoxInfo {
    InputBox box;
    std::string_view name;         // the window's box: "Text1"
    std::string_view option;       // the batch tool's option: "--pressure"
    std::string_view caption;      // what the box holds, in the window's language
    std::string_view description;  // the same in English, for the batch tool
    std::string_view unit;         // "kN/m²" or "mm"
    std::string_view initialText;  // what every start shows
};

// In the order of the design inputs: pressure, wall, cover, then width and
// height of ranges 1 to 3. Every start shows a 240 mm wall on 100 kN/m²,
// 50 mm cover, heights 300/350/400 mm up to widths 2000/3000/4000 mm.
inline constexpr std::array<InputBoxInfo, 9> kInputBoxes = {{
    {InputBox::Text1, "Text1", "--pressure", "基底净反力", "net soil pressure", "kN/m²", "100"},
    {InputBox::Text2, "Text2", "--wall", "砌体宽度", "wall width", "mm", "240"},
    {InputBox::Text10, "Text10", "--cover", "保护层", "concrete cover", "mm", "50"},
    {InputBox::Text3, "Text3", "--width1", "第1段宽度上限", "upper footing width of range 1",
     "mm", "2000"},
    {InputBox::Text4, "Text4", "--height1", "第1段条基高度", "footing height in range 1", "mm",
     "300"},
    {InputBox::Text5, "Text5", "--width2", "第2段宽度上限", "upper footing width of range 2",
     "mm", "3000"},
    {InputBox::Text6, "Text6", "--height2", "第2段条基高度", "footing height in range 2", "mm",
     "350"},
    {InputBox::Text7, "Text7", "--width3", "第3段宽度上限", "upper footing width of range 3",
     "mm", "4000"},
    {InputBox::Text8, "Text8", "--height3", "第3段条基高度", "footing height in range 3", "mm",
     "400"},
}};

constexpr const InputBoxInfo& InputBoxInfoOf(InputBox box) {
    for (const InputBoxInfo& info : kInputBoxes)
        if (info.box == box) return info;
    return kInputBoxes[0];  // unreachable: every box is in the table
}

// Position of a box in InputBox order (Text1 .. Text8, Text10), for arrays
// indexed by box.
constexpr std::size_t IndexOf(InputBox box) { return static_cast<std::size_t>(box); }

}  // namespace tavrel
