#!/usr/bin/env bash
# Makes docs/project-schedule.png: the schedule page of the book that
# tavrel-pdf binds from docs/example-project.json, rendered by poppler's
# pdftoppm; and docs/project-window.png: the project window (工程) with that
# project, reopened at start, with the desktop's font at 11 pt as
# make-screenshot.sh sets it, on a virtual X display. Needs xvfb, xdotool,
# fonts-wqy-microhei and imagemagick (for `import`).
# Usage: docs/make-project-pages.sh [build folder]
set -euo pipefail
docs=$(realpath "$(dirname "$0")")
build=$(realpath "${1:-build}")

if [ -z "${TAVREL_ON_XVFB:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$build/cli/tavrel-pdf" --project "$docs/example-project.json" --pdf "$work/book.pdf" \
    --date 2026-12-12
  pdftoppm -r 100 -png -f 2 -l 2 -singlefile "$work/book.pdf" "$docs/project-schedule"
  export TAVREL_ON_XVFB=1
  timeout 60 xvfb-run -a -s "-screen 0 2400x1600x24" "$0" "$build"
  exit 0
fi

work=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config/tavrel"
printf '[General]\nfont=Sans Serif,11,-1,5,50,0,0,0,0,0\n' >"$work/config/kdeglobals"
cp "$docs/example-project.json" "$work/滨江花园.json"
printf '[projects]\nrecent1=%s\nreopenLast=true\n' "$work/滨江花园.json" \
  >"$work/config/tavrel/tavrel.conf"
unset QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1
export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$work/config
cd "$work"
"$build/ui/tavrel" 2>/dev/null &
app=$!
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name '^工程 - ' 2>/dev/null | head -n1) &&
    [ -n "$window" ] && break
  sleep 0.2
done
[ -n "${window:-}" ] || { echo "the project window did not open" >&2; exit 1; }
sleep 1
import -window "$window" "$docs/project-window.png"
