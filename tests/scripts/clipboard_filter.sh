#!/usr/bin/env bash
# The clipboard filter against a real X server: another program (xclip) puts
# text on the clipboard, `moravel WORD` converts it and ends, and the result
# can still be read after it has ended. Usage: clipboard_filter.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
MORAVEL=$BUILD/src/app/moravel
MTEXT=$BUILD/src/cli/moravel-text
for tool in Xvfb xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$MORAVEL" ] && [ -x "$MTEXT" ] || { echo "build moravel and moravel-text first"; exit 1; }

source "$(dirname "$0")/../../scripts/xvfb.sh"
WORK=$(mktemp -d)
# Recovery copies of editors this script kills stay in the run's own folder.
export XDG_STATE_HOME=$WORK/state
WORD=filter$$  # the argument, unique to this run
cleanup() {
  # The filter's child leaves the session on purpose; end the ones this
  # run started, then the X server.
  for pid in $(ps -eo pid=,args= | awk -v w="$MORAVEL $WORD" '{p = $1; sub(/^ *[0-9]+ /, ""); if ($0 == w) print p}'); do
    kill "$pid" 2>/dev/null
  done
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "$WORK" || exit 1

failures=0
# Puts a file on the clipboard. xclip stays in the background to serve it:
# its streams must not be a pipe anyone waits on.
put() { timeout 10 xclip -i -selection clipboard "$1" >/dev/null 2>&1; }
get() { timeout 10 xclip -o -selection clipboard -t UTF8_STRING >"$1" 2>"$WORK/get.err"; }
crlf() { sed 's/$/\r/' "$1"; }  # what the filter reads: LF lines as CR LF

check() {  # name input expected
  local name=$1 in=$2 expected=$3
  put "$in" || { echo "FAIL $name: xclip could not set the clipboard"; failures=$((failures + 1)); return; }
  local start=$SECONDS
  timeout 60 "$MORAVEL" "$WORD" >"$WORK/moravel.out" 2>&1
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAIL $name: moravel exited with $rc"; cat "$WORK/moravel.out"; failures=$((failures + 1)); return
  fi
  # The program itself has ended: the clipboard is served by what it left.
  get "$WORK/out" || { echo "FAIL $name: clipboard unreadable"; cat "$WORK/get.err"; failures=$((failures + 1)); return; }
  if cmp -s "$WORK/out" "$expected"; then
    echo "ok   $name ($((SECONDS - start)) s)"
  else
    echo "FAIL $name: clipboard differs"; diff <(od -c "$expected") <(od -c "$WORK/out") | head -20
    failures=$((failures + 1))
  fi
}

# Short lines from a Linux program (LF): one reflowed paragraph each.
printf '这是一段\n被折断的\n文字。\n\n第二段 has\nASCII words\n' >"$WORK/text.in"
crlf "$WORK/text.in" | "$MTEXT" linedlcp >"$WORK/text.expected"
check "reflow" "$WORK/text.in" "$WORK/text.expected"

# A spreadsheet copy from a Linux office suite: LF-separated rows of tabs.
printf '名称\t数量\t单价\n苹果\t3\t5\n梨\t4\t6\n' >"$WORK/table.in"
crlf "$WORK/table.in" | "$MTEXT" text2table --hmerge --vmerge --hrows 1 --vcols 1 >"$WORK/table.expected"
grep -q '┏' "$WORK/table.expected" || { echo "FAIL table: expected no drawn table"; failures=$((failures + 1)); }
check "table" "$WORK/table.in" "$WORK/table.expected"

# One row of many tabs fails the table test: reflowed instead.
printf 'a\tb\tc\td\te\n' >"$WORK/row.in"
crlf "$WORK/row.in" | "$MTEXT" linedlcp >"$WORK/row.expected"
check "one row" "$WORK/row.in" "$WORK/row.expected"

# The child left by the last run ends once another program takes the
# clipboard.
printf 'taken\n' >"$WORK/taken.in"
put "$WORK/taken.in"
left=1
for _ in $(seq 100); do
  left=$(ps -eo args= | awk -v w="$MORAVEL $WORD" '$0 == w' | wc -l)
  [ "$left" -eq 0 ] && break
  sleep 0.1
done
if [ "$left" -eq 0 ]; then echo "ok   owner ends when the clipboard is taken"; else
  echo "FAIL the filter's child still runs after losing the clipboard"; failures=$((failures + 1)); fi
get "$WORK/taken.out" && cmp -s "$WORK/taken.out" "$WORK/taken.in" || { echo "FAIL taken back"; failures=$((failures + 1)); }

exit $((failures > 0))
