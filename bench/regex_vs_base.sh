#!/usr/bin/env bash
# Side by side: two moravel-text builds (say, before and after a change to
# the regular-expression engine's options) on `replace --regex --global`
# over Chinese text in CR LF lines: a class of digits, every character (.),
# two characters at a time, spaces, the full stops and commas, and a
# pattern that crosses line breaks (not streamed: the whole text at once). The two
# builds run in turn, A B B A ..., so that a drift in the machine's speed
# falls on both; processor time (user + system of the finished child) is
# taken and the ratio after/before pair by pair. The outputs of both builds
# must agree. Medians are printed with the spread of the pair ratios.
# Usage: bench/regex_vs_base.sh BEFORE_MORAVEL_TEXT AFTER_MORAVEL_TEXT [RUNS (default 5)] [SIZE_MB (default 20)]
set -euo pipefail
before=$(realpath "${1:?moravel-text before}")
after=$(realpath "${2:?moravel-text after}")
runs=${3:-5}
size_mb=${4:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

python3 - "$data/text.txt" "$size_mb" <<'PY'
import random, re, sys
random.seed(11)
# Real Chinese text: the fortune files, colour escapes removed, lines cut to
# 20..40 characters, with a few digits, repeated to the size asked.
src = ""
for name in ("chinese", "song100", "tang300"):
    with open(f"/usr/share/games/fortunes/{name}.u8", encoding="utf-8", errors="replace") as f:
        src += re.sub(r"\x1b\[[0-9;]*m", "", f.read())
words = src.replace("\n", "")
lines = []
i = 0
while i < len(words):
    w = random.randint(20, 40)
    lines.append(words[i:i + w] + (str(random.randint(0, 9999)) if random.random() < 0.3 else ""))
    i += w
block = ("\r\n".join(lines) + "\r\n").encode("utf-8")
with open(sys.argv[1], "wb") as f:
    size = 0
    while size < int(sys.argv[2]) * 1000 * 1000:
        f.write(block)
        size += len(block)
PY
ls -l "$data/text.txt"
uptime

python3 - "$before" "$after" "$runs" "$data/text.txt" <<'PY'
import hashlib, os, statistics, subprocess, sys
before, after, runs, text = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def run(tool, args):
    """One run: (processor seconds, digest of the output)."""
    with open(text, "rb") as stdin:
        child = subprocess.Popen([tool, "replace", "--regex", "--global", "--match-case"] + args,
                                 stdin=stdin, stdout=subprocess.PIPE)
        digest = hashlib.sha1()
        for chunk in iter(lambda: child.stdout.read(1 << 20), b""):
            digest.update(chunk)
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{tool} {args} failed with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, digest.hexdigest()

cases = (
    ["--find", "[0-9]+", "--with", "#"],
    ["--find", ".", "--with", "x"],
    ["--find", "[^\\r\\n]{2}", "--with", "$&|"],
    ["--find", "\\s+", "--with", " "],
    ["--find", "[，。]", "--with", ""],
    ["--find", ".\\r\\n", "--with", "$&"],  # crosses line breaks: the whole text at once
)
for args in cases:
    times = {before: [], after: []}
    if run(before, args)[1] != run(after, args)[1]:
        sys.exit(f"{args}: the two builds give different output")
    for i in range(runs):
        for tool in ((before, after) if i % 2 == 0 else (after, before)):
            times[tool].append(run(tool, args)[0])
    ratios = [a / b for a, b in zip(times[after], times[before])]
    print(f"{' '.join(args[1::2])!s:28} before {statistics.median(times[before]):.3f} s  after "
          f"{statistics.median(times[after]):.3f} s  after/before {statistics.median(ratios):.3f} "
          f"({min(ratios):.3f} to {max(ratios):.3f})")
PY
uptime
