// tavrel-report: one calculation run from the command line, written exactly
// as the window's save option writes its report, or as the results list.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calculation_run.h"
#include "input_boxes.h"
#include "report_file.h"
#include "report_output.h"
#include "result_list_text.h"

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
        "  -o FILE          write to FILE (created or emptied) instead\n"
        "  --utf8           write the report in UTF-8 instead of code page 936\n"
        "  --list           write the results list instead: a header line, then one\n"
        "                   line per footing width, tab-separated, UTF-8\n"
        "  --help           show this help\n"
        "  --version        show the version\n"
        "\n"
        "Exit status: 0 done; 1 the run failed (what was written stays written);\n"
        "2 bad usage.\n";
    return usage;
}

struct Options {
    std::map<InputBox, std::string> texts;
    std::optional<std::string> outputPath;
    bool utf8 = false;
    bool list = false;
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
    return options;
}

class CommandLineInputs : public RunInputs {
public:
    CommandLineInputs(const std::map<InputBox, std::string>& texts, bool saveBoxTicked)
        : m_texts(texts), m_saveBox(saveBoxTicked ? 1 : 0) {}
    std::string InputText(InputBox box) const override { return m_texts.at(box); }
    int SaveBoxState() const override { return m_saveBox; }

private:
    const std::map<InputBox, std::string>& m_texts;
    int m_saveBox;
};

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

// The results list as lines of text, LF-ended.
class ListLines : public ResultList {
public:
    explicit ListLines(ReportOutput& output) : m_output(output) {}
    void ClearResultList() override {}
    void AddResultRow(const ResultRow& row) override {
        m_output.Write(TabSeparated(ResultListColumns(row)) + "\n");
    }

private:
    ReportOutput& m_output;
};

std::unique_ptr<ReportOutput> StandardOutput() {
    return std::make_unique<FileOutput>(stdout, "standard output");
}

void WriteReport(const Options& options) {
    const CommandLineInputs inputs(options.texts, true);
    NoList list;
    const ReportEncoding encoding = options.utf8 ? ReportEncoding::Utf8 : ReportEncoding::Cp936;
    if (options.outputPath) {
        // The same path as the window's dialog, minus the dialog.
        ReportFile report([&](const SaveDialogSettings&) { return options.outputPath; }, encoding);
        CalculationRun(inputs, list, report);
    } else {
        ReportFile report(encoding, StandardOutput);
        CalculationRun(inputs, list, report);
    }
}

void WriteList(const Options& options) {
    const std::unique_ptr<ReportOutput> output =
        options.outputPath ? FileOutput::Create(*options.outputPath) : StandardOutput();
    const CommandLineInputs inputs(options.texts, false);
    ListLines list(*output);
    NoReport report;
    // On a failure the output keeps the lines written so far: a file closes
    // in its destructor, standard output is flushed as the program ends.
    output->Write(ResultListHeaderLine() + "\n");
    CalculationRun(inputs, list, report);
    output->Close();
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
    try {
        if (options.list) {
            WriteList(options);
        } else {
            WriteReport(options);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kProgram, failure.what());
        return 1;
    }
    return 0;
}
