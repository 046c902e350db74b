#!/usr/bin/env bash
# End to end: every control a screen reader comes to in either window has
# a name, read through the accessibility bus (AT-SPI) as Orca reads it: the
# drop window as it starts and while a drag shows its list, then the editor
# window on each of its pages.
# Usage: accessible_names.sh KESTRUM QT_SOURCE ARTIFACTS
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
qt_source=$2
source "$(dirname "$0")/desktop.sh" "$3" "$1"
accessibility
nameless=0
check() { # WHAT: every showing control of both windows has a name
  echo "== $1"
  /usr/bin/python3 "$e2e_dir/accessible_names.py" Kestrum || { nameless=$((nameless + 1)); shot "nameless-$1"; }
}

mkdir -p "$work/first" "$work/second"
printf 'a note\n' >"$work/first/note.txt"
settings $'[程序参数]\n窗口顶部=300\n窗口左边=600\n[类别]\n第一类='"$work/first"$'\n第二类='"$work/second"
start_kestrum
sleep 1
check picture

# The list of categories stands in for the picture while a drag is over
# it; the drag ends on the bare desktop, where nothing takes it.
background "$qt_source" "A dragged line
and its second" 100 100 "$work/source.txt"
xdotool search --sync --onlyvisible --name kestrum-drag-source >/dev/null
sleep 0.5
xdotool mousemove 130 120; sleep 0.3; xdotool mousedown 1; sleep 0.2
for point in "135 120" "145 120" "170 120" "610 310" "612 326" "614 327"; do
  xdotool mousemove $point; sleep 0.3
done
check drop-list
xdotool mousemove 1000 700; sleep 0.3; xdotool mouseup 1; sleep 0.5

# A second start brings the editor window up.
"$program/kestrum" >/dev/null 2>&1 || fail "the second start failed"
xdotool search --all --sync --onlyvisible --pid "$kestrum_pid" --name '3[.]3' >/dev/null
sleep 1
for page in 浏览所有文件 类别设置 文件合并 程序设置 全部搜索; do
  click_named "$page"; sleep 0.7
  check "$page"
done
[ "$nameless" -eq 0 ] || fail "$nameless of 7 views show a control without a name"
echo "1 passed, 0 failed"
