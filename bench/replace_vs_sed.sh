#!/usr/bin/env bash
# Times `moravel-text replace` side by side with sed on the same UTF-8 text
# of about 50 MB: Replace all of a two-character Chinese word (about a
# million matches) against `sed 's/x/y/g'`, and a regular-expression Replace
# with a class pattern against `sed -E`; each run with its peak memory
# (/usr/bin/time). The runs alternate so that load on the machine hits both.
# Usage: bench/replace_vs_sed.sh [BUILD_DIR (Release, default build/bench)] [SIZE_MB (default 50)] [RUNS (default 3)]
set -euo pipefail
build=${1:-build/bench}
size_mb=${2:-50}
runs=${3:-3}
tool=$(realpath "$build/src/cli/moravel-text")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
text="$data/text.txt"
export LC_ALL=C.UTF-8

python3 - "$text" "$size_mb" <<'PY'
import random, sys
random.seed(5)
path, size = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
words = ["文字", "排版", "表格", "段落", "中文", "的", "是", "编辑", "换行", "，", "。", "text", "2024", " ", "　"]
weights = [5, 8, 8, 8, 8, 10, 10, 8, 8, 10, 6, 3, 3, 3, 2]
out = open(path, "w", encoding="utf-8", newline="")
written = 0
while written < size:
    line = "".join(random.choices(words, weights, k=random.randint(10, 30))) + "\r\n"
    out.write(line)
    written += len(line.encode("utf-8"))
out.close()
PY
echo "input: $(stat -c %s "$text") bytes, $(grep -o '文字' "$text" | wc -l) occurrences of 文字"

run() {  # name, then the command reading standard input
  local name=$1
  shift
  if ! /usr/bin/time -f "%e %U %S %M" -o "$data/time" "$@" < "$text" > "$data/out.$name"; then
    echo "$name: failed"
    return
  fi
  read -r secs user sys kb < "$data/time"
  printf '%-34s %6.2f s wall %6.2f s cpu %6d MB peak\n' "$name" "$secs" "$(awk "BEGIN { print $user + $sys }")" $((kb / 1024))
}

for _ in $(seq "$runs"); do
  run moravel-replace "$tool" replace --find 文字 --with 词语
  run sed-word sed 's/文字/词语/g'
  run moravel-regex "$tool" replace --regex --global --find '[0-9]+' --with '#'
  run sed-E sed -E 's/[0-9]+/#/g'
done
cmp "$data/out.moravel-replace" "$data/out.sed-word" && echo "word replace: identical output"
cmp "$data/out.moravel-regex" "$data/out.sed-E" && echo "regex replace: identical output"
