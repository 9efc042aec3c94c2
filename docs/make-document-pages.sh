#!/usr/bin/env bash
# Makes docs/document-page1.png (and docs/document-sheet.png once the
# document carries calculation sheets): pages of the calculation document
# that tavrel-pdf writes for an 80-row run, rendered by poppler's pdftoppm.
# Usage: docs/make-document-pages.sh [path/to/tavrel-pdf]
set -euo pipefail
tool=$(realpath "${1:-build/cli/tavrel-pdf}")
docs=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" --pdf "$work/document.pdf" --width3 8500 --sheets 1300 \
  --project "滨江花园 3 号楼" --mark J-2 --designer 王工 --checker 李工 --date 2026-12-12
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$work/document.pdf" "$docs/document-page1"
