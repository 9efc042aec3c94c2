#include "title_block.h"

#include <stdexcept>

namespace tavrel {

const TitleFieldInfo& TitleFieldOf(std::string TitleBlock::*text) {
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.text == text) return info;
    throw std::logic_error("a title field without its entry in kTitleFields");
}

std::vector<std::string> TitleLines(const TitleBlock& title) {
    std::vector<std::string> lines;
    for (const TitleFieldInfo& info : kTitleFields) {
        const std::string& text = title.*info.text;
        if (!text.empty()) lines.push_back(std::string(info.caption) + "：" + text);
    }
    return lines;
}

TitleBlock ProjectFields(const TitleBlock& title) {
    TitleBlock kept;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) kept.*info.text = title.*info.text;
    return kept;
}

std::vector<TitleFieldInfo> ProjectTitleFields() {
    std::vector<TitleFieldInfo> fields;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) fields.push_back(info);
    return fields;
}

}  // namespace tavrel
