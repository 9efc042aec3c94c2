// The nine input boxes of a run, once for every layer: the window's box and
// caption, the batch tool's option, the unit and the text every start shows.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace tavrel {

// The input boxes a run reads, named by what they hold (the window's object
// names Text1 … stand in kInputBoxes), in the one order of the nine inputs:
// pressure, wall, cover, then width and height of ranges 1 to 3
// (kInputBoxes, DesignInputs and every array indexed by IndexOf).
enum class InputBox { Pressure, Wall, Cover, Width1, Height1, Width2, Height2, Width3, Height3 };

struct InputBoxInfo {
    InputBox box;
    std::string_view name;         // the window's box: "Text1"
    std::string_view option;       // the batch tool's option: "--pressure"
    std::string_view caption;      // what the box holds, in the window's language
    std::string_view description;  // the same in English, for the batch tool
    std::string_view symbol;       // the calculation sheet's symbol: "q"
    std::string_view unit;         // "kN/m²" or "mm"
    std::string_view initialText;  // what every start shows
};

// In the order of the design inputs: pressure, wall, cover, then width and
// height of ranges 1 to 3. Every start shows a 240 mm wall on 100 kN/m²,
// 50 mm cover, heights 300/350/400 mm up to widths 2000/3000/4000 mm.
inline constexpr std::array<InputBoxInfo, 9> kInputBoxes = {{
    {InputBox::Pressure, "Text1", "--pressure", "基底净反力", "net soil pressure", "q", "kN/m²",
     "100"},
    {InputBox::Wall, "Text2", "--wall", "砌体宽度", "wall width", "a", "mm", "240"},
    {InputBox::Cover, "Text10", "--cover", "保护层", "concrete cover", "c", "mm", "50"},
    {InputBox::Width1, "Text3", "--width1", "第1段宽度上限", "upper footing width of range 1", "R1",
     "mm", "2000"},
    {InputBox::Height1, "Text4", "--height1", "第1段条基高度", "footing height in range 1", "h1",
     "mm", "300"},
    {InputBox::Width2, "Text5", "--width2", "第2段宽度上限", "upper footing width of range 2", "R2",
     "mm", "3000"},
    {InputBox::Height2, "Text6", "--height2", "第2段条基高度", "footing height in range 2", "h2",
     "mm", "350"},
    {InputBox::Width3, "Text7", "--width3", "第3段宽度上限", "upper footing width of range 3", "R3",
     "mm", "4000"},
    {InputBox::Height3, "Text8", "--height3", "第3段条基高度", "footing height in range 3", "h3",
     "mm", "400"},
}};

// Position of a box in the one order, for arrays indexed by box.
constexpr std::size_t IndexOf(InputBox box) { return static_cast<std::size_t>(box); }

constexpr const InputBoxInfo& InputBoxInfoOf(InputBox box) { return kInputBoxes[IndexOf(box)]; }

// The table is in the enum's order, so that IndexOf finds a box's row.
static_assert([] {
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i)
        if (IndexOf(kInputBoxes[i].box) != i) return false;
    return true;
}());

// The texts every start shows, by box: the window's, the batch tools' when
// an option is left out, and the tests'.
inline std::map<InputBox, std::string> InitialTexts() {
    std::map<InputBox, std::string> texts;
    for (const InputBoxInfo& info : kInputBoxes) texts[info.box] = std::string(info.initialText);
    return texts;
}

}  // namespace tavrel
