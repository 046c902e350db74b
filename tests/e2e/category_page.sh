#!/usr/bin/env bash
# End to end: a new category made on the editor's category page, with its
# folder picked in the real folder dialog, receives text dragged onto it
# from another program. Screenshots of each page go to the artifacts.
# Controls are found by their accessible names, wherever the layout puts them.
# Usage: category_page.sh KESTRUM QT_SOURCE ARTIFACTS
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
qt_source=$2
source "$(dirname "$0")/desktop.sh" "$3" "$1"
accessibility

mkdir -p "$work/c1" "$work/inbox"
echo "first note" >"$work/c1/note.txt"
settings $'[程序参数]\n窗口顶部=300\n窗口左边=900\n[类别]\n第一类='"$work/c1"
start_kestrum

click_named 拖存图片 3; sleep 0.5; xdotool key Down Return; sleep 1.5
xdotool search --sync --onlyvisible --pid "$kestrum_pid" --name '3[.]3' >/dev/null
shot page-files
page=1
for caption in 类别设置 文件合并 程序设置; do
  click_named "$caption"; sleep 0.7
  shot "page-$page"; page=$((page + 1))
done

# 类别 > 新建类别, a name, then the folder through the dialog. (xdotool types
# ASCII reliably; the names' encoding is the unit tests' business.)
# The command leaves the focus in the name box.
click_named 类别; sleep 0.5; click_named 新建类别; sleep 0.5
xdotool type "Inbox"; sleep 0.3
click_named 浏览目录并确认...
dialog=$(xdotool search --sync --onlyvisible --name '^选择保存目录$' | head -1)
sleep 0.5
shot folder-dialog
xdotool windowactivate --sync "$dialog" type "$work/inbox"
xdotool key Return; sleep 1
shot category-made
iconv -f gb18030 -t utf-8 "$program/tuckpad.ini" | grep -qx "Inbox=$work/inbox"$'\r' ||
  fail "the new category is not in the settings file"

# Drop onto the new category, the second item of the drop list.
background "$qt_source" "Into the inbox" 760 450 "$work/source.txt"
source_window=$(xdotool search --sync --onlyvisible --name kestrum-drag-source | head -1)
sleep 0.5
X=$(xwininfo -id "$source_window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$source_window" | awk '/Absolute upper-left Y/ {print $4}')
drag_shot=over-new-category drag_onto $((X + 20)) $((Y + 11)) Inbox
[ -f "$work/inbox/Intotheinbox.txt" ] || { find "$work" -name '*.txt' >&2; fail "no capture in the new category's folder"; }
[ -z "$(find "$work/c1" -newer "$work/c1/note.txt" -type f)" ] || fail "the first category received something"
echo "1 passed, 0 failed"
