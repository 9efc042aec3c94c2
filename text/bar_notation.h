// Bars as Chinese drawings write them in text: the grade's letter, the
// diameter, "@", the spacing, no blanks ("A10@170"). The checks, their
// overview and the drawing's call-outs use it; the results list and the
// report keep the design's own " 10@ 170".
#pragma once

#include <string>
#include <string_view>

#include "bar_layout.h"

namespace tavrel {

// "A" for grade I (plain round bars, HPB235), "B" for grade II (HRB335).
const char* GradeLetter(int grade);

// "A10@170"; the design's stand-in " 6-300" is its 6 mm bars at 300 mm.
std::string BarMark(const BarLayout& layout, int grade);

// The same with any grade's letter: "C10@170" for HRB400.
std::string BarMark(const BarLayout& layout, std::string_view letter);

// What the letters stand for, in a line.
inline constexpr const char* kBarMarkKey =
    "钢筋记法：A = I 级钢筋（f_y = 210 N/mm²，HPB235 光圆），B = II 级钢筋（f_y = 310 N/mm²，"
    "HRB335 带肋）；A10@170 即直径 10 mm、间距 170 mm";

}  // namespace tavrel
