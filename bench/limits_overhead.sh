#!/usr/bin/env bash
# Side by side: two moravel-text builds (say, before and after a change to
# the size bound) on linedlcp over 100 MB of Chinese text in short CR LF
# lines and on text2table over 100,000 tab-delimited rows of 10 cells.
# The two builds run in turn, A B B A A B ..., so that a drift in the
# machine's speed falls on both; each run's processor time (user + system,
# the kernel's accounting of the finished child) and wall time are taken,
# and the ratio after/before is taken pair by pair. Medians are printed,
# with the smallest and largest pair ratio to show the spread.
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
uptime

python3 - "$before" "$after" "$runs" "$data/text.txt" "$data/rows.tsv" <<'PY'
import hashlib, os, statistics, subprocess, sys, time
before, after, runs, text, rows = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]

def run(tool, command, source):
    """One run: (processor seconds, wall seconds, digest of the output)."""
    with open(source, "rb") as stdin:
        start = time.perf_counter()
        child = subprocess.Popen([tool, command], stdin=stdin, stdout=subprocess.PIPE)
        digest = hashlib.sha1()
        for chunk in iter(lambda: child.stdout.read(1 << 20), b""):
            digest.update(chunk)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{tool} {command} failed with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, wall, digest.hexdigest()

for command, source in (("linedlcp", text), ("text2table", rows)):
    times = {before: [], after: []}
    digests = set()
    for tool in (before, after):  # warm-up: files in the page cache, builds loaded
        digests.add(run(tool, command, source)[2])
    if len(digests) != 1:
        sys.exit(f"{command}: the two builds give different output")
    for i in range(runs):
        order = (before, after) if i % 2 == 0 else (after, before)
        for tool in order:
            cpu, wall, _ = run(tool, command, source)
            times[tool].append((cpu, wall))
    print(f"\n{command} ({runs} runs each, alternating)")
    for label, tool in (("before", before), ("after", after)):
        cpu = [c for c, _ in times[tool]]
        wall = [w for _, w in times[tool]]
        print(f"  {label:6}  cpu median {statistics.median(cpu):.3f} s (min {min(cpu):.3f}, max {max(cpu):.3f})"
              f"   wall median {statistics.median(wall):.3f} s (min {min(wall):.3f}, max {max(wall):.3f})")
    for k, name in ((0, "cpu"), (1, "wall")):
        ratios = [a[k] / b[k] for a, b in zip(times[after], times[before])]
        print(f"  after/before {name:4} median {statistics.median(ratios):.3f} "
              f"(pairs from {min(ratios):.3f} to {max(ratios):.3f})")
PY
uptime
