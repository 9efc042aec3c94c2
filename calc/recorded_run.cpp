#include "recorded_run.h"

#include "failure.h"

namespace tavrel {

RunRecord RecordedRun(const RunInputs& inputs) {
    NoList list;
    NoReport report;
    RunRecord record;
    try {
        CalculationRun(inputs, list, report, record);
    } catch (const CalculationFailure&) {
        // Kept in the record.
    }
    return record;
}

}  // namespace tavrel
