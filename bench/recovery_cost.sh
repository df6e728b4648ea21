#!/usr/bin/env bash
# Recovery copies side by side: typing in the 20 MB text with copies off and
# on (interleaved repetitions; the median of the per-repetition ratios on/off),
# then the copy of a 50 MB text (until written, the window thread's share and
# its longest turn). Usage: bench/recovery_cost.sh [BUILD_DIR (Release, default build/bench)] [REPETITIONS (9)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
reps=${2:-9}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_app_recovery
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_app_recovery" --benchmark_filter=BM_TypeChar --benchmark_repetitions="$reps" \
  --benchmark_enable_random_interleaving=true --benchmark_format=json --benchmark_out="$out" \
  --benchmark_out_format=json >/dev/null 2>&1
python3 - "$out" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"].split("/")[1], {})[b["repetition_index"]] = b["real_time"]
off, on = runs["0"], runs["1"]
print(f"typed character, copies off: {statistics.median(off.values()):8.2f} us")
print(f"typed character, copies on:  {statistics.median(on.values()):8.2f} us")
print(f"ratio on/off (median of paired): {statistics.median(on[i] / off[i] for i in off if i in on):.3f}")
PY
"$build/bench/bench_app_recovery" --benchmark_filter=BM_Copy50MB 2>/dev/null | grep BM_Copy50MB
