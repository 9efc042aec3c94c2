#include "schedule_dxf.h"

#include <algorithm>
#include <vector>

namespace tavrel::exports {

DxfDrawing ScheduleDrawing(const project::Schedule& schedule, const std::string& title) {
    std::vector<std::vector<std::string>> rows = {project::ScheduleHeader()};
    for (const project::ScheduleRow& row : schedule.rows)
        rows.push_back(project::ScheduleColumns(row));
    rows.push_back(project::ScheduleTotalColumns(schedule));

    // Each column as wide as its widest text, with 2 mm each side.
    const std::size_t columns = rows.front().size();
    std::vector<double> edges = {0};
    for (std::size_t c = 0; c < columns; ++c) {
        double widest = 0;
        for (const auto& row : rows)
            if (c < row.size()) widest = std::max(widest, TextWidth(row[c]) * kScheduleText);
        edges.push_back(edges.back() + widest + 4);
    }
    const double width = edges.back();
    const double depth = double(rows.size()) * kScheduleRow;

    DxfDrawing d;
    d.texts.push_back(
        {DxfLayer::Texts, width / 2, kScheduleRow / 2, 5, title, DxfText::Align::Centre});
    for (std::size_t r = 0; r <= rows.size(); ++r) {
        const double y = -double(r) * kScheduleRow;
        d.lines.push_back({DxfLayer::Outline, 0, y, width, y});
    }
    for (const double x : edges) d.lines.push_back({DxfLayer::Outline, x, 0, x, -depth});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size() && c < columns; ++c)
            if (!rows[r][c].empty())
                d.texts.push_back({DxfLayer::Texts, (edges[c] + edges[c + 1]) / 2,
                                   -(double(r) + 0.5) * kScheduleRow, kScheduleText, rows[r][c],
                                   DxfText::Align::Centre, true});
    return d;
}

void WriteScheduleDxf(const std::filesystem::path& path, const project::Schedule& schedule,
                      const std::string& title, StreamTargets streams) {
    WriteDxf(path, ScheduleDrawing(schedule, title), streams);
}

}  // namespace tavrel::exports
