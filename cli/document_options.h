// The calculation document's options. tavrel-pdf reads them; tavrel-report
// knows them too, so that `tavrel-report --pdf FILE ...` hands the whole
// command line over to tavrel-pdf and its own start-up never loads Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavrel::cli {

inline constexpr std::string_view kPdfOption = "--pdf";

// Each takes a value, as "--project TEXT" or "--project=TEXT".
struct DocumentOption {
    std::string_view option;
    std::string_view argument;
    std::string_view help;
};

inline constexpr std::array<DocumentOption, 9> kDocumentOptions = {{
    {kPdfOption, "FILE", "write the document to FILE (created or replaced)"},
    {"--sheets", "LIST", "calculation sheets: all, none or widths as 1300,2000 [all]"},
    {"--project", "TEXT", "title block: project"},
    {"--mark", "TEXT", "title block: footing mark"},
    {"--designer", "TEXT", "title block: designed by"},
    {"--checker", "TEXT", "title block: checked by"},
    {"--approver", "TEXT", "title block: approved by (审核)"},
    {"--office", "TEXT", "title block: design office (设计单位)"},
    {"--date", "TEXT", "title block: date [today, as 2026-12-31]"},
}};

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
