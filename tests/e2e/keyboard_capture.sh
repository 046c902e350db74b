#!/usr/bin/env bash
# End to end: captures by keyboard, with mousepad (GTK) as the program the
# text is selected in. Ctrl+Alt+2 stores the selection in the 2nd category
# exactly as a drop there would (same file name and bytes); Ctrl+Alt+0,
# Down, Enter chooses the 2nd from the list at the pointer; with nothing
# selected the clipboard goes in; "kestrum --capture 3" from a shell fills
# the 3rd category and ends at once. A key the window manager holds already
# is reported.
# Usage: keyboard_capture.sh KESTRUM ARTIFACTS
source "$(dirname "$0")/desktop.sh" "$2" "$1"

# The window manager holds Ctrl+Alt+9 before Kestrum starts: that key is
# reported as taken, the others work.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="C-A-9"><action name="Execute"><command>true</command></action></keybind></keyboard>
</openbox_config>
XML
background openbox --replace --config-file "$work/rc.xml"
sleep 1

for c in first second third; do mkdir -p "$work/$c"; done
settings $'[程序参数]\n窗口顶部=300\n窗口左边=900\n[类别]\nfirst='"$work/first"$'\nsecond='"$work/second"$'\nthird='"$work/third"
start_kestrum

# A file of the first line, CR LF, as every capture is stored.
expect_file() {
  local path=$1 text=$2
  for _ in $(seq 30); do [ -s "$path" ] && break; sleep 0.2; done
  [ -f "$path" ] || fail "no $path; there are: $(ls "$work"/*/ | tr '\n' ' ')"
  [ "$(cat "$path")" = "$(printf '%s' "$text" | sed 's/$/\r/' | head -c -1)" ] ||
    fail "$path holds '$(cat -A "$path")'"
}

printf 'Captured by key, 2.0\nand its second line\n' >"$work/note.txt"
background mousepad "$work/note.txt" 2>"$artifacts/mousepad.log"
xdotool search --sync --onlyvisible --name 'note.txt' windowactivate --sync >/dev/null
sleep 1
xdotool key ctrl+Home ctrl+shift+Down ctrl+shift+Down; sleep 0.5 # selects both lines
shot selected

xdotool key ctrl+alt+2
expect_file "$work/second/Capturedbykey20.txt" $'Captured by key, 2.0\nand its second line\n'
grep -q "Captured by key" "$private/secondtemp.txt" || fail "the 2nd working file lacks the capture"
grep -q "Ctrl+Alt+9: .*占用" "$artifacts/kestrum.log" || fail "no word of the key openbox holds"
! grep -q "Ctrl+Alt+[0-8]:" "$artifacts/kestrum.log" || fail "a free key was reported as taken"

xdotool mousemove 400 300 key ctrl+alt+0; sleep 0.7
shot choose-list
xdotool key Down Return
expect_file "$work/second/Capturedbykey20(1).txt" $'Captured by key, 2.0\nand its second line\n'

xdotool key ctrl+End; sleep 0.5 # nothing selected
printf 'from the clipboard' | xclip -selection clipboard; sleep 0.3
xdotool key ctrl+alt+1
expect_file "$work/first/fromtheclipboard.txt" 'from the clipboard'

timeout 5 "$program/kestrum" --capture 3 || fail "kestrum --capture 3 did not end at once"
expect_file "$work/third/fromtheclipboard.txt" 'from the clipboard'
[ "$(pgrep -c -x kestrum)" -ge 1 ] || fail "the running Kestrum is gone"
echo "1 passed, 0 failed"
