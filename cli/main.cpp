// tavrel-report: one calculation run from the command line, written exactly
// as the window's save option writes its report, or as the results list.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculation_run.h"
#include "calculation_sheet.h"
#include "input_boxes.h"
#include "input_notice.h"
#include "number_rules.h"
#include "report_file.h"
#include "report_output.h"
#include "result_list_text.h"
#include "run_record.h"

namespace {

using namespace tavrel;

constexpr const char* kProgram = "tavrel-report";

// The input options come from the input table, so the help can never
// disagree with the window's initial texts.
std::string Usage() {
    std::string usage =
        "Usage: tavrel-report [OPTION]...\n"
        "Runs one footing calculation and writes its report (code page 936, CRLF)\n"
        "to standard output.\n"
        "\n"
        "Inputs, each the text of a window box exactly as typed [initial text]:\n";
    for (const InputBoxInfo& info : kInputBoxes) {
        std::string line = "  " + std::string(info.option) + " TEXT";
        line.resize(19, ' ');
        std::string what = std::string(info.description) + ", " + std::string(info.unit);
        // Pad by characters, not bytes: the unit may hold a superscript.
        const auto width = std::count_if(what.begin(), what.end(),
                                         [](char c) { return (c & 0xC0) != 0x80; });
        if (width < 36) what.append(std::size_t(36 - width), ' ');
        usage += line + what + "[" + std::string(info.initialText) + "]\n";
    }
    usage +=
        "  --NAME=TEXT works as well; TEXT may be empty or begin with '-'.\n"
        "\n"
        "Output:\n"
        "  -o FILE          write to FILE instead, created or emptied once the\n"
        "                   pressure, wall and cover are read; a file error leaves\n"
        "                   it ending on a whole line\n"
        "  --utf8           write the report in UTF-8 instead of code page 936\n"
        "  --list           write the results list instead: a header line, then one\n"
        "                   line per footing width, tab-separated, UTF-8\n"
        "  --sheet WIDTH    write the calculation sheet of the row for WIDTH mm\n"
        "                   instead: how the row came about, step by step, UTF-8\n"
        "  --help           show this help\n"
        "  --version        show the version\n"
        "\n"
        "An input that holds no number is read as 0, with a line on standard error\n"
        "beginning \"warning:\".\n"
        "\n"
        "Exit status: 0 done; 1 the run failed (what was written stays written);\n"
        "with --sheet, 1 when the run has no row for WIDTH; 2 bad usage.\n";
    return usage;
}

struct Options {
    std::map<InputBox, std::string> texts;
    std::optional<std::string> outputPath;
    bool utf8 = false;
    bool list = false;
    std::optional<double> sheetWidth;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

Options ParseCommandLine(int argc, char** argv) {
    Options options;
    for (const InputBoxInfo& info : kInputBoxes) options.texts[info.box] = info.initialText;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The next argument is a value whatever it looks like: a box text may
        // begin with '-'.
        const auto value = [&](std::string_view name) -> std::string {
            if (i + 1 >= argc) throw UsageError{"option '" + std::string(name) + "' needs a value"};
            return argv[++i];
        };
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--version") {
            options.version = true;
            return options;
        }
        if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "-o") {
            options.outputPath = value(arg);
        } else if (arg == "--sheet") {
            const std::string width = value(arg);
            double number = 0;
            const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), number);
            if (error != std::errc() || end != width.data() + width.size() || !std::isfinite(number))
                throw UsageError{"option '--sheet' needs a width in mm, not '" + width + "'"};
            options.sheetWidth = number;
        } else {
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            const InputBoxInfo* input = nullptr;
            for (const InputBoxInfo& info : kInputBoxes)
                if (info.option == name) input = &info;
            if (!input || !arg.starts_with("--")) {
                throw UsageError{(arg.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                                 std::string(arg) + "'"};
            }
            options.texts[input->box] =
                equals == std::string_view::npos ? value(name) : std::string(arg.substr(equals + 1));
        }
    }
    if (options.list && options.sheetWidth) throw UsageError{"choose one of '--list' and '--sheet'"};
    return options;
}

// The save box is always ticked: the tool's output opens where the window's
// report would, after the boxes that the report's header shows are read. A
// run that fails before that point leaves an existing file as it was.
class CommandLineInputs : public RunInputs {
public:
    explicit CommandLineInputs(const std::map<InputBox, std::string>& texts) : m_texts(texts) {}
    std::string InputText(InputBox box) const override { return m_texts.at(box); }
    int SaveBoxState() const override { return 1; }

private:
    const std::map<InputBox, std::string>& m_texts;
};

class NoList : public ResultList {
public:
    void ClearResultList() override {}
    void AddResultRow(const ResultRow&) override {}
};

// A sheet needs the run alone: no report, whatever the save box says.
class NoReport : public ReportSink {
public:
    bool OpenReport(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    void WriteReportRow(const ResultRow&) override {}
    void CloseReport() override {}
};

// The results list as lines of text, LF-ended, in the report's place.
class ListReport : public ReportSink {
public:
    explicit ListReport(OpenReportOutput open) : m_open(std::move(open)) {}

    bool OpenReport(const std::string&, const std::string&, const std::string&) override {
        m_output = m_open();
        m_progress.emplace(1);
        WriteLine(ResultListHeaderLine() + "\n");
        m_progress->HeaderLineWritten();
        return true;
    }
    void WriteReportRow(const ResultRow& row) override {
        WriteLine(TabSeparated(ResultListColumns(row)) + "\n");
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
    std::unique_ptr<ReportOutput> m_output;
    std::optional<OutputProgress> m_progress;
};

// Why a run has no sheet for this width, as one line.
std::string NoSheetReason(const RunRecord& record, double width) {
    const std::optional<RunFailure>& failure = record.failure;
    if (failure && failure->width == width) return failure->message;
    const std::string asked = "no row for width " + FormatPlainNumber(width) + " mm";
    if (failure && (failure->stage != RunStage::RowPass || !failure->width || width > *failure->width))
        return asked + ": the run stopped before it: " + failure->message;
    if (record.rows.empty()) return asked + ": the run lists no rows";
    return asked + ": the run lists " + PlainText(record.rows.front().width) + " to " +
           PlainText(record.rows.back().width) + " mm, every 100 mm";
}

// The sheet of one listed row, also of a run that failed after it. A width
// without a row fails with the reason.
void WriteSheet(double width, const RunInputs& inputs, const OpenReportOutput& open) {
    NoList list;
    NoReport report;
    RunRecord record;
    try {
        CalculationRun(inputs, list, report, record);
    } catch (const CalculationFailure&) {
        // Kept in the record.
    }
    if (!record.RowOfWidth(width)) throw std::runtime_error(NoSheetReason(record, width));
    const std::unique_ptr<ReportOutput> output = open();
    output->Write(SheetText(*BuildCalculationSheet(record, width)));
    output->Close();
}

void Run(const Options& options, const RunInputs& inputs) {
    const OpenReportOutput open = [&]() -> std::unique_ptr<ReportOutput> {
        if (options.outputPath) return FileOutput::Create(*options.outputPath);
        return std::make_unique<FileOutput>(STDOUT_FILENO, "standard output");
    };
    if (options.sheetWidth) {
        WriteSheet(*options.sheetWidth, inputs, open);
        return;
    }
    NoList list;
    if (options.list) {
        ListReport report(open);
        CalculationRun(inputs, list, report);
    } else {
        ReportFile report(options.utf8 ? ReportEncoding::Utf8 : ReportEncoding::Cp936, open);
        CalculationRun(inputs, list, report);
    }
}

// One line per option that holds no number; the run has read it as 0.
void WarnOfBoxesWithoutNumber(const RunInputs& inputs) {
    for (const BoxNotice& notice : BoxNotices(inputs)) {
        const std::string option(InputBoxInfoOf(notice.box).option);
        if (notice.notice == NumberNotice::FullWidthNumber) {
            std::fprintf(stderr,
                         "warning: %s holds full-width digits and was read as 0; use half-width "
                         "digits (0-9)\n",
                         option.c_str());
        } else {
            std::fprintf(stderr, "warning: %s holds no number and was read as 0\n", option.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine(argc, argv);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n\n%s", kProgram, error.message.c_str(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgram, TAVREL_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const CommandLineInputs inputs(options.texts);
    std::optional<std::string> failure;
    try {
        Run(options, inputs);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    WarnOfBoxesWithoutNumber(inputs);
    if (failure) {
        std::fprintf(stderr, "%s: %s\n", kProgram, failure->c_str());
        return 1;
    }
    return 0;
}
