#!/usr/bin/env bash
# End to end by keys alone, the mouse never moved: from a fresh start, a
# key the desktop gives to "kestrum" brings the editor up (a second start
# shows the running one's editor); Ctrl+Tab reaches each of the five pages;
# Alt+C N (类别 > 新建类别) makes a category whose folder is typed into the
# real folder dialog, which opens it; the keys lead from the category list to
# the editor, where the text is typed and Ctrl+S saves it through the real
# save dialog; Alt+C X exits. What the program wrote is then read from the
# disk. Pages are told apart by what they show through AT-SPI, never by
# pixel positions.
# Usage: keyboard_only.sh KESTRUM ARTIFACTS
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/desktop.sh" "$2" "$1"
accessibility

# The desktop's own key for the program, as a keyboard user would set one.
cat >"$work/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="W-k"><action name="Execute"><command>$program/kestrum</command></action></keybind></keyboard>
</openbox_config>
XML
background openbox --replace --config-file "$work/rc.xml"
sleep 1

shows() { # NAME: a control or text of that name is on the screen
  /usr/bin/python3 "$e2e_dir/accessible_place.py" Kestrum "$1" >/dev/null ||
    fail "after the keys, nothing named $1 shows"
}
active_is() { # WINDOW-NAME-PATTERN
  for _ in $(seq 30); do
    xdotool getactivewindow getwindowname 2>/dev/null | grep -q "$1" && return 0
    sleep 0.2
  done
  fail "the keyboard is not in the window '$1' but in '$(xdotool getactivewindow getwindowname 2>/dev/null)'"
}

mkdir -p "$work/inbox"
start_kestrum

xdotool key super+k
wait_window "$kestrum_pid" '3[.]3' >/dev/null
active_is '3[.]3'
shot editor

# The category list has the focus at first; Ctrl+Tab turns the pages.
page=1
for marker in 浏览目录并确认... 加入合并列表 声音提示 区分大小写 单击看文件内容。; do
  xdotool key ctrl+Tab; sleep 0.5
  shows "$marker"
  shot "page-$page"; page=$((page + 1))
done

# 类别 > 新建类别 leaves the focus in the name box; Tab goes on to the
# folder button (the folder box between takes no keys).
xdotool key alt+c; sleep 0.5
shot category-menu
xdotool key n; sleep 0.5
xdotool type "Inbox"
xdotool key Tab space
active_is '^选择保存目录$'
sleep 0.5
xdotool type "$work/inbox"; xdotool key Return; sleep 1
active_is '3[.]3'
shot category-made
iconv -f gb18030 -t utf-8 "$program/tuckpad.ini" | grep -qx "Inbox=$work/inbox"$'\r' ||
  fail "the new category is not in the settings file"

# The new category is open, the keyboard in the category list; from the
# list Shift+Tab passes the viewer to the editor.
shows "这是Inbox保存目录是$work/inbox"
xdotool key shift+Tab shift+Tab
# Ctrl+S straight after the text: the commands follow the editor at once.
xdotool type "Typed by keys only"
shot typed
xdotool key ctrl+s
active_is '^另存为$'
sleep 0.5
shot save-dialog
xdotool key Return; sleep 1
shot saved
saved=$(find "$work/inbox" -name '*.txt')
[ -n "$saved" ] || fail "nothing was saved into the category's folder"
[ "$(cat "$saved")" = "Typed by keys only" ] || fail "$saved holds '$(cat -A "$saved")'"

xdotool key alt+c; sleep 0.5
xdotool key x
for _ in $(seq 50); do kill -0 "$kestrum_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$kestrum_pid" 2>/dev/null || fail "Kestrum did not exit by Alt+C X"
[ -z "$(ls "$private" 2>/dev/null)" ] || fail "the exit left working files: $(ls "$private")"
echo "1 passed, 0 failed"
