// A run kept only as its record: no list takes its rows and no report opens,
// whatever the save box says. For a view of a run that is not the window's
// (a project's mark, a sheet on the command line).
#pragma once

#include "calculation_run.h"
#include "run_record.h"

namespace tavrel {

// For output that is neither the list nor the report (a sheet, the
// document): a list that takes nothing and a report that never opens,
// whatever the save box says.
class NoList : public ResultList {
public:
    void ClearResultList() override {}
    void AddResultRow(const ResultRow&) override {}
};

class NoReport : public ReportSink {
public:
    bool OpenReport(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    void WriteReportRow(const ResultRow&) override {}
    void CloseReport() override {}
};

// The record of CalculationRun over `inputs`. A failed run keeps its rows
// up to the failure and its facts in the record; nothing is thrown.
RunRecord RecordedRun(const RunInputs& inputs);

}  // namespace tavrel
