#!/usr/bin/env bash
# Nothing typed is lost when the editor is killed: the real editor on a
# private Xvfb (with its own home and XDG folders) is typed into with
# xdotool, once into a new text and once into an opened file; once the
# recovery copy is written it is killed with SIGKILL and started again, the
# offer of the copy is accepted, and the text must come back exactly (read
# through the clipboard for the new text, through a save for the file).
# Usage: recovery_kill.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
MORAVEL=$BUILD/src/app/moravel
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$MORAVEL" ] || { echo "build moravel first"; exit 1; }

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
EDITOR_PID=
cleanup() {
  [ -n "$EDITOR_PID" ] && kill -9 "$EDITOR_PID" 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export HOME=$WORK/home XDG_STATE_HOME=$WORK/state XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8
COPIES=$XDG_STATE_HOME/moravel
start_xvfb "$WORK" 1280x1024x24 || exit 1

# The editor's visible top-level window with `title` in its name, focused
# and under the pointer (there is no window manager to give it the focus).
focus_window() {  # PID TITLE
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | tail -n1)
    [ -n "$id" ] && break
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  sleep 0.5
  xdotool mousemove --window "$id" 40 40 windowfocus --sync "$id" 2>/dev/null
  sleep 0.3
}
# Starts the editor; once more when it could not reach the X server (seen
# now and then on a loaded machine with other X servers coming and going).
start_editor() {  # [FILE]
  local try
  for try in 1 2; do
    : >"$WORK/start.log"
    "$MORAVEL" "$@" >"$WORK/start.log" 2>&1 &
    EDITOR_PID=$!
    sleep 1
    kill -0 "$EDITOR_PID" 2>/dev/null || ! grep -q 'platform plugin' "$WORK/start.log" && break
    wait "$EDITOR_PID" 2>/dev/null
    cat "$WORK/start.log" >>"$WORK/editor.log"
    echo "note: the editor could not reach the X server; starting it again"
  done
}
kill_editor() {
  kill -9 "$EDITOR_PID" 2>/dev/null
  wait "$EDITOR_PID" 2>/dev/null
  EDITOR_PID=
}
# The text of the recovery copy, as UTF-8 (the text after the header's empty line).
copy_text() {
  local f hdr
  f=$(ls "$COPIES"/*.mvrec 2>/dev/null | head -n1)
  [ -n "$f" ] || return 1
  hdr=$(LC_ALL=C awk '{ n += length($0) + 1; if ($0 == "") { print n; exit } }' "$f")
  [ -n "$hdr" ] && tail -c +$((hdr + 1)) "$f" | iconv -f UTF-16LE -t UTF-8
}
# Waits (up to 40 s) until the copy holds EXPECTED.
wait_for_copy() {  # EXPECTED
  for _ in $(seq 400); do
    [ "$(copy_text)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Accepts the offer (its default button is 恢复) once it shows.
accept_offer() {
  focus_window "$EDITOR_PID" "恢复未保存的文字" || return 1
  xdotool key Return
}

# ---- 1. A new text -----------------------------------------------------------
start_editor
focus_window "$EDITOR_PID" "Moravel" || { fail "no editor window"; tail "$WORK/editor.log" "$WORK/start.log"; exit 1; }
# Keys for ASCII; the Chinese comes in by a paste (xdotool's keys for
# characters missing from the keyboard map lose a character now and then).
xdotool type --delay 40 'abc '
printf '你好' | xclip -i -selection clipboard
sleep 0.3
xdotool key ctrl+v Return
xdotool type --delay 40 'line 2'
expected=$(printf 'abc 你好\r\nline 2')
if wait_for_copy "$expected"; then
  echo "ok   the new text's copy is written"
else
  fail "the new text's copy"; copy_text | od -c | head
fi
kill_editor
[ "$(stat -c %a "$COPIES")" = 700 ] || fail "the recovery folder is $(stat -c %a "$COPIES"), not 700"

start_editor
if accept_offer; then
  sleep 1
  focus_window "$EDITOR_PID" "Moravel"
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  got=$(timeout 5 xclip -o -selection clipboard)
  [ "$got" = "$expected" ] && echo "ok   the new text recovered exactly" \
    || { fail "the recovered new text"; printf '%s' "$got" | od -c | head; }
else
  fail "no offer after the kill"; tail "$WORK/editor.log" "$WORK/start.log"
fi
kill_editor

# ---- 2. An opened file ---------------------------------------------------------
rm -f "$COPIES"/*
printf '\xbc\xd7\xd2\xd2\r\n' >"$WORK/doc.txt"  # 甲乙 in GBK
start_editor "$WORK/doc.txt"
focus_window "$EDITOR_PID" "doc.txt" || { fail "no window for the file"; exit 1; }
xdotool key ctrl+End
xdotool type --delay 40 'end'
if wait_for_copy "$(printf '甲乙\r\nend')"; then
  echo "ok   the file's copy is written"
else
  fail "the file's copy"; copy_text | od -c | head
fi
kill_editor
# The file on disk is as it was saved.
[ "$(od -An -tx1 "$WORK/doc.txt")" = "$(printf '\xbc\xd7\xd2\xd2\r\n' | od -An -tx1)" ] || fail "the file changed before a save"

start_editor "$WORK/doc.txt"
if accept_offer; then
  sleep 1
  focus_window "$EDITOR_PID" "doc.txt"
  xdotool key ctrl+s
  want=$(printf '\xbc\xd7\xd2\xd2\r\nend' | od -An -tx1)
  saved=
  for _ in $(seq 50); do
    saved=$(od -An -tx1 "$WORK/doc.txt")
    [ "$saved" = "$want" ] && break
    sleep 0.2
  done
  [ "$saved" = "$want" ] && echo "ok   the file's text recovered exactly and saved in its encoding" \
    || { fail "the recovered file"; od -c "$WORK/doc.txt"; }
  # The save removed the copy.
  sleep 0.5
  ls "$COPIES"/*.mvrec >/dev/null 2>&1 && fail "a copy is left after the save"
else
  fail "no offer for the file after the kill"; tail "$WORK/editor.log" "$WORK/start.log"
fi
# A clean close (文件, 退出) leaves nothing behind.
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 100); do
  kill -0 "$EDITOR_PID" 2>/dev/null || break
  sleep 0.1
done
kill_editor
leftover=$(ls -A "$COPIES")
[ -z "$leftover" ] || fail "left in the recovery folder after a clean close: $leftover"

echo "$failures failed"
exit $((failures > 0))
