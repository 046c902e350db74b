#!/usr/bin/env bash
# End to end: files dragged from GTK's file chooser onto the drop window's
# second category: a text file is stored as its text, a picture and a
# folder are refused with a message on the status bar (read through the
# accessibility bus); a page offered only as HTML is stored as its text.
# Usage: file_drops.sh KESTRUM SOURCE_SCRIPT READER_SCRIPT ARTIFACTS
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
source_script=$2 reader=$3
source "$(dirname "$0")/desktop.sh" "$4" "$1"
accessibility
export GIO_USE_VFS=local

mkdir -p "$work/first" "$work/second" "$work/files/a folder"
printf '文件里的第一行\n第二行\n' >"$work/files/长 note.txt"
convert -size 16x16 xc:red "$work/files/picture.png"
settings $'[程序参数]\n窗口顶部=300\n窗口左边=600\n[类别]\n第一类='"$work/first"$'\n第二类='"$work/second"
start_kestrum

place_of() { awk -v name="$1" '$1 == name || $0 ~ "^" name " " {print $(NF-1), $NF}' "$2"; }
wait_for() { for _ in $(seq 100); do [ -s "$1" ] && return; sleep 0.1; done; fail "no $1"; }
status_says() { [[ "$(/usr/bin/python3 "$reader" Kestrum)" == *"$1"* ]]; }
stored() { find "$work/first" "$work/second" -type f | wc -l; }
# A stored file's text (program text, GB18030) in UTF-8 with LF line ends.
text_of() { iconv -f gb18030 -t utf-8 "$1" 2>/dev/null | tr -d '\r'; }

background /usr/bin/python3 "$source_script" chooser "$work/files" "$work/chooser.places"
wait_for "$work/chooser.places"
cat "$work/chooser.places"
window=$(xdotool search --sync --onlyvisible --name '^kestrum-chooser-source$' | head -1)

drag_file() {
  local at; at=$(grep -F "$1 " "$work/chooser.places" | tail -1 | awk '{print $(NF-1), $NF}')
  [ -n "$at" ] || fail "the chooser does not list $1"
  xdotool windowactivate --sync "$window"; sleep 0.3
  # shellcheck disable=SC2086
  drag_onto $at 第二类
}

drag_file "长 note.txt"
shot text-file-dropped
[ "$(text_of "$work/second/文件里的第一行.txt")" = $'文件里的第一行\n第二行' ] ||
  { ls -R "$work/first" "$work/second" >&2; fail "the text file was not stored as its text"; }
[ "$(stored)" -eq 1 ] || fail "more than the file's text was stored"
echo "a text file is stored as its text"

# The editor shows the status bar the refusals are told on.
click_named 拖存图片 3; sleep 0.5; xdotool key Down Return; sleep 1
for name in picture.png "a folder"; do
  drag_file "$name"
  [ "$(stored)" -eq 1 ] || fail "$name was stored"
  status_says "$name" || { /usr/bin/python3 "$reader" Kestrum >&2; fail "no message names $name"; }
  shot "refused-${name// /-}"
done
echo "a picture and a folder are refused with a message"

background /usr/bin/python3 "$source_script" offer text/html '<h1>Page title</h1><p>First &amp; <b>bold</b></p><ul><li>one</li><li>two</li></ul>' "$work/html.places"
wait_for "$work/html.places"
# shellcheck disable=SC2046
drag_onto $(place_of offer "$work/html.places") 第二类
[ "$(text_of "$work/second/Pagetitle.txt")" = $'Page title\n\nFirst & bold\n\none\ntwo' ] ||
  { ls -R "$work/second" >&2; cat "$work/second/Pagetitle.txt" >&2 || true; fail "the page was not stored as its text"; }
echo "an HTML-only drag is stored as its text"
echo "3 passed, 0 failed"
