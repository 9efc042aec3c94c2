// tavrel-report: one calculation run from the command line, written exactly
// as the window's save option writes its report, or as the results list.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculation_run.h"
#include "calculation_sheet.h"
#include "check_overview.h"
#include "check_sheet.h"
#include "checks.h"
#include "design_options.h"
#include "document_options.h"
#include "export_output.h"
#include "input_boxes.h"
#include "input_options.h"
#include "loads_sheet.h"
#include "number_rules.h"
#include "project_file.h"
#include "project_options.h"
#include "recorded_run.h"
#include "report_command_line.h"
#include "report_file.h"
#include "report_output.h"
#include "result_list_text.h"
#include "run_record.h"
#include "schedule.h"
#include "shown_text.h"
#include "whole_file.h"

namespace {

using namespace tavrel;
using namespace tavrel::cli;

constexpr const char* kProgram = "tavrel-report";

// A table as lines of text, LF-ended, in the report's place: a header line,
// then one line per row (the results list, or the detailing checks).
class TableReport : public ReportSink {
public:
    using LineOfRow = std::function<std::string(const ResultRow&)>;
    TableReport(OpenReportOutput open, std::string header, LineOfRow lineOfRow)
        : m_open(std::move(open)), m_header(std::move(header)), m_lineOfRow(std::move(lineOfRow)) {}

    bool OpenReport(const std::string&, const std::string&, const std::string&) override {
        m_output = m_open();
        m_progress.emplace(1);
        WriteLine(m_header + "\n");
        m_progress->HeaderLineWritten();
        return true;
    }
    void WriteReportRow(const ResultRow& row) override {
        WriteLine(m_lineOfRow(row) + "\n");
        m_progress->RowLineWritten(row.width.NumberValue());
    }
    void CloseReport() override {
        if (!m_output) return;
        const std::unique_ptr<ReportOutput> output = std::move(m_output);
        try {
            output->Close();
        } catch (const CalculationFailure& failure) {
            throw m_progress->Tell(failure);
        }
    }

private:
    void WriteLine(const std::string& line) {
        try {
            m_output->Write(line);
        } catch (const CalculationFailure& failure) {
            throw m_progress->Tell(failure);
        }
    }

    OpenReportOutput m_open;
    std::string m_header;
    LineOfRow m_lineOfRow;
    std::unique_ptr<ReportOutput> m_output;
    std::optional<OutputProgress> m_progress;
};

void WriteWhole(const std::string& text, const OpenReportOutput& open) {
    const std::unique_ptr<ReportOutput> output = open();
    output->Write(text);
    output->Close();
}

// The sheet of one listed row, also of a run that failed after it. A width
// without a row fails with the reason.
void WriteSheet(double width, const CheckSettings& checks, SheetDigits digits,
                const std::vector<ChosenDesign>& designs, const RunInputs& inputs,
                const OpenReportOutput& open, const std::optional<LoadsDesign>& loads) {
    const RunRecord record = RecordedRun(inputs);
    if (!record.RowOfWidth(width)) throw std::runtime_error(NoSheetReason(record, width));
    WriteWhole(SheetText(*SheetOfDesigns(record, width, checks, digits, designs,
                                         loads ? &*loads : nullptr)),
               open);
}

void Run(const ReportOptions& options, const RunInputs& inputs) {
    const OpenReportOutput open = [&]() -> std::unique_ptr<ReportOutput> {
        if (options.outputPath) return FileOutput::Create(*options.outputPath);
        return std::make_unique<FileOutput>(STDOUT_FILENO, "standard output");
    };
    if (const std::optional<LoadsDesign>& loads = options.loadsDesign) {
        const bool runToo = options.list || options.checks || options.sheetWidth;
        if (!loads->width || !runToo) WriteWhole(LoadsText(*loads), open);
        if (!loads->width) throw std::runtime_error(NoWidthReason(*loads));
        if (!runToo) return;
    }
    if (options.sheetWidth) {
        WriteSheet(*options.sheetWidth, options.checkSettings,
                   options.exact ? SheetDigits::Exact : SheetDigits::Engineer,
                   options.designs.Chosen(), inputs, open, options.loadsDesign);
        return;
    }
    NoList list;
    if (options.list) {
        TableReport report(open, ResultListHeaderLine(), [](const ResultRow& row) {
            return TabSeparated(ResultListColumns(row));
        });
        CalculationRun(inputs, list, report);
    } else if (const DesignChoice* wanted = options.designs.FirstWanted()) {
        // The record holds the row in hand as its last row.
        RunRecord record;
        const Design& design = *wanted->design;
        TableReport report(open, HeaderLine(design), [&](const ResultRow&) {
            const std::size_t last = record.rows.size() - 1;
            const Table line{design.columns, {design.line(record, last, wanted->settings)}};
            return LineOf(line, 0);
        });
        CalculationRun(inputs, list, report, record);
    } else if (options.checks) {
        // The record holds the row in hand, with its layouts, as its last row.
        RunRecord record;
        TableReport report(open, CheckOverviewHeaderLine(), [&](const ResultRow&) {
            return CheckOverviewLine(
                *CheckRow(record, record.rows.size() - 1, options.checkSettings));
        });
        CalculationRun(inputs, list, report, record);
    } else {
        // A terminal shows UTF-8; code page 936 there is garbage. Files and
        // pipes get the report's own bytes.
        const bool terminal = !options.outputPath && isatty(STDOUT_FILENO) == 1;
        ReportFile report(options.utf8 || terminal ? ReportEncoding::Utf8 : ReportEncoding::Cp936,
                          open);
        CalculationRun(inputs, list, report);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which cuts the
    // output back to its last whole line and says so, instead of the
    // signal ending the program mid-line without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    ReportOptions options;
    if (const std::optional<int> status =
            ParseOrExplain(kProgram, ReportHelp, ParseReportCommandLine, argc, argv, options))
        return *status;
    if (const std::optional<int> status =
            AnswerAboutProgram(kProgram, TAVREL_VERSION, options.version, options.loads.soilHelp))
        return *status;
    if (options.pdf) return HandOverToPdfTool(argv);
    const bool exporting = options.dxfPath || options.xlsxPath;
    std::optional<project::Project> loaded;
    if (options.projectFile) {
        try {
            const project::Project& project =
                loaded.emplace(project::LoadProject(*options.projectFile));
            if (options.schedule && !exporting) {
                try {
                    const std::unique_ptr<ReportOutput> output =
                        options.outputPath
                            ? FileOutput::Create(*options.outputPath)
                            : std::make_unique<FileOutput>(STDOUT_FILENO, "standard output");
                    output->Write(project::ScheduleText(project::ScheduleOf(project)));
                    output->Close();
                } catch (const CalculationFailure& failed) {
                    // The output's failure speaks of the report; this is the schedule.
                    const FailureFacts& facts = failed.Facts();
                    std::fprintf(stderr, "%s: cannot write the schedule to %s: %s\n", kProgram,
                                 facts.fileName.c_str(), std::strerror(facts.systemError));
                    return 1;
                }
                return 0;
            }
            if (!options.checkOptionGiven) options.checkSettings = project.checks;
            if (options.markName) {
                const project::Mark& mark =
                    MarkNamed(project, *options.markName, *options.projectFile);
                options.texts = MarkTexts(mark);
                // A mark's section is of its own width unless --sheet says.
                if (!options.sheetWidth && options.dxfPath) options.sheetWidth = mark.width;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", kProgram, EscapedForMessage(error.what()).c_str());
            return 1;
        }
    }
    // The save box is always ticked: the tool's output opens where the
    // window's report would, after the boxes that the report's header shows
    // are read. A run that fails before that point leaves an existing file
    // as it was.
    const CommandLineInputs inputs(options.texts, true);
    std::optional<std::string> failure;
    try {
        if (exporting)
            failure = WriteExportFile(options, loaded, inputs);
        else
            Run(options, inputs);
    } catch (const FileWriteError& error) {
        failure = "cannot write " + error.Path() + ": " + error.Reason();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    WarnOfBoxesWithoutNumber(inputs);
    if (failure) {
        // Whatever a message quotes, typed or read, it stays one line and
        // sends the terminal nothing but text.
        std::fprintf(stderr, "%s: %s\n", kProgram, EscapedForMessage(*failure).c_str());
        return 1;
    }
    return 0;
}
