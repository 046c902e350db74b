#!/usr/bin/env bash
# Later starts never run beside the running Kestrum, whatever became of its
# socket or its folder: the running one makes a removed socket file again,
# so a later start still hands over; with the running one stopped
# (SIGSTOP) a later start says why in a message box and ends;
# with a runtime folder too deep for a socket address it hands over; with
# $TMPDIR/kestrum-UID planted by another user (XDG_RUNTIME_DIR unset) every
# start takes the same folder of the user's own, so a killed run's working
# files are found there by the next start.
# Usage: second_starts.sh KESTRUM ARTIFACTS
source "$(dirname "$0")/desktop.sh" "$2" "$1"
mkdir -p "$work/alpha"
settings $'[类别]\nalpha='"$work/alpha"
unset XDG_CACHE_HOME

running() { pgrep -f "$program/kestrum" | wc -l; }

# A later start that must not run: its message box comes up, is answered,
# and the start ends with a failure, having said why on its output too.
refused_start() { # NAME
  "$program/kestrum" >"$artifacts/$1.log" 2>&1 &
  local pid=$! box status=0
  box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1) ||
    fail "$1: no message box"
  shot "$1"
  xdotool windowactivate --sync "$box" key Return
  wait "$pid" || status=$?
  [ "$status" -eq 1 ] || fail "$1: the refused start ended with $status"
  grep -q "没有回应" "$artifacts/$1.log" || fail "$1: no reason given: $(cat "$artifacts/$1.log")"
}

# A later start that hands over ends at once, successfully.
handed_over() { # NAME
  timeout 20 "$program/kestrum" >"$artifacts/$1.log" 2>&1 || fail "$1: the later start failed"
  [ "$(running)" -eq 1 ] || fail "$1: a second instance is running"
}

stop_kestrum() { kill -KILL "$kestrum_pid"; wait "$kestrum_pid" 2>/dev/null || true; }

# The socket file removed under the running one.
start_kestrum
printf 'typed' >"$private/alphatemp.txt"
rm "$private/instance.socket"
handed_over removed-socket
[ -f "$private/alphatemp.txt" ] || fail "removed socket: the working file is gone"
echo "removed socket: made again, and the later start handed over"

# The running one stopped: the later start is not kept waiting for ever.
stop_kestrum
start_kestrum
kill -STOP "$kestrum_pid"
before=$(date +%s)
refused_start stopped
kill -CONT "$kestrum_pid"
echo "stopped instance: the later start ended after $(($(date +%s) - before)) s with a reason"
stop_kestrum

# A runtime folder whose socket path does not fit a socket address.
export XDG_RUNTIME_DIR=$work/run-$(printf 'r%.0s' $(seq 90))
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_kestrum
[ -S "$XDG_RUNTIME_DIR/kestrum/instance.socket" ] || fail "long runtime folder: no socket"
handed_over long-runtime-folder
echo "long runtime folder (${#XDG_RUNTIME_DIR} characters): the later start handed over"
stop_kestrum
unset XDG_RUNTIME_DIR

# The usual folder planted by another user.
if [ "$(id -u)" -eq 0 ]; then
  rm -rf "$private"
  mkdir -m 777 "$private"
  chown 65534 "$private"
  own="$work/.cache/kestrum-$(id -u)"
  start_kestrum
  [ -S "$own/instance.socket" ] || fail "planted folder: not in $own"
  handed_over planted-folder
  printf 'typed' >"$own/alphatemp.txt"
  stop_kestrum
  start_kestrum
  [ -S "$own/instance.socket" ] && [ -f "$own/alphatemp.txt" ] ||
    fail "planted folder: the next start did not come back to $own"
  [ -z "$(ls -A "$private")" ] || fail "planted folder: something was written into it"
  echo "planted folder: every start takes $own"
else
  echo "planted folder: skipped (making a folder of another user needs root)"
fi
echo "PASS"
