#!/usr/bin/env bash
# Times moravel-text text2table on 100,000 tab-delimited rows x 10 columns
# side by side with `column -t -s TAB` on the same rows.
# Usage: bench/text2table_vs_column.sh BUILD_DIR (a Release build)
set -euo pipefail
build=${1:-build/release}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$data/rows.tsv" <<'PY'
import random, sys
random.seed(7)
words = ["张三", "李四", "语文", "数学", "合计", "北京", "上海", "abc", "x1", "备注说明"]
with open(sys.argv[1], "w", encoding="utf-8", newline="\r\n") as f:
    for i in range(100000):
        cells = [random.choice(words) if j % 3 else str(random.randint(0, 99999)) for j in range(10)]
        f.write("\t".join(cells) + "\n")
PY
ls -l "$data/rows.tsv"
tool=$(realpath "$build/src/cli/moravel-text")
if command -v farm-bench >/dev/null; then
  farm-bench -n 5 --vs "sh -c 'exec column -t -s \"	\" < $data/rows.tsv'" -- \
    sh -c "exec $tool text2table < $data/rows.tsv"
else
  time "$tool" text2table < "$data/rows.tsv" >/dev/null
  time column -t -s $'\t' < "$data/rows.tsv" >/dev/null
fi
