// Fuzz target: the calculation sheet and the detailing checks' texts of a
// run from nine arbitrary box texts (as calculation_run reads them), under
// both rule sets.
//
// Checks: every line of every sheet, and every column of the checks
// overview, is valid UTF-8 without control or bidirectional characters
// (the texts typed into the boxes included), and every sheet shows its
// row's width, steel areas and h0 as the results list writes them.
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation_run.h"
#include "calculation_sheet.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "checks.h"
#include "failure.h"
#include "fuzz_inputs.h"
#include "input_options.h"
#include "recorded_run.h"
#include "result_list_text.h"
#include "run_record.h"
#include "shown_text.h"

namespace {

using namespace tavrel;
using fuzz::Check;

// Valid UTF-8 that shows as it is: ShownText changes nothing.
void CheckShowable(const std::string& text) { Check(ShownText(text) == text); }

void CheckSheet(const CalculationSheet& sheet) {
    CheckShowable(sheet.title);
    for (const SheetSection& section : sheet.sections) {
        CheckShowable(section.heading);
        for (const std::string& line : section.lines) CheckShowable(line);
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzInputs inputs(std::string_view(reinterpret_cast<const char*>(data), size));
    // A failure is kept in the record; its width has a sheet too.
    const RunRecord record = RecordedRun(inputs);
    for (const CheckSettings& settings :
         {CheckSettings{RuleSet::Gb50007_2011, true}, CheckSettings{RuleSet::None, true}}) {
        for (const ResultRow& row : record.rows) {
            const auto sheet = BuildSheetWithChecks(record, row.width.NumberValue(), settings);
            Check(sheet.has_value());
            CheckSheet(*sheet);
            const std::string text = SheetText(*sheet);
            // Width, the steel areas of grades I and II, h0.
            const auto columns = ResultListColumns(row);
            for (std::size_t c : {0, 1, 2, 3})
                Check(text.find(Trimmed(columns[c])) != std::string::npos);
        }
        if (record.failure && record.failure->width) {
            const auto sheet = BuildSheetWithChecks(record, *record.failure->width, settings);
            Check(sheet.has_value());
            CheckSheet(*sheet);
        }
        for (const RowCheck& check : CheckRows(record, settings))
            for (const std::string& column : CheckOverviewColumns(check)) CheckShowable(column);
    }
    return 0;
}
