#!/usr/bin/env bash
# `moravel --print-pdf OUT FILE` killed with SIGKILL while it prints, several
# times: OUT keeps its old content and mode, and nothing else is left in its
# folder (no temporary file). Usage: print_pdf_kill.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
MORAVEL=$BUILD/src/app/moravel
[ -x "$MORAVEL" ] || { echo "build moravel first"; exit 1; }
WORK=$(mktemp -d)
# Recovery copies of editors this script kills stay in the run's own folder.
export XDG_STATE_HOME=$WORK/state
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Some hundred pages, so that the job runs long enough to be killed in it.
python3 -c '
import sys
sys.stdout.write("这是一行用来打印的中文文字，一页又一页。\r\n" * 12000)' > "$WORK/in.txt"
mkdir "$WORK/out"
printf 'old' > "$WORK/out/doc.pdf"
chmod 0640 "$WORK/out/doc.pdf"

# True once the process has a file of the output folder open: its pages are
# being written.
writing() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    case $(readlink "$fd" 2>/dev/null) in "$WORK/out/"*) return 0 ;; esac
  done
  return 1
}

for round in 1 2 3; do
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$MORAVEL" --print-pdf "$WORK/out/doc.pdf" "$WORK/in.txt" > /dev/null 2>&1 &
  pid=$!
  seen=0
  for _ in $(seq 1 1200); do
    if writing "$pid"; then seen=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  sleep 0.3
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$seen" = 1 ] || fail "round $round: the job was not seen writing before it ended"
  left=$(ls -A "$WORK/out")
  [ "$left" = "doc.pdf" ] || fail "round $round: the folder holds: $left"
  [ "$(cat "$WORK/out/doc.pdf")" = "old" ] || fail "round $round: the old file changed"
  [ "$(stat -c %a "$WORK/out/doc.pdf")" = 640 ] || fail "round $round: the old file's mode changed"
done

# Left to finish, the same run replaces the file with the PDF, mode kept.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  timeout 600 "$MORAVEL" --print-pdf "$WORK/out/doc.pdf" "$WORK/in.txt" > /dev/null 2> "$WORK/err"
status=$?
[ "$status" = 0 ] || fail "a full run: exit status $status ($(head -c 300 "$WORK/err"))"
[ "$(head -c 4 "$WORK/out/doc.pdf")" = "%PDF" ] || fail "a full run: no PDF written"
[ "$(stat -c %a "$WORK/out/doc.pdf")" = 640 ] || fail "a full run: the mode changed"
[ "$(ls -A "$WORK/out")" = "doc.pdf" ] || fail "a full run: the folder holds: $(ls -A "$WORK/out")"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
