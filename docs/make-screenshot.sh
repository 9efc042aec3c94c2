#!/usr/bin/env bash
# Makes the screenshots in docs/ on a virtual X display:
#   window  docs/window.png: tavrel after one Calculate with the initial
#           texts, on a display exactly the window's size; then
#           docs/warning.png: the warning after a run whose first range width
#           is left empty and whose first height is typed in full-width digits;
#   sheet   docs/sheet.png: the calculation sheet of the row 2000, opened
#           from the list with Enter, the desktop font at 11 pt (Qt's 9 pt
#           default at 117 instead of 96 dpi).
# Needs xvfb, xdotool, fonts-wqy-microhei and imagemagick (for `import`).
# Usage: docs/make-screenshot.sh [path/to/tavrel] [window|sheet]
set -euo pipefail
tavrel=$(realpath "${1:-build/ui/tavrel}")
shot=${2:-window}
docs=$(realpath "$(dirname "$0")")

if [ -z "${TAVREL_ON_XVFB:-}" ]; then
  export TAVREL_ON_XVFB=1
  screen=531x389x24
  [ "$shot" = sheet ] && screen=1600x900x24
  exec timeout 60 xvfb-run -a -s "-screen 0 $screen" "$0" "$tavrel" "$shot"
fi

unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
export QT_QPA_PLATFORM=xcb
[ "$shot" = sheet ] && export QT_FONT_DPI=117
work=$(mktemp -d)
cd "$work"
"$tavrel" 2>/dev/null &
app=$!
trap 'kill $app 2>/dev/null || true; rm -rf "$work"' EXIT

# Prints the first visible window whose title matches $1, waiting up to 10 s.
wait_for() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$found" ] &&
      { echo "$found"; return; }
    sleep 0.2
  done
  echo "no window named $1 opened" >&2
  exit 1
}

window=$(wait_for '^Tavrel$')
sleep 0.5
if [ "$shot" = sheet ]; then
  xdotool windowfocus "$window" 2>/dev/null || true
  keys() { xdotool key --window "$window" "$@" 2>/dev/null; }
  # Enter on 计算, which has the focus; eleven tabs to the list; the first
  # Down makes 600 current, thirteen more reach 2000; Enter opens its sheet.
  keys Return
  sleep 0.5
  keys --repeat 11 Tab
  keys --repeat 14 Down
  sleep 0.2
  keys Return
  sheet=$(wait_for '^计算过程')
  sleep 1
  import -window "$sheet" "$docs/sheet.png"
  echo "wrote $docs/sheet.png"
  exit
fi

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
