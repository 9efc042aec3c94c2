// A design registered beside the program's own becomes an option of both
// batch tools, with its settings' options and its help, through the
// registry alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_design.h"
#include "pdf_command_line.h"
#include "report_command_line.h"

namespace tavrel::testing {
namespace {

using cli::UsageError;

// argv of the tool with `args`, kept alive for the parser.
struct Arguments {
    explicit Arguments(std::vector<std::string> args) : texts(std::move(args)) {
        texts.insert(texts.begin(), "tool");
        for (std::string& text : texts) pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(texts.size()); }
    char** Values() { return pointers.data(); }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

std::string ReportUsageError(std::vector<std::string> args, const DesignRegistry& designs) {
    Arguments arguments(std::move(args));
    try {
        cli::ParseReportCommandLine(arguments.Count(), arguments.Values(), designs);
    } catch (const UsageError& error) {
        return error.message;
    }
    return {};
}

TEST(DesignOptionsTest, ARegisteredDesignIsAnOptionOfBothTools) {
    const DesignRegistry designs = WithFakeDesign();
    Arguments report({"--fake-design", "--fake-ratio=3", "--sheet", "1300"});
    const cli::ReportOptions options =
        cli::ParseReportCommandLine(report.Count(), report.Values(), designs);
    const std::vector<ChosenDesign> chosen = options.designs.Chosen();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].design, &FakeDesign());
    EXPECT_EQ(std::any_cast<double>(chosen[0].settings), 3);

    Arguments pdf({"--pdf", "x.pdf", "--current-design", "--fake-design"});
    const cli::PdfOptions pdfOptions = cli::ParsePdfCommandLine(pdf.Count(), pdf.Values(), designs);
    ASSERT_EQ(pdfOptions.designs.Chosen().size(), 2u);
    EXPECT_EQ(pdfOptions.designs.Chosen()[1].design, &FakeDesign());
    EXPECT_EQ(std::any_cast<double>(pdfOptions.designs.Chosen()[1].settings), 2);

    // Its help stands in each tool's help, under its own heading.
    const std::string reportHelp = cli::ReportHelp(designs);
    EXPECT_NE(reportHelp.find("  --fake-design    write the stepped footing's overview instead\n"
                              "                   or with --sheet its section\n"),
              std::string::npos)
        << reportHelp;
    EXPECT_NE(reportHelp.find("\nThe stepped footing, with --fake-design:\n"
                              "  --fake-ratio RATIO\n"
                              "                   the steps' ratio [2]\n"),
              std::string::npos)
        << reportHelp;
    const std::string pdfHelp = cli::PdfHelp(designs);
    EXPECT_NE(pdfHelp.find("\nThe stepped footing, as a chapter:\n"
                           "  --fake-design    add it\n"
                           "  --fake-ratio RATIO\n"
                           "                   the steps' ratio [2]\n"),
              std::string::npos)
        << pdfHelp;
    // The program's own registry knows nothing of it.
    EXPECT_EQ(cli::ReportHelp().find("--fake-design"), std::string::npos);
    EXPECT_EQ(ReportUsageError({"--fake-design"}, RegisteredDesigns()),
              "unknown option '--fake-design'");
}

TEST(DesignOptionsTest, BadUsageOfADesignsOptions) {
    const DesignRegistry designs = WithFakeDesign();
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {"a setting without its design",
         {"--fake-ratio", "3"},
         "option '--fake-ratio' goes with '--fake-design'"},
        {"a setting the design refuses",
         {"--fake-design", "--fake-ratio", "5"},
         "option '--fake-ratio' takes 2 or 3, not 5"},
        {"two overviews at once",
         {"--current-design", "--fake-design"},
         "choose one of '--current-design' and '--fake-design', or add '--sheet'"},
        {"an overview beside the list",
         {"--fake-design", "--list"},
         "'--fake-design' writes its overview, or with '--sheet' its section; leave out "
         "'--list', '--checks' and '--schedule'"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ReportUsageError(test.args, designs), test.error) << test.name;
    // Both sections on one sheet.
    EXPECT_EQ(ReportUsageError({"--current-design", "--fake-design", "--sheet", "1300"}, designs),
              "");
}

}  // namespace
}  // namespace tavrel::testing
