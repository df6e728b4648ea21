#!/usr/bin/env bash
# Runs the random session test on new seeds for as long as asked, five seeds
# at a time; a failing seed prints its shortest step list. A seed that finds
# a fault joins kFixedSeeds in tests/app/window/random_session_test.cpp once
# the fault is mended. A crash shrinks nothing: MORAVEL_SESSION_TRACE=1 shows
# the steps as they run and MORAVEL_SESSION_KEEP=I,J,... runs only those of a
# seed, to cut a crashing session down from outside.
# Usage: tools/random_session.sh BUILD_DIR [SECONDS (600)] [FIRST_SEED (random)] [STEPS (1000)]
set -u
BUILD=${1:?build dir}
SECONDS_WANTED=${2:-600}
SEED=${3:-$((RANDOM * 32768 + RANDOM))}
STEPS=${4:-1000}
TESTS=$BUILD/tests/app_tests
[ -x "$TESTS" ] || { echo "build app_tests first"; exit 1; }
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
end=$(($(date +%s) + SECONDS_WANTED))
failed=0
while [ "$(date +%s)" -lt "$end" ]; do
  echo "== seeds $SEED to $((SEED + 4)), $STEPS steps each"
  if ! MORAVEL_SESSION_SEEDS="$SEED:5" MORAVEL_SESSION_STEPS="$STEPS" "$TESTS" \
      --gtest_also_run_disabled_tests --gtest_filter='RandomSession.DISABLED_NewSeeds' >"${TMPDIR:-/tmp}/random_session.$$" 2>&1; then
    failed=1
    if grep -q 'As Text' "${TMPDIR:-/tmp}/random_session.$$"; then
      sed -n '/As Text/,/^  ""/p' "${TMPDIR:-/tmp}/random_session.$$"
    else
      # No seed failed: the run itself did (a crash, or no test program).
      tail -n 20 "${TMPDIR:-/tmp}/random_session.$$"
    fi
  fi
  SEED=$((SEED + 5))
done
rm -f "${TMPDIR:-/tmp}/random_session.$$"
exit $failed
