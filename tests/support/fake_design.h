// A third design that no part of the program knows by name: registered
// beside the program's own in a test's registry, it shows whether the sheet
// window, the document and the batch tools take a design from the registry
// alone. Its one setting is a step ratio, set by --fake-ratio.
#pragma once

#include <string>

#include "design.h"
#include "number_rules.h"
#include "registry.h"

namespace tavrel::testing {

inline const Design& FakeDesign() {
    static const Design design = [] {
        Design fake;
        fake.id = "fake";
        fake.tabCaption = "台阶基础";
        fake.chapterTitle = "台阶基础一览";
        fake.englishName = "a stepped footing";
        fake.option = "--fake-design";
        fake.reportHelp =
            "write the stepped footing's overview instead\nor with --sheet its section";
        fake.reportSettingsHeading = "The stepped footing, with --fake-design:\n";
        fake.pdfHeading = "The stepped footing, as a chapter:\n";
        fake.pdfHelp = "add it";
        fake.settingOptions = {{"--fake-ratio", "RATIO", "the steps' ratio [2]",
                                [](DesignSettings& settings, const std::string& text) {
                                    if (text != "2" && text != "3")
                                        throw DesignUsageError{
                                            "option '--fake-ratio' takes 2 or 3, not " + text};
                                    settings = std::stod(text);
                                }}};
        fake.defaults = [] { return DesignSettings(2.0); };
        fake.finish = [](DesignSettings&, const CheckSettings&) {};
        fake.summary = [](const DesignSettings& settings) {
            return "台阶宽高比 1:" + FormatPlainNumber(std::any_cast<double>(settings));
        };
        fake.key = "L：条基宽度；b/r：台阶宽度。";
        fake.columns = {{"L", "mm", 0}, {"b/r", "mm", 1}};
        fake.line = [](const RunRecord& record, std::size_t index, const DesignSettings& settings) {
            const double width = record.rows[index].width.NumberValue();
            return std::vector<TableCell>{width, width / std::any_cast<double>(settings)};
        };
        fake.addSection = [](CalculationSheet& sheet, const RunRecord&,
                             const DesignSettings& settings) {
            sheet.sections.push_back(
                {"台阶", {"宽高比 1:" + FormatPlainNumber(std::any_cast<double>(settings))}});
        };
        return fake;
    }();
    return design;
}

// The program's designs and the fake one after them.
inline DesignRegistry WithFakeDesign() {
    std::vector<const Design*> designs = RegisteredDesigns().All();
    designs.push_back(&FakeDesign());
    return DesignRegistry(std::move(designs));
}

}  // namespace tavrel::testing
