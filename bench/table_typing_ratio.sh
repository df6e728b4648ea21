#!/usr/bin/env bash
# Runs the locked-typing and alignment benchmarks (bench_app_table_typing)
# with the 10-row and 10,000-row tables interleaved (each repetition runs
# every case once, in shuffled order), then prints the median time of each
# case and, for the typing cases, the median of the per-repetition ratios
# 10,000 rows / 10 rows.
# Usage: bench/table_typing_ratio.sh [BUILD_DIR (Release, default build/bench)] [REPETITIONS (default 9)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
reps=${2:-9}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_app_table_typing
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_app_table_typing" \
  --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
python3 - "$out" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    runs.setdefault(b["run_name"], {})[b["repetition_index"]] = b
print(f"{'case':34} {'median real':>14} {'median cpu':>14}")
for name, reps in sorted(runs.items()):
    unit = next(iter(reps.values()))["time_unit"]
    print(f"{name:34} {statistics.median(r['real_time'] for r in reps.values()):11.3f} {unit}"
          f" {statistics.median(r['cpu_time'] for r in reps.values()):11.3f} {unit}")
for case in ("BM_LockedTypeChar", "BM_CoreLockedTypeChar"):
    small, large = runs.get(f"{case}/10"), runs.get(f"{case}/10000")
    if not small or not large:
        continue
    for clock in ("real_time", "cpu_time"):
        ratios = [large[i][clock] / small[i][clock] for i in small if i in large]
        print(f"{case} 10,000 rows / 10 rows ({clock[:4]}): {statistics.median(ratios):.2f}")
PY
