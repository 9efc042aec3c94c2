#include "xlsx_file.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "number_rules.h"
#include "scratch_file.h"
#include "shown_text.h"
#include "utf8_text.h"
#include "whole_file.h"

namespace tavrel::exports {
namespace {

// "0.00" for two decimals; the general format for a column of all digits.
std::string NumberFormat(int decimals) {
    if (decimals < 0) return "General";
    if (decimals == 0) return "0";
    return "0." + std::string(std::size_t(decimals), '0');
}

class Workbook {
public:
    explicit Workbook(const std::string& file) : m_book(workbook_new(file.c_str())) {
        if (!m_book) return;
        m_title = workbook_add_format(m_book);
        format_set_bold(m_title);
        format_set_font_size(m_title, 14);
        m_header = workbook_add_format(m_book);
        format_set_bold(m_header);
        format_set_bottom(m_header, LXW_BORDER_THIN);
        format_set_text_wrap(m_header);
        format_set_align(m_header, LXW_ALIGN_CENTER);
        format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
    }
    ~Workbook() {
        // A workbook that was never closed still holds its memory.
        if (m_book) workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool Opened() const { return m_book != nullptr; }

    std::string Add(const ExportTable& table) {
        // Every text as ShownText: a name's NUL would cut the cell short
        // and a control character makes XML that no spreadsheet opens.
        const std::string sheetName = ShownText(table.sheetName);
        lxw_worksheet* sheet = workbook_add_worksheet(m_book, sheetName.c_str());
        if (!sheet) return "cannot add the worksheet " + sheetName;
        lxw_row_t row = 0;
        for (const std::string& line : table.title) {
            Check(worksheet_write_string(sheet, row, 0, ShownText(line).c_str(),
                                         row == 0 ? m_title : nullptr));
            ++row;
        }
        if (!table.title.empty()) ++row;  // a blank line under the title block
        const lxw_row_t headerRow = row;
        std::vector<double> widths(table.columns.size(), 6);
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const std::string header = ShownText(HeadingWithUnit(table.columns[c]));
            Check(worksheet_write_string(sheet, row, lxw_col_t(c), header.c_str(), m_header));
            widths[c] = std::max(widths[c], DisplayWidth(header));
        }
        ++row;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<TableCell>& cells = table.rows[r];
            for (std::size_t c = 0; c < cells.size() && c < table.columns.size(); ++c) {
                const TableColumn& column = table.columns[c];
                const double* number = std::get_if<double>(&cells[c]);
                if (number && std::isfinite(*number)) {
                    Check(worksheet_write_number(sheet, row, lxw_col_t(c), *number,
                                                 FormatOf(column)));
                    widths[c] = std::max(widths[c], DisplayWidth(CellText(table, r, c)));
                } else if (number) {
                    // A spreadsheet has no such number: the file would not open.
                    const std::string text = FormatPlainNumber(*number);
                    Check(worksheet_write_string(sheet, row, lxw_col_t(c), text.c_str(), nullptr));
                    widths[c] = std::max(widths[c], DisplayWidth(text));
                } else if (const std::string* text = std::get_if<std::string>(&cells[c])) {
                    const std::string shown = ShownText(*text);
                    Check(worksheet_write_string(sheet, row, lxw_col_t(c), shown.c_str(), nullptr));
                    widths[c] = std::max(widths[c], DisplayWidth(shown));
                }
            }
            ++row;
        }
        // The notes are long lines: they run over the empty cells to their
        // right and leave the columns' widths alone.
        if (!table.notes.empty()) ++row;
        for (const std::string& note : table.notes)
            Check(worksheet_write_string(sheet, row++, 0, ShownText(note).c_str(), nullptr));
        for (std::size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c] + 2, nullptr);
        worksheet_freeze_panes(sheet, headerRow + 1, 0);
        return m_failure;
    }

    // Writes the file; empty when it went, or why not.
    std::string Close() {
        errno = 0;
        const lxw_error closed = workbook_close(m_book);
        const int systemError = errno;
        m_book = nullptr;
        if (closed == LXW_NO_ERROR) return m_failure;
        // The library's sentence without its full stop, and for a failed
        // file operation the system's reason, which it prints only.
        std::string failure = lxw_strerror(closed);
        if (failure.ends_with('.')) failure.pop_back();
        const bool fileOperation = closed == LXW_ERROR_CREATING_XLSX_FILE ||
                                   closed == LXW_ERROR_CREATING_TMPFILE ||
                                   closed == LXW_ERROR_ZIP_FILE_OPERATION;
        if (fileOperation && systemError != 0)
            failure += " (" + std::string(std::strerror(systemError)) + ")";
        return failure;
    }

private:
    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && m_failure.empty()) m_failure = lxw_strerror(error);
    }

    // The column's places as a number format; a column that drops its
    // trailing zeros has none a spreadsheet knows ("0.##" leaves "250."),
    // and gets the general format.
    lxw_format* FormatOf(const TableColumn& column) {
        if (column.decimals < 0 || column.dropZeros) return nullptr;
        lxw_format*& format = m_numbers[column.decimals];
        if (!format) {
            format = workbook_add_format(m_book);
            format_set_num_format(format, NumberFormat(column.decimals).c_str());
        }
        return format;
    }

    lxw_workbook* m_book = nullptr;
    lxw_format* m_title = nullptr;
    lxw_format* m_header = nullptr;
    std::map<int, lxw_format*> m_numbers;
    std::string m_failure;
};

}  // namespace

double DisplayWidth(const std::string& text) { return WeightedWidth(text, 2, 1); }

void WriteXlsx(const std::filesystem::path& path, const std::vector<ExportTable>& tables,
               StreamTargets streams) {
    const std::string bytes = BytesWrittenBy(path, [&](const std::string& file) -> std::string {
        Workbook book(file);
        if (!book.Opened()) return "the workbook could not be made";
        for (const ExportTable& table : tables)
            if (std::string failure = book.Add(table); !failure.empty()) return failure;
        return book.Close();
    });
    WriteWholeFile(path, bytes, {"workbook", streams});
}

}  // namespace tavrel::exports
