#!/usr/bin/python3
"""The DXF files of tavrel-report as a CAD program reads them: ezdxf, which
shares nothing with the writer, loads each file and checks its version, code
page, layers, entities, dimension measurements and decoded Chinese texts.

Usage: read_dxf.py TAVREL_REPORT EXAMPLE_PROJECT"""

import os
import re
import subprocess
import sys
import tempfile

import ezdxf

REPORT, PROJECT = sys.argv[1], sys.argv[2]
LAYERS = {"轮廓": 7, "钢筋": 1, "标注": 3, "文字": 4}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([REPORT, *args], capture_output=True, text=True)


def read(path):
    doc = ezdxf.readfile(path)
    check(doc.dxfversion == "AC1015", f"{path}: version {doc.dxfversion}")
    check(doc.header.get("$DWGCODEPAGE") == "ANSI_936", f"{path}: code page")
    check(doc.header.get("$INSUNITS") == 4, f"{path}: not in millimetres")
    for name, colour in LAYERS.items():
        check(name in doc.layers, f"{path}: no layer {name}")
        if name in doc.layers:
            check(doc.layers.get(name).color == colour, f"{path}: colour of {name}")
    return doc.modelspace()


def texts(msp):
    # What the code page lacks ("³") comes as CAD's escape \U+00B3, which
    # ezdxf decodes with its own function.
    return [ezdxf.decode_dxf_unicode(t.dxf.text) for t in msp.query("TEXT")]


def section(msp, name, measurements):
    """Every entity on its layer; the dimensions measure b, a, h, h0, c."""
    for e in msp:
        layer = e.dxf.layer
        kind = e.dxftype()
        allowed = {"LINE": {"轮廓", "钢筋", "文字"}, "CIRCLE": {"钢筋"},
                   "DIMENSION": {"标注"}, "TEXT": {"文字"}}
        check(layer in allowed.get(kind, set()), f"{name}: {kind} on {layer}")
    measured = [round(d.get_measurement(), 6) for d in msp.query("DIMENSION")]
    check(measured == measurements, f"{name}: dimensions {measured}, not {measurements}")
    callouts = [t for t in texts(msp) if t.endswith("受力筋") or t.endswith("分布筋")]
    check(len(callouts) == 2 * (len(measurements) // 5), f"{name}: call-outs {callouts}")
    for text in callouts:
        check(re.fullmatch(r"[AB]\d+@\d+ (受力筋|分布筋)", text), f"{name}: call-out {text}")
    check(len(msp.query("CIRCLE")) > 0, f"{name}: no distribution bars")


with tempfile.TemporaryDirectory() as folder:
    # The window's initial texts, row b = 2000: range 2 designs it again at
    # h2 = 350 (2000 ends range 1 and starts range 2); r = 100 × 0.5 ×
    # (2000 − 240) / 0.07 / 10000 = 125.7 ≤ 350 − 50, so h0 = 300 and c = 50.
    one = os.path.join(folder, "section.dxf")
    outcome = run("--dxf", one, "--sheet", "2000")
    check(outcome.returncode == 0, f"--dxf --sheet: {outcome.stderr}")
    msp = read(one)
    section(msp, "--sheet 2000", [2000, 240, 350, 300, 50])
    check("条形基础剖面 b = 2000" in texts(msp), f"title: {texts(msp)}")

    # The design to today's codes at b = 1300, drawn as the sheet draws it:
    # h 300, c = 40 clear + 10 / 2 = 45 to the bars, h0 = 300 − 45 = 255,
    # its bars in HRB400's letter C as the sheet's section names them.
    today = os.path.join(folder, "today.dxf")
    outcome = run("--dxf", today, "--sheet", "1300", "--current-design")
    check(outcome.returncode == 0, f"--dxf --current-design: {outcome.stderr}")
    msp = read(today)
    measured = [round(d.get_measurement(), 6) for d in msp.query("DIMENSION")]
    check(measured == [1300, 240, 300, 255, 45], f"--current-design: dimensions {measured}")
    callouts = [t for t in texts(msp) if t.endswith("受力筋") or t.endswith("分布筋")]
    check(callouts == ["C10@170 受力筋", "C8@300 分布筋"], f"--current-design: {callouts}")
    sheet = run("--sheet", "1300", "--current-design").stdout
    today_lines = sheet[sheet.index("按现行规范设计"):].splitlines()
    for callout, label in zip(callouts, ["受力筋（", "分布筋（"]):
        line = next((l for l in today_lines if l.strip().startswith(label)), "")
        mark = callout.split()[0]
        check(re.search(r"[：→] ?" + re.escape(mark) + "，", line),
              f"--current-design: {mark} not the sheet's ({line})")

    # The example project's three marks side by side, over the schedule:
    # J-1 b 1300, range 1 h 300, c 45: h0 = 255 (r = 100 × 0.5 × 1060 / 700 = 75.7);
    # J-2 b 2600, range 2 h 350, c 50: h0 = 300 (r = 100 × 0.5 × 2360 / 700 = 168.6);
    # J-3 b 900, wall 370, range 1 h 300, c 50: h0 = 250 (r = 150 × 0.5 × 530 / 700 = 56.8).
    every = os.path.join(folder, "marks.dxf")
    outcome = run("--project", PROJECT, "--dxf", every)
    check(outcome.returncode == 0, f"--project --dxf: {outcome.stderr}")
    msp = read(every)
    section(msp, "--project", [1300, 240, 300, 255, 45, 2600, 240, 350, 300, 50,
                               900, 370, 300, 250, 50])
    check("基础配筋表" in texts(msp), "--project: no schedule under the sections")
    titles = [t for t in texts(msp) if "条形基础剖面" in t]
    check(titles == ["J-1 条形基础剖面 b = 1300", "J-2 条形基础剖面 b = 2600",
                     "J-3 条形基础剖面 b = 900"], f"titles {titles}")

    # The schedule as a table: a header, three marks and the total line
    # make 5 rows, 6 horizontal lines; 13 columns, 14 vertical ones.
    table = os.path.join(folder, "schedule.dxf")
    outcome = run("--project", PROJECT, "--schedule", "--dxf", table)
    check(outcome.returncode == 0, f"--schedule --dxf: {outcome.stderr}")
    msp = read(table)
    lines = msp.query("LINE")
    horizontal = [l for l in lines if l.dxf.start.y == l.dxf.end.y]
    check((len(horizontal), len(lines) - len(horizontal)) == (6, 14),
          f"schedule lines {len(horizontal)} + {len(lines) - len(horizontal)}")
    for text in ["基础配筋表", "基础编号", "J-1", "J-2", "J-3", "合计", "混凝土 (m³)"]:
        check(text in texts(msp), f"schedule: no text {text}")

    # A failed export leaves the file that was there: no row of 550 mm.
    with open(one, "rb") as f:
        before = f.read()
    outcome = run("--dxf", one, "--sheet", "550")
    check(outcome.returncode == 1, f"--sheet 550: status {outcome.returncode}")
    with open(one, "rb") as f:
        check(f.read() == before, "a failed export changed the file")
    # And a folder in the file's place is told as the PDF tool tells it.
    outcome = run("--dxf", folder, "--sheet", "2000")
    check(outcome.stderr == f"tavrel-report: cannot write {folder}: is a folder\n",
          f"message: {outcome.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
