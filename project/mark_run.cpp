#include "mark_run.h"

#include "calculation_run.h"
#include "number_rules.h"
#include "recorded_run.h"

namespace tavrel::project {

namespace {

class MarkInputs : public RunInputs {
public:
    explicit MarkInputs(const Mark& mark) : m_mark(mark) {}
    std::string InputText(InputBox box) const override { return m_mark.Text(box); }
    int SaveBoxState() const override { return 0; }

private:
    const Mark& m_mark;
};

}  // namespace

RunRecord MarkRun(const Mark& mark) { return RecordedRun(MarkInputs(mark)); }

std::string NoRowReason(const RunRecord& record, double width) {
    if (record.RowOfWidth(width)) return {};
    const std::string asked = FormatExactNumber(width) + " mm is no row of the mark's run";
    if (record.rows.empty()) return asked + ": the run lists no rows";
    return asked + " (" + PlainText(record.rows.front().width) + " to " +
           PlainText(record.rows.back().width) + " mm, every 100 mm" +
           (record.failure ? ", then the run failed)" : ")");
}

}  // namespace tavrel::project
