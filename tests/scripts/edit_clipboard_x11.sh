#!/usr/bin/env bash
# The Edit menu's cut, copy and paste against a real X server, with xclip as
# the other program: runs the RealClipboard tests of app_tests inside an Xvfb
# of its own. Usage: edit_clipboard_x11.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
TESTS=$BUILD/tests/app_tests
for tool in Xvfb xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$TESTS" ] || { echo "build app_tests first"; exit 1; }

WORK=$(mktemp -d)
XPID=
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$WORK/display")
export QT_QPA_PLATFORM=xcb MORAVEL_REAL_CLIPBOARD=1 ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY XAUTHORITY

out=$(timeout 120 "$TESTS" --gtest_filter='RealClipboard.*' 2>&1)
rc=$?
echo "$out"
# A skip here means the test did not really run: that is a failure.
if [ $rc -eq 0 ] && echo "$out" | grep -q '\[  SKIPPED \]'; then
  echo "FAIL: the real-clipboard test was skipped"; exit 1
fi
if [ $rc -eq 0 ] && ! echo "$out" | grep -q '\[       OK \] RealClipboard'; then
  echo "FAIL: no real-clipboard test ran"; exit 1
fi
exit $rc
