#!/usr/bin/env bash
# Runs one of the editor's typing benchmark programs with its sizes
# interleaved (each repetition runs every case once, in shuffled order), then
# prints for each case the median time at each size and the median of the
# per-repetition ratios largest size / smallest size.
#   bench_app_typing: typing (also in a paragraph line) and undo in the 20 KB
#     and 20 MB documents, then
#     the memory added by 10,000 single-character edits in the 20 MB one.
#   bench_app_table_typing: locked typing in the 10-row and 10,000-row
#     tables, cell alignment and column reorder.
# Usage: bench/typing_ratio.sh PROGRAM [BUILD_DIR (Release, default build/bench)] [REPETITIONS (default 9)]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?usage: bench/typing_ratio.sh bench_app_typing|bench_app_table_typing [BUILD_DIR] [REPETITIONS]}
build=${2:-build/bench}
reps=${3:-9}
# The repeated cases, and a case measured once after them.
case "$program" in
  bench_app_typing) filter='BM_TypeChar|BM_TypeInParagraph|BM_UndoRedo' once='BM_TenThousandEdits' ;;
  bench_app_table_typing) filter='.' once='' ;;
  *) echo "unknown program $program (bench_app_typing or bench_app_table_typing)" >&2; exit 2 ;;
esac
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target "$program"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench/$program" --benchmark_filter="$filter" \
  --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
python3 - "$out" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    runs.setdefault(b["run_name"], {})[b["repetition_index"]] = b
def case(name):
    # The first argument is the size: BM_TypeChar/10000/1 -> ("BM_TypeChar/*/1", 10000);
    # a case without arguments has one size, 0.
    parts = name.split("/")
    if len(parts) > 1 and parts[1].isdigit():
        return "/".join([parts[0], "*"] + parts[2:]), int(parts[1])
    return name, 0
cases = {}
for name, reps in runs.items():
    key, size = case(name)
    cases.setdefault(key, {})[size] = reps
for key, sizes in sorted(cases.items()):
    order = sorted(sizes)
    small, large = sizes[order[0]], sizes[order[-1]]
    unit = next(iter(small.values()))["time_unit"]
    for clock in ("real_time", "cpu_time"):
        medians = "  ".join(f"{s:>10}: {statistics.median(r[clock] for r in sizes[s].values()):10.3f} {unit}"
                            for s in order if s)
        if not medians:
            medians = f"{statistics.median(r[clock] for r in small.values()):10.3f} {unit}"
        line = f"{key + ' ' + clock.split('_')[0]:30} {medians}"
        if len(order) > 1:
            ratios = [large[i][clock] / small[i][clock] for i in small if i in large]
            line += f"  ratio {order[-1]}/{order[0]} (median of paired): {statistics.median(ratios):.2f}"
        print(line)
PY
if [ -n "$once" ]; then
  "$build/bench/$program" --benchmark_filter="$once" 2>/dev/null | grep BM_
fi
