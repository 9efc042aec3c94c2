#!/usr/bin/python3
"""The XLSX files of tavrel-report as a spreadsheet reads them: openpyxl,
which shares nothing with the writer, checks the sheets' values and types,
the units in the header cells and the frozen header row.

Usage: read_xlsx.py TAVREL_REPORT EXAMPLE_PROJECT"""

import os
import subprocess
import sys
import tempfile

import openpyxl

REPORT, PROJECT = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def workbook(folder, name, *args):
    path = os.path.join(folder, name)
    outcome = subprocess.run([REPORT, "--xlsx", path, *args], capture_output=True, text=True)
    check(outcome.returncode == 0, f"{args}: {outcome.stderr}")
    return openpyxl.load_workbook(path).worksheets


def header_row(sheet):
    """The frozen pane starts under the header: the header is the row above it."""
    row = sheet.freeze_panes and int(sheet.freeze_panes[1:]) - 1
    check(sheet.freeze_panes is not None and sheet.freeze_panes.startswith("A"),
          f"{sheet.title}: frozen at {sheet.freeze_panes}")
    return row


with tempfile.TemporaryDirectory() as folder:
    [sheet] = workbook(folder, "list.xlsx")
    check(sheet.title == "计算结果", f"list: sheet {sheet.title}")
    row = header_row(sheet)
    header = [c.value for c in sheet[row]]
    check(header == ["L (mm)", "I (mm²/m)", "II (mm²/m)", "Ho (mm)", "ASI", "ASI", "ASI",
                     "ASII", "ASII", "ASII"], f"list header {header}")
    # b 600: M = 100 × 0.5 × 360 × 360 / 4 = 1.62 kN·m/m, h0 = 300 − 50 = 250;
    # A_s I = 1.80e6 / 210 / 250 = 34.3 → 34, II = 1.80e6 / 310 / 250 = 23.2 → 23;
    # so small an area takes the design's stand-in " 6-300".
    first = [c.value for c in sheet[row + 1]]
    check(first == [600, 34, 23, 250] + [" 6-300"] * 6, f"list row 600: {first}")
    check(all(isinstance(v, (int, float)) for v in first[:4]), "list: numbers as text")
    check(sheet.column_dimensions["B"].width >= len("I (mm²/m)"), "list: column B too narrow")

    [sheet] = workbook(folder, "checks.xlsx", "--checks")
    row = header_row(sheet)
    header = [c.value for c in sheet[row]]
    check(header[:4] == ["L (mm)", "h (mm)", "原高度 (mm)", "A_s,min (mm²/m)"],
          f"checks header {header}")
    # b 600, h 300: A_s,min = 0.15% × 1000 × 300 = 450; not raised.
    first = [c.value for c in sheet[row + 1]]
    check(first[:4] == [600, 300, None, 450], f"checks row 600: {first}")
    check(isinstance(first[4], int) and isinstance(first[5], str), f"checks types: {first}")

    [sheet] = workbook(folder, "current.xlsx", "--current-design")
    check(sheet.title == "现行规范设计", f"current design: sheet {sheet.title}")
    row = header_row(sheet)
    header = [c.value for c in sheet[row]]
    check(header[:4] == ["L (mm)", "h (mm)", "原高度 (mm)", "h0 (mm)"],
          f"current design header {header}")
    rows = [[c.value for c in r] for r in sheet.iter_rows(min_row=row + 1)]
    by_width = {r[0]: r for r in rows}
    # b 1300, h 300, C25, HRB400, brick, clear cover 40: b1 = 530, a1 = 590;
    # V_s = 100 × 0.53 = 53.0 kN/m; h0 = 300 − 40 − 10/2 = 255;
    # V_c = 0.7 × 1 × 1.27 × 1000 × 255 / 1000 = 226.695; M = ½ × 100 × 0.59²
    # = 17.405 kN·m/m; A_s = 17.405e6 / (0.9 × 360 × 255) = 210.66;
    # A_s,min = 0.15 % × 1000 × 300 = 450 → C10@170, 78.54 × 1000 / 170 = 462.
    r = by_width.get(1300)
    check(r is not None and r[1:3] == [300, None] and r[3] == 255, f"current 1300: {r}")
    check(r is not None and abs(r[4] - 53) < 1e-9 and abs(r[5] - 226.695) < 1e-6
          and abs(r[6] - 17.405) < 1e-9 and abs(r[7] - 210.66) < 0.01 and r[8] == 450,
          f"current 1300 figures: {r}")
    check(r is not None and r[9:12] == ["C10@170", 462, "C8@300"], f"current 1300 bars: {r}")
    # Each number cell in its column's places; whole numbers as the general
    # format, texts as texts.
    cells = next(cells for cells in sheet.iter_rows(min_row=row + 1) if cells[0].value == 1300)
    formats = [c.number_format for c in cells[:12]]
    check(formats == ["General", "General", "General", "0.0", "0.0", "0.0", "0.000", "0.0",
                      "0.0", "General", "General", "General"], f"current 1300 formats: {formats}")
    check(cells[9].data_type == "s" and cells[4].data_type == "n", "current 1300 cell types")

    [sheet] = workbook(folder, "schedule.xlsx", "--project", PROJECT, "--schedule")
    row = header_row(sheet)
    check(sheet.cell(row, 13).value == "混凝土 (m³)", "schedule header")
    rows = [[c.value for c in r] for r in sheet.iter_rows(min_row=row + 1)]
    marks = [r[0] for r in rows]
    check(marks == ["J-1", "J-2", "J-3", "合计"], f"schedule marks {marks}")
    # J-1: b 1300, h 300, h0 = 300 − 45 = 255.
    check(rows[0][1:4] == [1300, 300, 255], f"J-1: {rows[0]}")
    # The example's wall lengths add up in the total line.
    check(abs(rows[3][10] - sum(r[10] for r in rows[:3])) < 1e-9, f"total length: {rows[3]}")
    check(sheet.cell(2, 1).value.startswith("工程名称："), "schedule: no title block")
    # The schedule's places, as the book and the window show them: a mark's
    # line and the total line.
    for line in (row + 1, row + 4):
        formats = [sheet.cell(line, c).number_format for c in range(7, 14)]
        check(formats[:4] == ["0", "0.00", "0.000", "0.000"] or line == row + 4,
              f"schedule line {line} formats: {formats}")
        check(formats[4:] == ["General", "0.0", "0.00"], f"schedule line {line} formats: {formats}")
    check(sheet.cell(row + 1, 5).data_type == "s", "schedule: bars as text")

    # A run that fails keeps the rows it listed: range 1 ending at 2050 mm
    # lists 600 to 2100 (16 rows) and stops at 2200, with status 1.
    path = os.path.join(folder, "failed.xlsx")
    outcome = subprocess.run([REPORT, "--xlsx", path, "--width1", "2050"], capture_output=True,
                             text=True)
    check(outcome.returncode == 1, f"failed run: status {outcome.returncode}")
    check(outcome.stderr.startswith("tavrel-report: no design for width 2200 mm"),
          f"failed run: {outcome.stderr!r}")
    sheet = openpyxl.load_workbook(path).worksheets[0]
    row = header_row(sheet)
    widths = [r[0] for r in sheet.iter_rows(min_row=row + 1, values_only=True)]
    check(widths == list(range(600, 2101, 100)), f"failed run's rows {widths}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
