#!/usr/bin/env bash
# The editor under a Wayland compositor (weston) started here, with a runtime
# folder and socket of its own:
#  1. weston's headless back end: the WaylandSession tests of app_tests (the
#     real main window and Qt services: open, type, save). That back end has
#     no seat, and without a seat Wayland has no keyboard and no clipboard.
#  2. weston's X11 back end on a private Xvfb, which gives weston a seat whose
#     keyboard xdotool drives: the same tests with the clipboard steps, the
#     real program typed into (type, copy, paste, save; the copy read by
#     another program), and the clipboard filter through wl-clipboard.
# Exit 77 (skipped) only where weston or Qt's Wayland plugin is missing or
# weston cannot start. Usage: wayland_session.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
MORAVEL=$BUILD/src/app/moravel
MTEXT=$BUILD/src/cli/moravel-text
TESTS=$BUILD/tests/app_tests
skip() { echo "SKIP: $*"; exit 77; }

command -v weston >/dev/null || skip "weston is not installed (scripts/deps.sh installs it)"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
[ -f "$plugins/platforms/libqwayland-generic.so" ] || skip "Qt's Wayland plugin is not installed (qt6-wayland)"
for tool in Xvfb xdotool wl-copy wl-paste; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$MORAVEL" ] && [ -x "$MTEXT" ] && [ -x "$TESTS" ] || { echo "build moravel, moravel-text and app_tests first"; exit 1; }

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
# Recovery copies of editors this script kills stay in the run's own folder.
export XDG_STATE_HOME=$WORK/state
RUNTIME=$(mktemp -d)  # XDG_RUNTIME_DIR: private to this run
chmod 0700 "$RUNTIME"
WESTON_PID=
EDITOR_PID=
WORD=wlfilter$$  # the filter's argument, unique to this run
stop_weston() {
  if [ -n "$WESTON_PID" ]; then
    kill "$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null
  fi
  WESTON_PID=
}
cleanup() {
  [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null
  # wl-copy serves the clipboard in the background; end the ones of this
  # run's compositor (they end with it anyway).
  for pid in $(pgrep -x wl-copy); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$RUNTIME" && kill "$pid" 2>/dev/null
  done
  stop_weston
  stop_xvfb
  rm -rf "$WORK" "$RUNTIME"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$RUNTIME ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY DISPLAY

start_weston() {  # BACKEND SOCKET [weston options]
  local backend=$1 socket=$2
  shift 2
  weston --backend="$backend" --socket="$socket" --idle-time=0 --no-config "$@" >"$WORK/weston-$socket.log" 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 100); do
    [ -S "$RUNTIME/$socket" ] && grep -q 'launching.*weston-desktop-shell' "$WORK/weston-$socket.log" && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.5  # the shell client binds
  if ! kill -0 "$WESTON_PID" 2>/dev/null || [ ! -S "$RUNTIME/$socket" ]; then
    tail -20 "$WORK/weston-$socket.log"
    return 1
  fi
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
}

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

run_session_tests() {  # NAME [SEAT]: WaylandSession.* under the running compositor
  local out rc
  out=$(MORAVEL_WAYLAND_SESSION=1 MORAVEL_WAYLAND_SEAT=${2:-} timeout 120 "$TESTS" --gtest_filter='WaylandSession.*' 2>&1)
  rc=$?
  echo "$out" | grep -E '^\[|no seat|Failure|Expected|Which is|qt\.qpa'
  if [ $rc -ne 0 ]; then fail "$1: app_tests exited with $rc"; return; fi
  if echo "$out" | grep -q '\[  SKIPPED \]' || ! echo "$out" | grep -q '\[  PASSED  \] 2 tests'; then
    fail "$1: the Wayland tests did not all run"
  fi
}

# ---- 1. The headless back end ---------------------------------------------
start_weston headless-backend.so "moravel-headless-$$" \
  || skip "weston's headless back end could not start here (log above)"
echo "== weston, headless back end"
run_session_tests headless
stop_weston

# ---- 2. The X11 back end on Xvfb: a seat ----------------------------------
start_xvfb "$WORK" 1280x1024x24 || exit 1
XDISPLAY=$DISPLAY
export QT_QPA_PLATFORM=wayland
start_weston x11-backend.so "moravel-seat-$$" --use-pixman --width=1024 --height=768 \
  || { echo "weston's X11 back end did not start"; exit 1; }
unset DISPLAY  # Wayland clients only: no X fallback
key() { DISPLAY=$XDISPLAY xdotool "$@"; }
echo "== weston, X11 back end (with a seat)"
run_session_tests seat 1

# The real program, typed into through weston's keyboard. WAYLAND_DEBUG logs
# the protocol: the keyboard's enter event says the window has the focus.
printf '\xbc\xd7\xd2\xd2\r\n' >"$WORK/doc.txt"  # 甲乙 in GBK
WAYLAND_DEBUG=client "$MORAVEL" "$WORK/doc.txt" >"$WORK/editor.log" 2>&1 &
EDITOR_PID=$!
focused=0
for _ in $(seq 300); do
  grep -q 'wl_keyboard@[0-9]*\.enter(' "$WORK/editor.log" && { focused=1; break; }
  kill -0 "$EDITOR_PID" 2>/dev/null || break
  sleep 0.1
done
if [ $focused -eq 1 ]; then
  sleep 0.5
  key type --delay 30 'abc'
  key key ctrl+a ctrl+c
  sleep 0.5
  key key ctrl+End ctrl+v ctrl+s
  expected=$(printf 'abc\xbc\xd7\xd2\xd2\r\nabc\xbc\xd7\xd2\xd2\r\n' | od -An -tx1)
  saved=
  for _ in $(seq 50); do
    saved=$(od -An -tx1 "$WORK/doc.txt")
    [ "$saved" = "$expected" ] && break
    sleep 0.2
  done
  [ "$saved" = "$expected" ] && echo "ok   typed, copied, pasted and saved" \
    || { fail "the saved file"; od -c "$WORK/doc.txt"; }
  # Another program reads what the editor copied.
  timeout 10 wl-paste --no-newline >"$WORK/copied" 2>"$WORK/paste.err"
  printf 'abc甲乙\r\n' | cmp -s - "$WORK/copied" && echo "ok   the editor's copy reaches other programs" \
    || { fail "the editor's copy: other programs read"; od -c "$WORK/copied" | head -5; cat "$WORK/paste.err"; }
else
  fail "the editor's window never had the keyboard focus"; tail -5 "$WORK/editor.log"
fi
kill "$EDITOR_PID" 2>/dev/null
wait "$EDITOR_PID" 2>/dev/null
EDITOR_PID=

# The clipboard filter: another program's text converted, and still there
# once moravel has ended.
crlf() { sed 's/$/\r/' "$1"; }
filter_case() {  # NAME INPUT EXPECTED
  timeout 10 wl-copy <"$2" || { fail "$1: wl-copy"; return; }
  timeout 60 "$MORAVEL" "$WORD" >"$WORK/filter.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { fail "$1: moravel exited with $rc"; cat "$WORK/filter.out"; return; }
  timeout 10 wl-paste --no-newline >"$WORK/filtered" 2>"$WORK/paste.err"
  if cmp -s "$WORK/filtered" "$3"; then echo "ok   filter: $1"; else
    fail "filter: $1"; diff <(od -c "$3") <(od -c "$WORK/filtered") | head -20; fi
}
printf '这是一段\n被折断的\n文字。\n\n第二段 has\nASCII words\n' >"$WORK/text.in"
crlf "$WORK/text.in" | "$MTEXT" linedlcp >"$WORK/text.expected"
filter_case "reflow" "$WORK/text.in" "$WORK/text.expected"
printf '名称\t数量\t单价\n苹果\t3\t5\n梨\t4\t6\n' >"$WORK/table.in"
crlf "$WORK/table.in" | "$MTEXT" text2table --hmerge --vmerge --hrows 1 --vcols 1 >"$WORK/table.expected"
filter_case "table" "$WORK/table.in" "$WORK/table.expected"

# Without wl-clipboard the filter can neither read nor set the clipboard
# under Wayland: it says so in a message box (closed here with Enter), ends
# with 1 and leaves the clipboard alone.
printf 'untouched\n' | timeout 10 wl-copy
env PATH=/nonexistent "$MORAVEL" "$WORD" >/dev/null 2>&1 &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  for _ in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || break
    key key Return
    sleep 0.5
  done
  wait "$pid"
  rc=$?
  [ $rc -eq 1 ] && echo "ok   filter without wl-clipboard: a message, exit 1" \
    || fail "filter without wl-clipboard ended with $rc"
else
  wait "$pid"
  fail "filter without wl-clipboard ended at once ($?) without waiting on a message"
fi
[ "$(timeout 10 wl-paste --no-newline)" = "untouched" ] || fail "filter without wl-clipboard changed the clipboard"

echo "$failures failed"
exit $((failures > 0))
