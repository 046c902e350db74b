#!/usr/bin/env bash
# End to end: global keys on a Wayland desktop, given by the desktop's own
# portal. KDE's compositor runs headless (kwin_wayland --virtual) with the
# real xdg-desktop-portal and xdg-desktop-portal-kde on a private session
# bus; the keys are typed through KWin's fake input, as a keyboard would.
# Kestrum runs as it does on such a desktop by default, through XWayland,
# and asks the portal for its keys (KDE's portal of Plasma 5.27 gives them
# as asked, without a question, but keeps a key the user gave a command
# in its settings before, which Kestrum names): Ctrl+Alt+2 and Ctrl+Alt+3,
# typed while a native window has the focus, store the clipboard's text in the 2nd
# and 3rd category, as a drop there would. (The clipboard is an X11
# program's: KWin lets X11 programs read a native one's clipboard only
# while an X11 window is active.)
# KWin's binary carries a file capability that a container refuses to
# run: the test runs a copy, which has none.
# Usage: portal_shortcuts.sh KESTRUM KWIN_KEYS ARTIFACTS
set -euo pipefail

if [ "${1:-}" != --in-session ]; then
  kestrum=$1 kwin_keys=$2 artifacts=$3
  mkdir -p "$artifacts"
  work=$(mktemp -d /tmp/kestrum-portal-XXXXXX)
  trap 'cp -r "$work/logs" "$artifacts/" 2>/dev/null || true; rm -rf "$work"' EXIT
  mkdir -p "$work/bin" "$work/program" "$work/home" "$work/tmp" "$work/logs" \
    "$work/data/applications" "$work/config" "$work/cache"
  mkdir -m 700 "$work/run"
  cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
  cp "$kwin_keys" "$work/bin/kwin_keys"
  cp "$kestrum" "$work/program/kestrum"
  # KWin lets a program use its fake input only where a desktop file of
  # that program asks for it.
  cat >"$work/data/applications/kwin_keys.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=kwin_keys
Exec=$work/bin/kwin_keys
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
DESKTOP
  # A key the user gave Kestrum's first command in the desktop's settings
  # before: the desktop keeps it, and Kestrum names it.
  printf '[kestrum]\n_k_friendly_name=kestrum\ncategory1=Meta+1,none,category1\n' \
    >"$work/config/kglobalshortcutsrc"
  # The session's environment, which the bus gives the portals it starts.
  unset DISPLAY LANGUAGE LC_MESSAGES
  export HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run \
    XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
    XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=kestrum-kwin \
    QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=1
  # The bus and the portals write to the log; the test's own word to fd 3.
  exec 3>&2
  dbus-run-session -- bash "$0" --in-session "$work" 2>"$work/logs/bus.log"
  echo "1 passed, 0 failed"
  exit 0
fi

work=$2
pids=()
stop() { for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done; }
trap stop EXIT
fail() {
  echo "FAIL: $*" >&3
  exit 1
}
until_true() { # seconds, command...: true once the command is
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
on_bus() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
start=$(date +%s)

# KWin tells the programs it starts where its XWayland is.
printf '#!/bin/sh\necho "$DISPLAY" >%s/display\n' "$work" >"$work/bin/tell-display"
chmod +x "$work/bin/tell-display"
env -u WAYLAND_DISPLAY "$work/bin/kwin_wayland" --virtual --xwayland --socket kestrum-kwin \
  --width 1280 --height 800 "$work/bin/tell-display" >"$work/logs/kwin.log" 2>&1 &
pids+=($!)
until_true 30 test -s "$work/display" || fail "KWin did not start: $(tail -5 "$work/logs/kwin.log")"
until_true 30 on_bus org.kde.kglobalaccel || fail "KWin's key daemon did not start"

for c in first second third; do mkdir -p "$work/$c"; done
printf '%s' $'[类别]\nfirst='"$work/first"$'\nsecond='"$work/second"$'\nthird='"$work/third" |
  sed 's/$/\r/' | iconv -f utf-8 -t gb18030 >"$work/program/tuckpad.ini"
DISPLAY=$(cat "$work/display") QT_QPA_PLATFORM= "$work/program/kestrum" >"$work/logs/kestrum.log" 2>&1 &
pids+=($!)

# The portal files the keys with KDE's key daemon under the session's name.
component() {
  gdbus call --session -d org.kde.kglobalaccel -o /kglobalaccel \
    -m org.kde.KGlobalAccel.allComponents 2>/dev/null | grep -o "/component/[A-Za-z0-9_]*kestrum"
}
shortcuts() {
  [ -n "$(component)" ] && gdbus call --session -d org.kde.kglobalaccel -o "$(component)" \
    -m org.kde.kglobalaccel.Component.allShortcutInfos 2>/dev/null
}
until_true 30 eval 'shortcuts | grep -q "'"'choose'"'"' ||
  fail "Kestrum's keys never reached the desktop: $(shortcuts)"
shortcuts >"$work/logs/shortcuts.txt"
for id in category1 category2 category9 choose; do
  grep -q "'$id'" "$work/logs/shortcuts.txt" || fail "the desktop has no key for $id"
done
echo "the desktop holds Kestrum's keys ($(component))"
until_true 5 grep -q "Ctrl+Alt+1: .*Meta+1" "$work/logs/kestrum.log" ||
  fail "the key the desktop kept for the 1st category is not named: $(cat "$work/logs/kestrum.log")"

# Files of one capture: the first line names the file, stored with CR LF.
expect_file() {
  local path=$1 text=$2
  until_true 6 test -s "$path" || fail "no $path; there are: $(ls "$work"/{first,second,third})"
  [ "$(cat "$path")" = "$(printf '%s' "$text" | sed 's/$/\r/' | head -c -1)" ] ||
    fail "$path holds '$(cat -A "$path")'"
}
# A native Wayland program has the keyboard when the keys are typed: keys
# taken on the X11 display would not come.
GDK_BACKEND=wayland /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
window = Gtk.Window(title="native")
window.connect("focus-in-event", lambda *_: open(sys.argv[1], "w").close())
window.show_all()
Gtk.main()' "$work/native-focused" 2>"$work/logs/gtk.log" &
pids+=($!)
until_true 10 test -e "$work/native-focused" || fail "the native window never had the focus"
printf 'from the clipboard' |
  DISPLAY=$(cat "$work/display") xclip -quiet -selection clipboard 2>/dev/null &
pids+=($!)
sleep 0.3
"$work/bin/kwin_keys" 29 56 3 || fail "the keys were not typed" # Ctrl+Alt+2
expect_file "$work/second/fromtheclipboard.txt" 'from the clipboard'
"$work/bin/kwin_keys" 29 56 4 # Ctrl+Alt+3
expect_file "$work/third/fromtheclipboard.txt" 'from the clipboard'
[ -z "$(ls "$work/first")" ] || fail "the first category got a capture"
echo "Ctrl+Alt+2 and Ctrl+Alt+3 from KWin stored the clipboard in the 2nd and 3rd category"
echo "ran $(($(date +%s) - start)) s"
