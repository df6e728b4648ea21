#!/usr/bin/env bash
# Side by side: two moravel-text builds (say, before and after a change to
# the size bound) on linedlcp over 100 MB of Chinese text in short CR LF
# lines and on text2table over 100,000 tab-delimited rows of 10 cells.
# Each pair runs in one hyperfine call (warm-up, then both commands), which
# prints the ratio of the two.
# Usage: bench/limits_overhead.sh BEFORE_MORAVEL_TEXT AFTER_MORAVEL_TEXT [RUNS (default 10)]
set -euo pipefail
before=$(realpath "${1:?moravel-text before}")
after=$(realpath "${2:?moravel-text after}")
runs=${3:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

python3 - "$data/text.txt" "$data/rows.tsv" <<'PY'
import random, re, sys
random.seed(7)
# Real Chinese text: the fortune files, colour escapes removed, lines cut to
# 20..40 characters, repeated to 100 MB.
src = ""
for name in ("chinese", "song100", "tang300"):
    with open(f"/usr/share/games/fortunes/{name}.u8", encoding="utf-8", errors="replace") as f:
        src += re.sub(r"\x1b\[[0-9;]*m", "", f.read())
words = src.replace("\n", "")
lines = []
i = 0
while i < len(words):
    w = random.randint(20, 40)
    lines.append(words[i:i + w])
    i += w
block = ("\r\n".join(lines) + "\r\n").encode("utf-8")
with open(sys.argv[1], "wb") as f:
    size = 0
    while size < 100 * 1000 * 1000:
        f.write(block)
        size += len(block)
cells = ["张三", "李四", "语文", "数学", "合计", "北京", "上海", "abc", "x1", "备注说明"]
with open(sys.argv[2], "w", encoding="utf-8", newline="\r\n") as f:
    for r in range(100000):
        row = [random.choice(cells) if j % 3 else str(random.randint(0, 99999)) for j in range(10)]
        f.write("\t".join(row) + "\n")
PY
ls -l "$data/text.txt" "$data/rows.tsv"
for cmd in "linedlcp < $data/text.txt" "text2table < $data/rows.tsv"; do
  hyperfine -N --warmup 2 --runs "$runs" \
    -n "before ${cmd%% *}" "sh -c 'exec $before $cmd > /dev/null'" \
    -n "after ${cmd%% *}" "sh -c 'exec $after $cmd > /dev/null'"
done
