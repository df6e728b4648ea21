#!/usr/bin/env bash
# Typing Chinese through a real input-method framework: ibus with its pinyin
# engine (libpinyin), started here on a private Xvfb with a session bus, a
# home and runtime folders of its own. The InputMethodSession tests of
# app_tests then type pinyin with xdotool into a plain Qt text box (the
# control) and into the editor, check that the framework's candidate window
# stands at the caret after every move, commit, and save.
# Exit 77 (skipped) only where the framework cannot start here.
# Usage: input_method_session.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
TESTS=$BUILD/tests/app_tests
skip() { echo "SKIP: $*"; exit 77; }

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
for tool in Xvfb xdotool dbus-daemon ibus-daemon ibus; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
LIBEXEC=/usr/libexec
[ -x "$LIBEXEC/ibus-engine-libpinyin" ] || { echo "missing ibus-libpinyin (scripts/deps.sh installs it)"; exit 1; }
[ -f "$plugins/platforminputcontexts/libibusplatforminputcontextplugin.so" ] \
  || skip "Qt has no ibus input context plugin here"
[ -x "$TESTS" ] || { echo "build app_tests first"; exit 1; }

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
BUS_PID=
IBUS_PID=
cleanup() {
  [ -n "$IBUS_PID" ] && kill "$IBUS_PID" 2>/dev/null && wait "$IBUS_PID" 2>/dev/null
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

# Nothing of the user's: settings, caches and sockets live in WORK.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache
export XDG_DATA_HOME=$WORK/home/.local/share XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=0
unset IBUS_ADDRESS GTK_IM_MODULE XMODIFIERS

start_xvfb "$WORK" 1280x800x24 || exit 1
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid" \
  || skip "no session bus could be started"
BUS_PID=$(cat "$WORK/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")

# ibus: its daemon with the candidate window's panel and a settings store in
# memory; the pinyin engine made the one in use.
ibus-daemon --replace --panel="$LIBEXEC/ibus-ui-gtk3" --config="$LIBEXEC/ibus-memconf" >"$WORK/ibus.log" 2>&1 &
IBUS_PID=$!
engine=
for _ in $(seq 100); do
  kill -0 "$IBUS_PID" 2>/dev/null || break
  # (`ibus engine NAME` may report failure while it sets the engine.)
  ibus engine libpinyin >/dev/null 2>&1
  engine=$(ibus engine 2>/dev/null)
  [ "$engine" = libpinyin ] && break
  sleep 0.2
done
if [ "$engine" != libpinyin ]; then
  tail -20 "$WORK/ibus.log"
  skip "ibus or its pinyin engine did not start here"
fi
export IBUS_ADDRESS=$(ibus address)
sleep 1  # the panel and the engine settle

out=$(QT_IM_MODULE=ibus MORAVEL_IM_SESSION=ibus MORAVEL_IM_CANDIDATE_CLASS=ibus-ui-gtk3 \
  MORAVEL_IM_SWITCH_ON="ibus engine libpinyin" \
  timeout 300 "$TESTS" --gtest_filter='InputMethodSession.*' 2>&1)
rc=$?
echo "$out" | grep -E '^\[|Failure|Expected|Which is|candidate window|SKIP'
control_ok=0
echo "$out" | grep -q '\[       OK \] InputMethodSession.ControlTextBox' && control_ok=1
editor_ok=0
echo "$out" | grep -q '\[       OK \] InputMethodSession.Editor' && editor_ok=1
if [ $control_ok -eq 1 ] && [ $editor_ok -eq 1 ]; then
  echo "ok   ibus: the control and the editor"
  exit 0
fi
if [ $control_ok -eq 0 ]; then
  echo "FAIL ibus: the plain Qt text box fails too: the framework misbehaves here, not (only) the editor"
else
  echo "FAIL ibus: the plain Qt text box works, the editor does not"
fi
echo "(app_tests exited with $rc)"
exit 1
