#!/usr/bin/env bash
# Makes docs/window.png: tavrel after one Calculate with the initial texts,
# on a virtual X display exactly the window's size; then docs/warning.png: the
# warning after a run whose first range width is left empty and whose first
# height is typed in full-width digits. Needs xvfb, xdotool,
# fonts-wqy-microhei and imagemagick (for `import`).
# Usage: docs/make-screenshot.sh [path/to/tavrel]
set -euo pipefail
tavrel=$(realpath "${1:-build/ui/tavrel}")
docs=$(realpath "$(dirname "$0")")

if [ -z "${TAVREL_ON_XVFB:-}" ]; then
  export TAVREL_ON_XVFB=1
  exec timeout 60 xvfb-run -a -s "-screen 0 531x389x24" "$0" "$tavrel"
fi

unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
cd "$work"
"$tavrel" 2>/dev/null &
app=$!
trap 'kill $app 2>/dev/null || true; rm -rf "$work"' EXIT

for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name '^Tavrel$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "${window:-}" ] || { echo "the window did not open" >&2; exit 1; }
sleep 0.5
# Calculate (Command1 at 456,8, 57x25 pixels).
xdotool mousemove --window "$window" 484 20 click 1 mousemove 0 0
sleep 1
import -window root "$docs/window.png"
echo "wrote $docs/window.png"

# Text3 (168,8, 41x18 pixels) emptied, Text4 (272,8) in full-width digits.
xdotool mousemove --window "$window" 188 17 click 1 key ctrl+a BackSpace
xdotool mousemove --window "$window" 296 17 click 1 key ctrl+a
xdotool type --delay 50 '３００'
xdotool mousemove --window "$window" 484 20 click 1 mousemove 0 0
for _ in $(seq 25); do
  [ "$(xdotool search --onlyvisible --name '^Tavrel$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.2
done
sleep 0.5
import -window root "$docs/warning.png"
echo "wrote $docs/warning.png"
