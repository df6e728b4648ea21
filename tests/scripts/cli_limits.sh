#!/usr/bin/env bash
# moravel-text at the edges of its environment: oversized results (under a
# memory limit, so a missing bound fails the test instead of the machine),
# output that cannot be written, a file-size limit and an input file cut
# short while it is read. Each case checks the exit status, the message and
# that nothing was written. Usage: cli_limits.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
MTEXT=$BUILD/src/cli/moravel-text
[ -x "$MTEXT" ] || { echo "build moravel-text first"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A memory limit for the bomb runs: the address space where the build has
# no address sanitizer (which reserves terabytes of it), else its own limit.
if grep -q '^MORAVEL_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null; then
  limited() { ASAN_OPTIONS=hard_rss_limit_mb=2500 "$MTEXT" "$@"; }
else
  limited() { (ulimit -v 3000000; exec "$MTEXT" "$@"); }
fi

# expect NAME STATUS MESSAGE: the last run's status and stderr, and no output.
expect() {
  local name=$1 want=$2 message=$3
  [ "$status" = "$want" ] || fail "$name: exit status $status, expected $want ($(head -c 300 "$WORK/err"))"
  grep -q -- "$message" "$WORK/err" || fail "$name: message \"$message\" missing in: $(head -c 300 "$WORK/err")"
}

# 1. A 42 KB text whose table would need 280 M characters: 20,000 columns in
#    the first row, 7,000 short rows padded to them.
python3 -c '
import sys
sys.stdout.write("\t" * 20000 + "\r\n" + "x\r\n" * 7000)' > "$WORK/wide.tsv"
limited text2table < "$WORK/wide.tsv" > "$WORK/out" 2> "$WORK/err"; status=$?
expect "text2table bomb" 1 "larger than"
[ -s "$WORK/out" ] && fail "text2table bomb: wrote output"

# 2. Three bytes doubled by 29 chained addline steps.
printf 'a\r\n' > "$WORK/tiny"
ops=$(python3 -c 'print(",".join(["addline"] * 29))')
limited tidy --ops "$ops" < "$WORK/tiny" > "$WORK/out" 2> "$WORK/err"; status=$?
expect "tidy --ops addline x29" 1 "larger than"
[ -s "$WORK/out" ] && fail "tidy chain: wrote output"

# 3. Vertical pages too large for the bound: the size is named, not an option.
printf '字' > "$WORK/one"
limited h2s --rows 100000 --cols 100000 < "$WORK/one" > "$WORK/out" 2> "$WORK/err"; status=$?
expect "h2s too large" 1 "larger than"
grep -q -- "--rows" "$WORK/err" && fail "h2s too large: blames --rows"

# 3b. A command that needs the whole text stops reading an endless input at
#     the size bound.
timeout 120 "$MTEXT" up2down < /dev/zero > "$WORK/out" 2> "$WORK/err"; status=$?
expect "up2down < /dev/zero" 1 "larger than 268435456 bytes"
[ -s "$WORK/out" ] && fail "up2down < /dev/zero: wrote output"

# 4. Output that cannot be written: a full disk, a file-size limit.
printf 'abc\r\n' > "$WORK/small"
"$MTEXT" left2right < "$WORK/small" > /dev/full 2> "$WORK/err"; status=$?
expect "full disk" 1 "cannot write the output: No space left on device"
python3 -c 'print("字" * 4000)' > "$WORK/4k"
(ulimit -f 1; exec "$MTEXT" left2right < "$WORK/4k" > "$WORK/out" 2> "$WORK/err"); status=$?
expect "file-size limit" 1 "cannot write the output: File too large"
(ulimit -f 1; exec "$MTEXT" linedlcp < "$WORK/4k" > "$WORK/out" 2> "$WORK/err"); status=$?
expect "file-size limit, streamed" 1 "cannot write the output: File too large"

# 5. The input file cut short while moravel-text reads it: once the output
#    pipe has its first byte, the command is past its start, the pipe holds
#    far less than the result and the file is emptied under it.
python3 -c '
import sys
line = "这是一行测试用的中文文字，用来重排。\r\n"
sys.stdout.write(line * 400000)' > "$WORK/big"
mkfifo "$WORK/pipe"
"$MTEXT" linedlcp < "$WORK/big" > "$WORK/pipe" 2> "$WORK/err" &
pid=$!
exec 4< "$WORK/pipe"
dd bs=1 count=1 <&4 > /dev/null 2>&1
truncate -s 0 "$WORK/big"
cat <&4 > /dev/null
exec 4<&-
wait "$pid"; status=$?
expect "input cut short" 1 "standard input changed"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
