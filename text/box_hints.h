// What each input box holds and the values that work, in the window's
// language: the boxes' tooltips and what a screen reader says of them.
#pragma once

#include <string>

#include "input_boxes.h"

namespace tavrel {

// "第1段宽度上限：第1段（自 600 mm 起）条基的最大宽度……。单位：mm"
std::string BoxHint(InputBox box);

}  // namespace tavrel
