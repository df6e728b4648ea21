#!/usr/bin/env bash
# Runs the editor's typing and undo benchmarks (bench_app_typing) with the
# 20 KB and 20 MB documents interleaved (each repetition runs every case once,
# in shuffled order), then prints for each case the median time of each size
# and the median of the per-repetition ratios 20 MB / 20 KB. Then the memory
# added by 10,000 single-character edits in the 20 MB document.
# Usage: bench/app_typing_ratio.sh [BUILD_DIR (Release, default build/bench)] [REPETITIONS (default 9)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
reps=${2:-9}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_app_typing
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_app_typing" --benchmark_filter='BM_TypeChar|BM_UndoRedo' \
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
    # BM_TypeChar/10000/1 -> size 10000, case "BM_TypeChar/*/1"
    parts = name.split("/")
    return "/".join([parts[0], "*"] + parts[2:]), int(parts[1])
cases = {}
for name, reps in runs.items():
    key, size = case(name)
    cases.setdefault(key, {})[size] = reps
print(f"{'case':24} {'20 KB median':>14} {'20 MB median':>14} {'ratio (median of paired)':>26}")
for key, sizes in sorted(cases.items()):
    small, large = sizes.get(10_000), sizes.get(10_000_000)
    if not small or not large:
        continue
    for clock in ("real_time", "cpu_time"):
        ratios = [large[i][clock] / small[i][clock] for i in small if i in large]
        unit = small[0]["time_unit"]
        print(f"{key + ' ' + clock[:4]:24} {statistics.median(r[clock] for r in small.values()):11.1f} {unit}"
              f" {statistics.median(r[clock] for r in large.values()):11.1f} {unit} {statistics.median(ratios):26.2f}")
PY
"$build/bench/bench_app_typing" --benchmark_filter='BM_TenThousandEdits' 2>/dev/null | grep BM_
