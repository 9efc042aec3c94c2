// Fuzz target: the calculation document's page plan and painting, offscreen,
// on pages from 40 mm to a little over A4, with any title texts and any run.
// The input: a byte for the page's width, one for its height, one for the
// sheets (none, the first and last rows, every tenth row) and the rules
// (with or without the checks; neither on a page shorter than 100 mm), then
// '|'-separated texts: the nine boxes (as calculation_run reads them), then
// project, mark, designer, checker and date.
//
// Checks: painting ends (no page plan that never finishes) with at least
// one page, and a title field of any length costs no more than one of the
// title block's length (the fuzzer's timeout catches a slow one).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "calculation_document.h"
#include "calculation_run.h"
#include "current_codes_design.h"
#include "failure.h"
#include "fuzz_inputs.h"
#include "input_options.h"
#include "recorded_run.h"
#include "run_record.h"

// fontconfig keeps what it has read for the life of the process; that is
// its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

using namespace tavrel;
using fuzz::Check;

void StartApplication() {
    static int argc = 1;
    static char name[] = "page_plan_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    StartApplication();
    const double widthMm = 40 + data[0];
    const double heightMm = 40 + data[1];
    // A page shorter than 100 mm holds a line or two: its table alone makes
    // tens of pages, and sheets would make hundreds, slow under the
    // sanitizers while teaching the planner nothing new.
    const bool shortPage = heightMm < 100;
    const int sheets = shortPage ? 0 : data[2] % 3;
    const CheckSettings checks{
        !shortPage && (data[2] / 3) % 2 == 0 ? RuleSet::Gb50007_2011 : RuleSet::None, true};
    const std::vector<std::string> texts =
        fuzz::SplitTexts(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3), 16);

    const fuzz::FuzzInputs inputs(texts.begin(), texts.begin() + 9);
    const RunRecord record = RecordedRun(inputs);
    std::vector<double> widths;
    for (std::size_t i = 0; i < record.rows.size(); ++i)
        if ((sheets == 2 && i % 10 == 0) ||
            (sheets == 1 && (i == 0 || i + 1 == record.rows.size())))
            widths.push_back(record.rows[i].width.NumberValue());
    // Every other input plans the chapter to today's codes too, in grades
    // it picks, and its sections on the sheets.
    std::vector<ChosenDesign> designs;
    if (!shortPage && (data[2] / 6) % 2 == 0)
        designs.push_back(ChosenCurrentCodes(
            CurrentDesignSettings{kConcreteGrades[data[1] % kConcreteGrades.size()].grade,
                                  kSteelGrades[data[0] % kSteelGrades.size()].grade}));
    const document::RunPrintout run =
        document::PrintoutOf(record, QStringLiteral(u"警告"), widths, checks, designs);
    TitleBlock title;
    for (std::size_t i = 0; i < kTitleFields.size(); ++i)
        title.*kTitleFields[i].text = texts[9 + i];

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    document::SetUpPage(writer);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    Check(document::PaintDocument(run, title, writer) > 0);
    return 0;
}
