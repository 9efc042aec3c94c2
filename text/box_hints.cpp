#include "box_hints.h"

namespace tavrel {
namespace {

// The meaning and the values that work. The widths a run can tabulate are
// 600 to 8500 mm in 100 mm steps; a range's upper width off the 100 mm grid
// designs widths that share a slot, one halfway between two hundreds leaves
// a width without a design.
const char* Meaning(InputBox box) {
    switch (box) {
        case InputBox::Pressure:
            return "基本组合下的基底净反力（不计基础及其上土重），取正数，如 100";
        case InputBox::Wall: return "墙（砌体）的厚度，取正数且小于条基宽度，如 240、370";
        case InputBox::Cover: return "条基底面至受力钢筋中心的距离，取正数且小于条基高度，如 50";
        case InputBox::Width1:
            return "第1段（自 600 mm 起）条基的最大宽度，取 100 的整数倍，不大于 8500";
        case InputBox::Height1: return "第1段的条基高度，大于保护层，如 300";
        case InputBox::Width2:
            return "第2段（自第1段宽度上限起）条基的最大宽度，取 100 的整数倍，不小于第1段宽度上限，"
                   "不大于 8500";
        case InputBox::Height2: return "第2段的条基高度，大于保护层，如 350";
        case InputBox::Width3:
            return "第3段（自第2段宽度上限起）条基的最大宽度，也是计算表的最后一行，取 100 的整数倍，"
                   "不小于第2段宽度上限，不大于 8500";
        case InputBox::Height3: return "第3段的条基高度，大于保护层，如 400";
    }
    return "";
}

}  // namespace

std::string BoxHint(InputBox box) {
    const InputBoxInfo& info = InputBoxInfoOf(box);
    return std::string(info.caption) + "：" + Meaning(box) + "。单位：" + std::string(info.unit);
}

}  // namespace tavrel
