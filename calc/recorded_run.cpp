#include "recorded_run.h"

#include "failure.h"

namespace tavrel {

namespace {

class NoRows : public ResultList {
public:
    void ClearResultList() override {}
    void AddResultRow(const ResultRow&) override {}
};

class ClosedReport : public ReportSink {
public:
    bool OpenReport(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    void WriteReportRow(const ResultRow&) override {}
    void CloseReport() override {}
};

}  // namespace

RunRecord RecordedRun(const RunInputs& inputs) {
    NoRows list;
    ClosedReport report;
    RunRecord record;
    try {
        CalculationRun(inputs, list, report, record);
    } catch (const CalculationFailure&) {
        // Kept in the record.
    }
    return record;
}

}  // namespace tavrel
