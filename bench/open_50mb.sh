#!/usr/bin/env bash
# Times opening a 50 MB file into the editor (offscreen): GBK with short and
# long lines, and UTF-8; each next to decoding alone, reading and decoding,
# building the edit area's document, and Qt's own setPlainText of the text.
#
# Usage: bench/open_50mb.sh [BUILD_DIR] [BENCHMARK_ARGS...]
#        bench/open_50mb.sh --vs OTHER_PROGRAM [BUILD_DIR]
# BUILD_DIR (default build/bench) is configured here as a Release build.
# With --vs, OTHER_PROGRAM is another build of bench_app_open (an older
# one, say): each benchmark runs in this build's program and in OTHER in
# turn, then the whole-process peak memory of one open in each is taken
# (/usr/bin/time -v, one iteration, three runs each, alternating).
set -euo pipefail
cd "$(dirname "$0")/.."
other=
if [ "${1:-}" = --vs ]; then
  other=$(realpath "$2")
  shift 2
fi
build=${1:-build/bench}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON -DMORAVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_app_open
this="$build/bench/bench_app_open"
export QT_QPA_PLATFORM=offscreen
if [ -z "$other" ]; then
  exec "$this" "$@"
fi
for name in $("$this" --benchmark_list_tests | grep -E '^BM_(Decode|ReadAndDecode|BuildDocument|QtSetPlainText|OpenIntoEditor)/(short|long|utf8)'); do
  for prog in "$this" "$other"; do
    printf '%-4s ' "$([ "$prog" = "$this" ] && echo this || echo vs)"
    "$prog" --benchmark_filter="^$name\$" 2>/dev/null | grep '^BM_' || echo "$name: failed"
  done
done
echo "Peak memory of one open (whole process, including making the sample file), KB:"
peak() {
  MORAVEL_BENCH_ITERATIONS=1 /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}
for file in short_lines long_lines utf8_short_lines; do
  filter="--benchmark_filter=^BM_OpenIntoEditor/$file/"
  this_kb=() other_kb=()
  for run in 1 2 3; do
    this_kb+=("$(peak "$this" "$filter")")
    other_kb+=("$(peak "$other" "$filter")")
  done
  echo "$file: this ${this_kb[*]}  vs ${other_kb[*]}"
done
