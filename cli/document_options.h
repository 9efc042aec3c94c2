// The calculation document's options. tavrel-pdf reads them; tavrel-report
// knows them too, so that `tavrel-report --pdf FILE ...` hands the whole
// command line over to tavrel-pdf and its own start-up never loads Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "title_block.h"

namespace tavrel::cli {

inline constexpr std::string_view kPdfOption = "--pdf";

// Each takes a value, as "--project TEXT" or "--project=TEXT".
struct DocumentOption {
    std::string_view option;
    std::string_view argument;
    std::string_view help;
};

// --pdf and --sheets, then one option per field of the title block.
inline constexpr std::array<DocumentOption, 2 + kTitleFields.size()> kDocumentOptions = [] {
    std::array<DocumentOption, 2 + kTitleFields.size()> options = {{
        {kPdfOption, "FILE", "write the document to FILE (created or replaced)"},
        {"--sheets", "LIST", "calculation sheets: all, none or widths as 1300,2000 [all]"},
    }};
    for (std::size_t i = 0; i < kTitleFields.size(); ++i)
        options[2 + i] = {kTitleFields[i].option, "TEXT", kTitleFields[i].help};
    return options;
}();

// The document option called `name`, or nullptr.
const DocumentOption* DocumentOptionNamed(std::string_view name);

// One help line per document option.
std::string DocumentOptionsHelp();

// Replaces this process by tavrel-pdf from this program's own folder (the
// build tree or the installed bin folder), with the same arguments.
// Returns only when that fails, with the exit status to end with; a folder
// that cannot be found (no /proc) is a failure, never a guess.
int HandOverToPdfTool(char** argv);

}  // namespace tavrel::cli
