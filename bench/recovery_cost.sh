#!/usr/bin/env bash
# Recovery copies side by side: typing in the 20 MB text with copies off and
# on, at a copy every 100 keys (the 30 s longest interval at ten characters a
# second is 300 keys; two pause copies between) and every 30 keys (a pause
# copy after every 3 s of typing), interleaved repetitions, the median of the
# per-repetition ratios on/off: of the whole turn per key (wall time), of the
# window thread's own time in it, and of the key event alone; then the copy
# of a 50 MB text taken whole and as the changes since the last copy (until
# written, the window thread's share and its longest turn).
# Usage: bench/recovery_cost.sh [BUILD_DIR (Release, default build/bench)] [REPETITIONS (9)]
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
        every = b["run_name"].split("/")[1]
        runs.setdefault(every, {})[b["repetition_index"]] = b
def med(every, key):
    return statistics.median(r[key] for r in runs[every].values())
def ratio(every, key):
    on, off = runs[every], runs["0"]
    return statistics.median(on[i][key] / off[i][key] for i in off if i in on)
print("per typed character (median)   whole turn   window thread   key event alone")
for every, name in (("0", "copies off"), ("100", "a copy every 100 keys"), ("30", "a copy every 30 keys")):
    print(f"{name:30} {med(every, 'real_time'):8.1f} us   {med(every, 'thread_us'):8.1f} us   {med(every, 'key_us'):8.1f} us")
for every, name in (("100", "a copy every 100 keys"), ("30", "a copy every 30 keys")):
    print(f"ratio on/off, {name} (median of paired): whole turn {ratio(every, 'real_time'):.3f},"
          f" window thread {ratio(every, 'thread_us'):.3f}, key event alone {ratio(every, 'key_us'):.3f}")
PY
"$build/bench/bench_app_recovery" --benchmark_filter=BM_Copy50MB 2>/dev/null | grep BM_Copy50MB
