#!/usr/bin/env bash
# Typing Chinese through the real input-method frameworks of Linux desktops,
# each with its pinyin engine: ibus (libpinyin) and fcitx5 (its pinyin),
# started here one after the other on a private Xvfb with a session bus, a
# home and runtime folders of its own. Under each, the InputMethodSession
# tests of app_tests type pinyin with xdotool into a plain Qt text box (the
# control) and into the editor, check that the framework's candidate window
# stands at the caret after every move, commit, and save.
# Exit 77 (skipped) only where no framework can start here.
# Usage: input_method_session.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
TESTS=$BUILD/tests/app_tests
LIBEXEC=/usr/libexec
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb xdotool dbus-daemon ibus-daemon ibus fcitx5 fcitx5-remote; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$LIBEXEC/ibus-engine-libpinyin" ] || { echo "missing ibus-libpinyin (scripts/deps.sh installs it)"; exit 1; }
[ -x "$TESTS" ] || { echo "build app_tests first"; exit 1; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platforminputcontexts

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
BUS_PID=
IM_PID=
stop_framework() {
  if [ -n "$IM_PID" ]; then
    kill "$IM_PID" 2>/dev/null
    wait "$IM_PID" 2>/dev/null
  fi
  IM_PID=
}
cleanup() {
  stop_framework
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
unset IBUS_ADDRESS GTK_IM_MODULE XMODIFIERS QT_IM_MODULE

start_xvfb "$WORK" 1280x800x24 || exit 1
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid" \
  || skip "no session bus could be started"
BUS_PID=$(cat "$WORK/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")

failures=0
ran=0
# The tests under the running framework: NAME QT_IM_MODULE CANDIDATE_CLASS
# SWITCH_ON CLICK (what a click while composing does: commits or drops)
run_tests() {
  local name=$1 out rc control_ok=0 editor_ok=0
  out=$(QT_IM_MODULE=$2 MORAVEL_IM_SESSION=$name MORAVEL_IM_CANDIDATE_CLASS=$3 MORAVEL_IM_SWITCH_ON=$4 \
    MORAVEL_IM_CLICK=$5 \
    timeout 300 "$TESTS" --gtest_filter='InputMethodSession.*' 2>&1)
  rc=$?
  ran=$((ran + 1))
  echo "$out" | grep -E '^\[ *(OK|FAILED|SKIPPED) *\] InputMethodSession|Failure|Expected|Which is|candidate window'
  echo "$out" | grep -q '\[       OK \] InputMethodSession.ControlTextBox' && control_ok=1
  echo "$out" | grep -q '\[       OK \] InputMethodSession.Editor' && editor_ok=1
  if [ $control_ok -eq 1 ] && [ $editor_ok -eq 1 ]; then
    echo "ok   $name: the control and the editor"
    return
  fi
  echo "$out" | tail -30
  if false; then :
  elif [ $control_ok -eq 0 ]; then
    echo "FAIL $name: the plain Qt text box fails too: the framework misbehaves here, not (only) the editor (exit $rc)"
    failures=$((failures + 1))
  else
    echo "FAIL $name: the plain Qt text box works, the editor does not (exit $rc)"
    failures=$((failures + 1))
  fi
}

# ---- ibus: its daemon with the candidate window's panel, settings in memory
if [ -f "$plugins/libibusplatforminputcontextplugin.so" ]; then
  ibus-daemon --replace --panel="$LIBEXEC/ibus-ui-gtk3" --config="$LIBEXEC/ibus-memconf" >"$WORK/ibus.log" 2>&1 &
  IM_PID=$!
  up=0
  for _ in $(seq 100); do
    kill -0 "$IM_PID" 2>/dev/null || break
    [ -n "$(ibus address 2>/dev/null)" ] && ibus list-engine 2>/dev/null | grep -q libpinyin && { up=1; break; }
    sleep 0.2
  done
  if [ $up -eq 1 ]; then
    export IBUS_ADDRESS=$(ibus address)
    sleep 1  # the panel settles
    echo "== ibus, libpinyin"
    run_tests ibus ibus ibus-ui-gtk3 "ibus engine libpinyin" commits
  else
    echo "ibus did not start here:"; tail -20 "$WORK/ibus.log"
  fi
  stop_framework
  unset IBUS_ADDRESS
else
  echo "Qt has no ibus input context plugin here: ibus not tried"
fi

# ---- fcitx5: pinyin in its input-method group, switched on by the test -----
if [ -f "$plugins/libfcitx5platforminputcontextplugin.so" ]; then
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
  fcitx5 --replace >"$WORK/fcitx5.log" 2>&1 &
  IM_PID=$!
  up=0
  for _ in $(seq 100); do
    kill -0 "$IM_PID" 2>/dev/null || break
    grep -q 'Loaded addon pinyin' "$WORK/fcitx5.log" && fcitx5-remote >/dev/null 2>&1 && { up=1; break; }
    sleep 0.2
  done
  if [ $up -eq 1 ]; then
    sleep 1
    echo "== fcitx5, pinyin"
    run_tests fcitx5 fcitx fcitx "fcitx5-remote -o" drops
  else
    echo "fcitx5 did not start here:"; tail -20 "$WORK/fcitx5.log"
  fi
  stop_framework
else
  echo "Qt has no fcitx5 input context plugin here (fcitx5-frontend-qt6): fcitx5 not tried"
fi

[ $ran -gt 0 ] || skip "no input-method framework could start here"
echo "$failures failed"
exit $((failures > 0))
