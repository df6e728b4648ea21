#!/usr/bin/env bash
# Times moravel-text text2table on 100,000 tab-delimited rows x 10 columns
# side by side with `column -t -s TAB` on the same rows (hyperfine), and
# the peak memory of each (/usr/bin/time -v).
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
tab=$(printf '\t')
hyperfine --warmup 1 --runs 5 \
  --command-name "moravel-text text2table" "$tool text2table < $data/rows.tsv" \
  --command-name "column -t" "column -t -s '$tab' < $data/rows.tsv"
echo "Peak memory (KB):"
for cmd in "$tool text2table" "column -t -s '$tab'"; do
  printf '%s: ' "${cmd%% *}"
  /usr/bin/time -v sh -c "exec $cmd < $data/rows.tsv > /dev/null" 2>&1 | awk -F': ' '/Maximum resident set size/ {print $2}'
done
