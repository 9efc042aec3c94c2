// tavrel-pdf: one calculation run from the command line, written as the
// calculation document in PDF, page for page as the window prints it.
// Needs no display.
#include <algorithm>
#include <csignal>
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
#include "loads_options.h"
#include "pdf_command_line.h"
#include "project_book.h"
#include "project_file.h"
#include "project_options.h"
#include "shown_text.h"

namespace {

using namespace tavrel;
using namespace tavrel::cli;

constexpr const char* kProgram = "tavrel-pdf";

// The widths of a run's rows whose sheets the document carries. A listed
// width the run has no row for is the run's failure, told before anything
// is written.
std::vector<double> SheetWidths(const PdfOptions& options, const RunRecord& record) {
    if (options.sheets) {
        for (double width : *options.sheets)
            if (!record.RowOfWidth(width)) throw std::runtime_error(NoSheetReason(record, width));
        return *options.sheets;
    }
    std::vector<double> widths;
    for (const ResultRow& row : record.rows) widths.push_back(row.width.NumberValue());
    return widths;
}

QString DocumentText(const PdfOptions& options, std::string_view option) {
    const auto given = options.document.find(option);
    return given == options.document.end() ? QString() : QString::fromStdString(given->second);
}

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

// The project's book, or the chosen mark's alone.
int WriteProjectBook(const PdfOptions& options) {
    const std::string& path = options.document.at(kPdfOption);
    QString error;
    try {
        project::Project project = project::LoadProject(*options.projectFile);
        if (const auto mark = options.document.find(kMarkOption); mark != options.document.end())
            project.marks = {MarkNamed(project, mark->second, *options.projectFile)};
        // A title field given on the command line stands for the project's
        // own, for every mark (--project and --mark name the file and the mark).
        for (const TitleFieldInfo& info : kTitleFields)
            if (const auto given = options.document.find(info.option);
                info.ofProject && given != options.document.end())
                project.title.*info.text = given->second;
        const QString date =
            options.document.contains("--date") ? DocumentText(options, "--date") : Today();
        if (document::WriteBookPdf(document::BookOf(project, date), QString::fromStdString(path),
                                   error, StreamTargets::WriteInPlace) > 0)
            return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kProgram, EscapedForMessage(failure.what()).c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, EscapedForMessage(path).c_str(),
                 EscapedForMessage(error.toStdString()).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit the PDF's write fails with EFBIG and is told
    // as a file error; the partial document is never put in place.
    std::signal(SIGXFSZ, SIG_IGN);
    PdfOptions options;
    if (const std::optional<int> status =
            ParseOrExplain(kProgram, PdfHelp, ParsePdfCommandLine, argc, argv, options))
        return *status;
    if (const std::optional<int> status =
            AnswerAboutProgram(kProgram, TAVREL_VERSION, options.version, options.loads.soilHelp))
        return *status;
    const LoadsDesign* loads = options.loadsDesign ? &*options.loadsDesign : nullptr;
    if (loads && !loads->width) {
        std::fprintf(stderr, "%s: %s\n", kProgram, NoWidthReason(*loads).c_str());
        return 1;
    }
    // The width the loads gave has its sheet, whatever --sheets lists.
    if (loads && options.sheets &&
        std::find(options.sheets->begin(), options.sheets->end(), *loads->width) ==
            options.sheets->end())
        options.sheets->insert(options.sheets->begin(), *loads->width);

    // Fonts need a GUI application, a display does not: without one, paint
    // offscreen. Qt gets the program's name alone, none of our options, and
    // keeps its notes on the environment (no XDG_RUNTIME_DIR under cron or
    // in a container) out of the one line this tool writes on failure.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s: %s\n", kProgram,
                         EscapedForMessage(message.toStdString()).c_str());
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
        std::fprintf(stderr, "%s: %s\n", kProgram, EscapedForMessage(noRow.what()).c_str());
        return 1;
    }
    if (failure) std::fprintf(stderr, "%s: %s\n", kProgram, EscapedForMessage(failureLine).c_str());
    const int status = failure ? 1 : 0;
    // The document tells what the window's warning would.
    const document::RunPrintout run = document::PrintoutOf(
        record, QString::fromStdString(WarningAfterRun(failure, BoxNotices(inputs))), sheetWidths,
        options.checks, options.designs.Chosen(), loads);

    TitleBlock title;
    for (const TitleFieldInfo& info : kTitleFields)
        if (const auto given = options.document.find(info.option); given != options.document.end())
            title.*info.text = given->second;
    if (!options.document.contains("--date")) title.date = Today().toStdString();

    const std::string& path = options.document.at(kPdfOption);
    QString error;
    if (document::WritePdf(run, title, QString::fromStdString(path), error,
                           StreamTargets::WriteInPlace) == 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, EscapedForMessage(path).c_str(),
                     EscapedForMessage(error.toStdString()).c_str());
        return 1;
    }
    return status;
}
