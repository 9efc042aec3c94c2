#!/usr/bin/env bash
# Makes docs/window.png and docs/window-2x.png: tavrel after one Calculate
# with the initial texts, with the desktop's font at 11 pt (set as a KDE
# desktop sets it, through kdeglobals), once at one device pixel per pixel
# and once at QT_SCALE_FACTOR=2; then docs/warning.png: the warning after a
# run whose first range width is left empty and whose first height is typed
# in full-width digits; docs/sheet.png: the calculation sheet of the row
# 2000, opened from the list with Enter; docs/sheet-checks.png: the sheet of
# the row 1300 scrolled to its detailing checks, drawing the suggested grade I
# bars, and docs/check-overview.png: its tab of the checks of every row; and
# docs/project-info.png: 项目信息 as Ctrl+P opens it, with a title block
# remembered from an earlier document; docs/sheet-current-design.png: the
# sheet of the row 1300 scrolled to its design to today's codes (its section
# asked for in the remembered settings); docs/current-design.png: the tab
# 现行规范设计 of every row; and docs/loads.png: 由荷载确定宽度 as Ctrl+L opens
# it, with the worked example's loads remembered. Each on a virtual X
# display. Needs xvfb, xdotool, fonts-wqy-microhei and imagemagick (for
# `import`).
# Usage: docs/make-screenshot.sh [path/to/tavrel]
set -euo pipefail
docs=$(realpath "$(dirname "$0")")

if [ -z "${TAVREL_ON_XVFB:-}" ]; then
  tavrel=$(realpath "${1:-build/ui/tavrel}")
  export TAVREL_ON_XVFB=1
  screen="-screen 0 2400x1600x24"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 window "$docs/window.png" "$docs/warning.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 2 window "$docs/window-2x.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 sheet "$docs/sheet.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 project-info "$docs/project-info.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 loads "$docs/loads.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 checks "$docs/sheet-checks.png" \
    "$docs/check-overview.png"
  timeout 60 xvfb-run -a -s "$screen" "$0" "$tavrel" 1 codes "$docs/sheet-current-design.png" \
    "$docs/current-design.png"
  exit 0
fi
tavrel=$1 scale=$2 shot=$3 out=$4 second=${5:-}

work=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/config"
printf '[General]\nfont=Sans Serif,11,-1,5,50,0,0,0,0,0\n' >"$work/config/kdeglobals"
mkdir "$work/config/tavrel"
printf '%b' '[titleBlock]\nproject=滨江花园 3 号楼\nmark=J-2\ndesigner=王工\nchecker=李工\n' \
  'approver=赵工\noffice=某市建筑设计院\n' \
  '[loads]\nsoil=clay\ngk=150\nqk=30\nfak=150\ngamma=18\ngamma-m=18\ndepth=1.2\n' \
  >"$work/config/tavrel/tavrel.conf"
if [ "$shot" = codes ]; then
  printf '[currentDesign]\ninSheet=true\n' >>"$work/config/tavrel/tavrel.conf"
fi
unset QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale
export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$work/config
cd "$work"
"$tavrel" 2>/dev/null &
app=$!

windows() { xdotool search --onlyvisible --name '^Tavrel$' 2>/dev/null; }
# Prints the first visible window whose title matches $1 once it is open;
# says that $2 did not open when it does not within ten seconds.
await_window() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) &&
      [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "$2 did not open" >&2
  return 1
}
window=$(await_window '^Tavrel$' "the window") || exit 1
sleep 0.5
# The focus starts on 计算 (Calculate).
xdotool windowfocus "$window"
sleep 0.3
xdotool key Return
sleep 1
if [ "$shot" = sheet ] || [ "$shot" = checks ] || [ "$shot" = codes ]; then
  # Eleven tabs from 计算 to the list; the first Down makes 600 current,
  # thirteen more reach 2000 (seven 1300); Enter opens its sheet.
  xdotool key --delay 20 --repeat 11 Tab
  xdotool key --delay 20 --repeat "$([ "$shot" = sheet ] && echo 14 || echo 7)" Down
  sleep 0.2
  xdotool key Return
  sheet=$(await_window '^计算过程' "the sheet") || exit 1
  sleep 1
  if [ "$shot" = codes ]; then
    # Tall enough for the whole section; the wheel takes the text to its end.
    xdotool windowsize --sync "$sheet" 1200 900
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    xdotool mousemove --window "$sheet" $((WIDTH / 4)) $((HEIGHT / 2)) click --repeat 120 --delay 10 5
    sleep 0.5
    import -window "$sheet" "$out"
    echo "wrote $out"
    # The third tab, 现行规范设计, beside 构造检查一览.
    xdotool mousemove --window "$sheet" 235 20 click 1
    sleep 0.5
    import -window "$sheet" "$second"
    echo "wrote $second"
    exit 0
  fi
  if [ "$shot" = checks ]; then
    # Tall enough for the whole section of the checks.
    xdotool windowsize --sync "$sheet" 1200 900
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    # The drawing's layout choice stands at the top right: the last but one
    # is the suggestion for grade I. Then the wheel takes the text to its end.
    xdotool mousemove --window "$sheet" $((WIDTH - 150)) 52 click 1
    sleep 0.5
    xdotool key End Up Return
    sleep 0.3
    xdotool mousemove --window "$sheet" $((WIDTH / 4)) $((HEIGHT / 2)) click --repeat 80 --delay 10 5
    sleep 0.5
  fi
  import -window "$sheet" "$out"
  echo "wrote $out"
  [ "$shot" = checks ] || exit 0
  # The second tab, 构造检查一览.
  xdotool mousemove --window "$sheet" 130 20 click 1
  sleep 0.5
  import -window "$sheet" "$second"
  echo "wrote $second"
  exit 0
fi
if [ "$shot" = loads ]; then
  xdotool key ctrl+l
  loads=$(await_window '^由荷载确定宽度$' 由荷载确定宽度) || exit 1
  sleep 1
  import -window "$loads" "$out"
  echo "wrote $out"
  exit 0
fi
if [ "$shot" = project-info ]; then
  xdotool key ctrl+p
  dialog=$(await_window '^项目信息$' 项目信息) || exit 1
  sleep 1
  import -window "$dialog" "$out"
  echo "wrote $out"
  exit 0
fi
import -window "$window" "$out"
echo "wrote $out"
warning=$second
[ -n "$warning" ] || exit 0

# From 计算, Tab passes 退出, Text1 and Text2 to Text3 (the first range's
# width): empty it, and type Text4 (its height) anew in full-width digits.
xdotool key --delay 50 Tab Tab Tab Tab ctrl+a BackSpace Tab ctrl+a
xdotool type --delay 50 '３００'
xdotool key --delay 50 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
for _ in $(seq 25); do
  [ "$(windows | wc -l)" -ge 2 ] && break
  sleep 0.2
done
sleep 0.5
# The window and the warning over it: the box that holds both.
read -r left top right bottom < <(for w in $(windows); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  echo "$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
done | sort -n | awk 'NR == 1 { l = $1; t = $2; r = $3; b = $4 }
  { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($3 > r) r = $3; if ($4 > b) b = $4 }
  END { print l, t, r, b }')
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$warning"
echo "wrote $warning"
