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

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
# Recovery copies of editors this script kills stay in the run's own folder.
export XDG_STATE_HOME=$WORK/state
cleanup() {
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "$WORK" || exit 1
export MORAVEL_REAL_CLIPBOARD=1 ASAN_OPTIONS=detect_leaks=0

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
