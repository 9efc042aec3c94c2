#include "result_list_text.h"

#include "number_rules.h"

namespace tavrel {

std::array<std::string, 10> ResultListColumns(const ResultRow& row) {
    return {PlainText(row.width),    PlainText(row.steelAreaI), PlainText(row.steelAreaII),
            PlainText(row.h0),       PlainText(row.layoutI1),   PlainText(row.layoutI2),
            PlainText(row.layoutI3), PlainText(row.layoutII1),  PlainText(row.layoutII2),
            PlainText(row.layoutII3)};
}

std::string ResultListHeaderLine() { return TabSeparated(kResultListHeaders); }

std::string ResultListText(const std::vector<const ResultRow*>& rows) {
    std::string text = ResultListHeaderLine() + '\n';
    for (const ResultRow* row : rows) text += TabSeparated(ResultListColumns(*row)) + '\n';
    return text;
}

}  // namespace tavrel
