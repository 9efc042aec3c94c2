// tavrel-pdf: one calculation run from the command line, written as the
// calculation document in PDF, page for page as the window prints it.
// Needs no display.
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDate>
#include <QGuiApplication>
#include <stdexcept>

#include "calculation_document.h"
#include "calculation_run.h"
#include "document_options.h"
#include "failure.h"
#include "failure_text.h"
#include "input_notice.h"
#include "input_options.h"
#include "project_book.h"
#include "project_file.h"
#include "project_options.h"

namespace {

using namespace tavrel;
using namespace tavrel::cli;

constexpr const char* kProgram = "tavrel-pdf";

std::string Usage() {
    return "Usage: tavrel-pdf --pdf FILE [OPTION]...\n"
           "Runs one footing calculation and writes the calculation document (A4, PDF):\n"
           "the inputs, the results table, the calculation sheets with their drawings,\n"
           "and a title block on every page.\n"
           "\n"
           "Inputs, each the text of a window box exactly as typed [initial text]:\n" +
           InputOptionsHelp() +
           "  --NAME=TEXT works as well; TEXT may be empty or begin with '-'.\n"
           "\n"
           "Document:\n" +
           DocumentOptionsHelp() +
           "\n"
           "Detailing checks, in the sheets and an overview of all rows:\n" +
           CheckOptionsHelp() +
           "\n"
           "A project's book instead (title page, reinforcement schedule, then per mark\n"
           "its inputs, its row, its sheet with the checks and its drawing):\n" +
           ProjectOptionsHelp() +
           "                   (the book then holds that mark alone)\n"
           "  --designer, --checker and --date still fill the title block.\n"
           "  --help           show this help\n"
           "\n"
           "tavrel-report --pdf FILE ... runs this program with the same options.\n"
           "Exit status: 0 done; 1 the run failed (the document is written and says\n"
           "why) or the file could not be written; 2 bad usage.\n";
}

struct Options {
    std::map<InputBox, std::string> texts = InitialTexts();
    std::map<std::string_view, std::string> document;  // by option name
    std::optional<std::vector<double>> sheets;         // none: every row
    CheckSettings checks;
    bool help = false;
    std::optional<std::string> projectFile;
    std::string_view inputOption;  // one input option given, for the project's message
};

// --sheets: "all" (nothing: every row), "none", or widths such as
// "1300,2000".
std::optional<std::vector<double>> ParseSheets(const std::string& text) {
    if (text == "all") return std::nullopt;
    std::vector<double> widths;
    if (text == "none") return widths;
    std::string_view list = text;
    for (;;) {
        const std::size_t comma = list.find(',');
        widths.push_back(WidthOption("--sheets", std::string(list.substr(0, comma))));
        if (comma == std::string_view::npos) return widths;
        list.remove_prefix(comma + 1);
    }
}

Options ParseCommandLine(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        const InputBoxInfo* input = arg.starts_with("--") ? InputOptionNamed(name) : nullptr;
        const DocumentOption* document = DocumentOptionNamed(name);
        if (input) {
            options.texts[input->box] = OptionValue(arg, argc, argv, i);
            options.inputOption = input->option;
        } else if (document) {
            std::string value = OptionValue(arg, argc, argv, i);
            if (name == kProjectOption && NamesProjectFile(value))
                options.projectFile = std::move(value);
            else
                options.document[document->option] = std::move(value);
        } else if (!ReadCheckOption(arg, argc, argv, i, options.checks)) {
            throw UnknownArgument(arg);
        }
    }
    if (!options.document.contains(kPdfOption)) throw UsageError{"--pdf FILE is needed"};
    if (options.projectFile && !options.inputOption.empty())
        throw UsageError{"--project FILE gives the inputs; leave out '" +
                         std::string(options.inputOption) + "'"};
    if (options.projectFile && options.document.contains("--sheets"))
        throw UsageError{"--project FILE gives each mark's one sheet; leave out '--sheets'"};
    if (const auto sheets = options.document.find("--sheets"); sheets != options.document.end())
        options.sheets = ParseSheets(sheets->second);
    return options;
}

// The widths of a run's rows whose sheets the document carries. A listed
// width the run has no row for is the run's failure, told before anything
// is written.
std::vector<double> SheetWidths(const Options& options, const RunRecord& record) {
    if (options.sheets) {
        for (double width : *options.sheets)
            if (!record.RowOfWidth(width)) throw std::runtime_error(NoSheetReason(record, width));
        return *options.sheets;
    }
    std::vector<double> widths;
    for (const ResultRow& row : record.rows) widths.push_back(row.width.NumberValue());
    return widths;
}

QString DocumentText(const Options& options, std::string_view option) {
    const auto given = options.document.find(option);
    return given == options.document.end() ? QString() : QString::fromStdString(given->second);
}

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

// The project's book, or the chosen mark's alone.
int WriteProjectBook(const Options& options) {
    const std::string& path = options.document.at(kPdfOption);
    QString error;
    try {
        project::Project project = project::LoadProject(*options.projectFile);
        if (const auto mark = options.document.find(kMarkOption); mark != options.document.end())
            project.marks = {MarkNamed(project, mark->second, *options.projectFile)};
        for (auto [option, field] : {std::pair{"--designer", &project::ProjectTitle::designer},
                                     {"--checker", &project::ProjectTitle::checker}})
            if (options.document.contains(option))
                project.title.*field = options.document.at(option);
        const QString date =
            options.document.contains("--date") ? DocumentText(options, "--date") : Today();
        if (document::WriteBookPdf(document::BookOf(project, date), QString::fromStdString(path),
                                   error) > 0)
            return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kProgram, failure.what());
        return 1;
    }
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path.c_str(),
                 error.toStdString().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status =
            ParseOrExplain(kProgram, Usage, ParseCommandLine, argc, argv, options))
        return *status;

    // Fonts need a GUI application, a display does not: without one, paint
    // offscreen. Qt gets the program's name alone, none of our options, and
    // keeps its notes on the environment (no XDG_RUNTIME_DIR under cron or
    // in a container) out of the one line this tool writes on failure.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s: %s\n", kProgram, message.toLocal8Bit().constData());
    });
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    if (options.projectFile) return WriteProjectBook(options);

    const CommandLineInputs inputs(options.texts, false);
    RunRecord record;
    std::optional<std::string> failure;
    std::string failureLine;
    try {
        NoList list;
        NoReport report;
        CalculationRun(inputs, list, report, record);
    } catch (const CalculationFailure& error) {
        failure = FailureText(error.Facts());
        failureLine = error.what();
    } catch (const std::exception& error) {
        failure = UnexpectedFailureText(error);
        failureLine = error.what();
    }
    WarnOfBoxesWithoutNumber(inputs);
    std::vector<double> sheetWidths;
    try {
        sheetWidths = SheetWidths(options, record);
    } catch (const std::runtime_error& noRow) {
        std::fprintf(stderr, "%s: %s\n", kProgram, noRow.what());
        return 1;
    }
    if (failure) std::fprintf(stderr, "%s: %s\n", kProgram, failureLine.c_str());
    const int status = failure ? 1 : 0;
    // The document tells what the window's warning would.
    const document::RunPrintout run = document::PrintoutOf(
        record, QString::fromStdString(WarningAfterRun(failure, BoxNotices(inputs))), sheetWidths,
        options.checks);

    document::TitleBlock title{DocumentText(options, "--project"), DocumentText(options, "--mark"),
                               DocumentText(options, "--designer"),
                               DocumentText(options, "--checker"), DocumentText(options, "--date")};
    if (!options.document.contains("--date")) title.date = Today();

    const std::string& path = options.document.at(kPdfOption);
    QString error;
    if (document::WritePdf(run, title, QString::fromStdString(path), error) == 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path.c_str(),
                     error.toStdString().c_str());
        return 1;
    }
    return status;
}
