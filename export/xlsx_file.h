// Spreadsheet workbooks of the program's tables, through libxlsxwriter.
#pragma once

#include <filesystem>
#include <vector>

#include "export_table.h"
#include "whole_file.h"

namespace tavrel::exports {

// One worksheet per table, in order: the title block on top, the header row
// below it frozen with everything above, numbers as numbers, texts as
// texts, the notes under the table, columns as wide as their texts. The
// file is replaced whole or stays as it was (WriteWholeFile, a device or
// FIFO as `streams` says); throws FileWriteError.
void WriteXlsx(const std::filesystem::path& path, const std::vector<ExportTable>& tables,
               StreamTargets streams = StreamTargets::Refuse);

// How many columns `text` takes in a spreadsheet's default font: two for a
// character of the CJK ranges and full-width forms, one for any other.
double DisplayWidth(const std::string& text);

}  // namespace tavrel::exports
