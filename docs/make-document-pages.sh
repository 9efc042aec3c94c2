#!/usr/bin/env bash
# Makes docs/document-page1.png, docs/document-checks.png and
# docs/document-sheet.png: the first page of the calculation document that
# tavrel-pdf writes for an 80-row run, a page of its detailing checks, and
# the first page of the row 2100's calculation sheet with range 1 ending at
# 2030 mm, rendered by poppler's pdftoppm.
# Usage: docs/make-document-pages.sh [path/to/tavrel-pdf]
set -euo pipefail
tool=$(realpath "${1:-build/cli/tavrel-pdf}")
docs=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

title=(--project "滨江花园 3 号楼" --mark J-2 --designer 王工 --checker 李工 --approver 赵工
  --office "某市建筑设计院" --date 2026-12-12)
"$tool" --pdf "$work/table.pdf" --width3 8500 --sheets none "${title[@]}"
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$work/table.pdf" "$docs/document-page1"
pdftoppm -r 100 -png -f 3 -l 3 -singlefile "$work/table.pdf" "$docs/document-checks"
"$tool" --pdf "$work/sheet.pdf" --width1 2030 --sheets 2100 "${title[@]}"
pdftoppm -r 100 -png -f 3 -l 3 -singlefile "$work/sheet.pdf" "$docs/document-sheet"
