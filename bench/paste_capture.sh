#!/usr/bin/env bash
# A large paste, as a user makes it: xclip offers MB megabytes of text
# (UTF-8 lines of Chinese and ASCII) on the clipboard of a private Xvfb, and
# either "文字和下载链接粘贴" is chosen from the drop window's menu (MODE
# capture, the default) or Ctrl+V is pressed in the editor's text box
# (MODE editor; the editor is opened before xclip offers the text). Prints
# the seconds until the working file holds text (it is written whole and
# renamed into place) or a message box says why not,
# the seconds until Kestrum is idle again (under 2 % CPU over a second), its
# peak resident memory and what it still holds then. Each wait gives up
# after LIMIT seconds (default 300) and says so.
# Usage: bench/paste_capture.sh [BUILD_DIR] [MB] [LIMIT] [MODE]
set -euo pipefail
build=$(cd "${1:-build}" && pwd) megabytes=${2:-200} limit=${3:-300} mode=${4:-capture}

work=$(mktemp -d /tmp/kestrum-paste-XXXXXX)
display=":$((700 + RANDOM % 200))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb $wm ${kestrum:-} ${xclip:-} 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wm=$!
sleep 0.5
mkdir -p "$work/program" "$work/tmp" "$work/notes"
cp "$build/bin/kestrum" "$work/program/kestrum"
export TMPDIR=$work/tmp HOME=$work LANG=C.UTF-8 LC_ALL=C.UTF-8
unset XDG_RUNTIME_DIR LANGUAGE
printf '[程序参数]\n窗口顶部=300\n窗口左边=900\n[类别]\nnotes=%s\n' "$work/notes" |
  sed 's/$/\r/' | iconv -f utf-8 -t gb18030 >"$work/program/tuckpad.ini"

python3 - "$work/text" "$megabytes" <<'PY'
import sys
line = ("汉字和 ASCII words 混在一行里，" * 4 + "\n").encode()
with open(sys.argv[1], "wb") as f:
    for _ in range(int(sys.argv[2]) * (1 << 20) // len(line)):
        f.write(line)
PY
"$work/program/kestrum" >"$work/kestrum.log" 2>&1 & kestrum=$!
xdotool search --all --sync --onlyvisible --pid "$kestrum" --name '^Kestrum$' >/dev/null
# The drop window's menu, opened once before the clipboard holds anything:
# that builds the editor, and in editor mode opens it (Down passes over the
# paste, disabled then).
menu() { xdotool mousemove 905 310 click 3; sleep 0.5; }
menu
if [ "$mode" != editor ]; then
  xdotool key Escape
else
  xdotool key Down Return
  editor=$(xdotool search --all --sync --onlyvisible --pid "$kestrum" --name '3[.]3' | head -1)
  sleep 1
  # The text box takes the right half of the window, above the viewer.
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT * 2 / 5)) click 1
fi
xclip -selection clipboard -i "$work/text" & xclip=$!
sleep 1.5 # the once-a-second ask enables the paste commands

cpu() { awk '{print $14 + $15}' "/proc/$kestrum/stat"; }
working=$work/tmp/kestrum-$(id -u)/notestemp.txt
[ "$mode" = editor ] || menu
start=$(date +%s.%N)
if [ "$mode" = editor ]; then xdotool key ctrl+v; else xdotool key Down Return; fi
elapsed() { awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN {exit !(n - s > '"$limit"')}'; }
said() { xdotool search --all --onlyvisible --pid "$kestrum" --name '^Orrin' >/dev/null 2>&1; }
until [ -s "$working" ] || said; do
  elapsed && { echo "nothing stored or said after $limit s"; break; }
  sleep 0.1
done
stored=$(date +%s.%N)
before=$(cpu)
while sleep 1; do
  now=$(cpu)
  [ $((now - before)) -le 2 ] && break # clock ticks of 10 ms: 2 % of a second
  elapsed && { echo "still busy after $limit s"; break; }
  before=$now
done
idle=$(date +%s.%N)
if [ -s "$working" ]; then outcome="stored $(stat -c %s "$working") bytes"
elif said; then outcome="refused with a message"
else outcome="nothing stored, nothing said"; fi
awk -v s="$start" -v a="$stored" -v b="$idle" -v o="$outcome" -v m="$megabytes" \
  -v w="$mode" 'BEGIN {printf "%s MB %s paste: %s after %.1f s; idle after %.1f s\n", m, w, o, a - s, b - s - 1}'
grep -E 'VmHWM|VmRSS' "/proc/$kestrum/status" | awk '{printf "%s %.0f MiB\n", $1, $2 / 1024}'
