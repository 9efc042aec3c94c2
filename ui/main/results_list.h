// The results list ListView1: its columns, how a run fills it, and the text
// that Copy puts on the clipboard.
#pragma once

#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "calculation_run.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tavrel::ui {

// A report-style list: ten left-aligned headers, whole rows selected
// (several at once), nothing edited, nothing sorted.
void SetUpResultList(QTreeWidget& list);

// Makes each column as wide as its drawn width in the list's font, its
// header and its widest cell, whichever is widest, and the list at least
// wide enough to show them all side by side.
void FitColumns(QTreeWidget& list);

// The ten texts of a row in the list's column order: width, steel area I,
// steel area II, h0, layouts I1..I3, layouts II1..II3.
QStringList ListTexts(const ResultRow& row);

// The list as a run's second sink. Rows are held back and added in one
// batch when the run is over (Flush, or at the latest the destructor), so
// that a run of 80 rows costs one insertion; a failed run still shows the
// rows it made. Flush fits the columns to the rows.
class ResultListRows : public ResultList {
public:
    explicit ResultListRows(QTreeWidget& list);
    ~ResultListRows() override;
    ResultListRows(const ResultListRows&) = delete;
    ResultListRows& operator=(const ResultListRows&) = delete;

    void ClearResultList() override;
    void AddResultRow(const ResultRow& row) override;
    void Flush();

private:
    QTreeWidget& m_list;
    QList<QTreeWidgetItem*> m_pending;
};

// The selected rows in list order, or every row when none is selected,
// under the list's headers: tab-separated lines, each ended by a line feed,
// as spreadsheets take them. The texts are those of `rows`, the run the
// list shows.
QString CopyTextOfList(const QTreeWidget& list, const std::vector<ResultRow>& rows);

}  // namespace tavrel::ui
