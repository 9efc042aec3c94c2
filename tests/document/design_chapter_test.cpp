// A design registered beside the program's own gets its chapter in the
// document, numbered after the ones before it, and its section on every
// sheet, with no other edit: the printout loops over the designs asked for.
#include <gtest/gtest.h>

#include <QString>

#include "calculation_document.h"
#include "current_codes_design.h"
#include "fake_design.h"
#include "recorded_run.h"
#include "recording_sinks.h"
#include "run_process.h"
#include "temp_folder.h"

namespace tavrel::testing {
namespace {

class DesignChapterTest : public TempFolderTest {};

TEST_F(DesignChapterTest, AThirdDesignIsAChapterAndASectionOfEachSheet) {
    const RunRecord record = RecordedRun(MapInputs());
    const document::RunPrintout printout =
        document::PrintoutOf(record, {}, {1300}, CheckSettings(),
                             {ChosenCurrentCodes({}), {&FakeDesign(), DesignSettings(3.0)}});
    ASSERT_EQ(printout.chapters.size(), 3u);
    EXPECT_EQ(printout.chapters[0].title, "构造检查一览");
    EXPECT_EQ(printout.chapters[1].title, "按现行规范设计一览");
    EXPECT_EQ(printout.chapters[2].title, "台阶基础一览");
    EXPECT_EQ(printout.chapters[2].legend, "台阶宽高比 1:3。L：条基宽度；b/r：台阶宽度。");
    EXPECT_EQ(printout.chapters[2].table.rows.size(), record.rows.size());
    ASSERT_EQ(printout.sheets.size(), 1u);
    EXPECT_EQ(printout.sheets[0].sections.back().heading, "台阶");

    const std::string pdf = (Folder() / "fake.pdf").string();
    QString error;
    ASSERT_GT(document::WritePdf(printout, TitleBlock(), QString::fromStdString(pdf), error), 0)
        << error.toStdString();
    const Outcome text = RunProcess("pdftotext", {"-raw", pdf, "-"}, Folder());
    ASSERT_EQ(text.status, 0) << text.err;
    const std::size_t current = text.out.find("四、按现行规范设计一览");
    const std::size_t fake = text.out.find("五、台阶基础一览");
    ASSERT_NE(current, std::string::npos);
    ASSERT_NE(fake, std::string::npos);
    EXPECT_LT(current, fake);
    // Its header with units, and the line of 1300 mm with its decimal.
    EXPECT_NE(text.out.find("L (mm) b/r (mm)", fake), std::string::npos);
    EXPECT_NE(text.out.find("1300 433.3", fake), std::string::npos);
    EXPECT_NE(text.out.find("宽高比 1:3", fake), std::string::npos) << "the sheet's section";
}

}  // namespace
}  // namespace tavrel::testing
