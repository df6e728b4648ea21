#!/usr/bin/env bash
# Printing with `moravel --print-pdf`: about 1,000 and 2,000 A4 pages of
# prose (the fortunes-zh texts, colour escapes stripped) with a box-drawn
# table after every few paragraphs, printed by this tree's editor and by an
# earlier commit's, in rounds that run the four cases one after another so
# both see the same machine. Reports per case the median wall and processor
# time (user + system; the machine may be shared) and peak memory, the
# medians of the per-round ratios this/base at 1,000 pages and 2,000/1,000
# pages, the page counts and the PDF sizes.
# usage: bench/print_vs_base.sh [BASE_COMMIT (default main)] [BUILD_DIR (Release, default build/bench)] [ROUNDS (default 5)]
#   The base commit is exported with git archive to BUILD_DIR-base-src and
#   built in BUILD_DIR-base.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-main}
build=${2:-build/bench}
rounds=${3:-5}
command -v pdfinfo >/dev/null || { echo "pdfinfo is missing (poppler-utils)" >&2; exit 1; }
commit=$(git rev-parse "$base^{commit}")

configure() {  # source dir, build dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$2" --target moravel >/dev/null
}
# Exported again only for another commit, so that its build stays current.
if [ "$(cat "$build-base-src/.commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$build-base-src"
  mkdir -p "$build-base-src"
  git archive "$commit" | tar -x -C "$build-base-src"
  # git archive dates the files at the commit: newer, so that a build of
  # another commit in the same folder is brought up to date.
  find "$build-base-src" -type f -exec touch {} +
  echo "$commit" > "$build-base-src/.commit"
fi
configure "$build-base-src" "$build-base"
configure . "$build"
ours=$build/src/app/moravel
theirs=$build-base/src/app/moravel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The text, block after block: five fortunes, then a table of ten rows with
# cells of ASCII, digits and Chinese; CR LF lines. gen.py BLOCKS FILE
cat > "$work/gen.py" <<'PY'
import re, sys, itertools
raw = ""
for name in ("chinese", "song100", "tang300"):
    raw += open(f"/usr/share/games/fortunes/{name}.u8", encoding="utf-8", errors="replace").read()
raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)
fortunes = [f.strip("\n") for f in re.split(r"^%$", raw, flags=re.M) if f.strip()]
def cells(s):
    return sum(1 if ord(c) < 0x80 else 2 for c in s)
def pad(s, n):
    return s + " " * (n - cells(s))
def table(k):
    words = re.findall(r"[\u4e00-\u9fff]{2,4}", fortunes[k % len(fortunes)]) or ["表格"]
    rule = lambda l, j, r: l + j.join(["──────"] * 4) + r
    out = [rule("┌", "┬", "┐")]
    for r in range(10):
        if r:
            out.append(rule("├", "┼", "┤"))
        row = [f"{k:05d}-{r}", words[r % len(words)], f"{(k * 37 + r) % 10000}.{r}",
               f"a{r}{words[(r + 1) % len(words)][:2]}"]
        out.append("│" + "│".join(pad(c, 12) for c in row) + "│")
    out.append(rule("└", "┴", "┘"))
    return out
lines = []
f = itertools.cycle(fortunes)
for k in range(int(sys.argv[1])):
    for _ in range(5):
        lines.extend(next(f).split("\n"))
        lines.append("")
    lines.extend(table(k))
    lines.append("")
open(sys.argv[2], "w", encoding="utf-8", newline="").write("".join(l + "\r\n" for l in lines))
PY
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# About 1,000 pages: whole copies of 20 blocks, as many as the pages those
# take go into 1,000; twice as many copies for 2,000.
python3 "$work/gen.py" 20 "$work/cal.txt"
QT_QPA_PLATFORM=offscreen "$ours" --print-pdf "$work/cal.pdf" "$work/cal.txt" 2>/dev/null
per=$(pages "$work/cal.pdf")
copies=$(( (1000 + per / 2) / per ))
for _ in $(seq 1 "$copies"); do cat "$work/cal.txt"; done > "$work/p1000.txt"
cat "$work/p1000.txt" "$work/p1000.txt" > "$work/p2000.txt"

export QT_QPA_PLATFORM=offscreen
declare -A wall cpu peak
cases=(base-1000 ours-1000 base-2000 ours-2000)
for round in $(seq 1 "$rounds"); do
  for c in "${cases[@]}"; do
    bin=$ours
    [ "${c%-*}" = base ] && bin=$theirs
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$bin" --print-pdf "$work/$c.pdf" "$work/p${c#*-}.txt" 2>/dev/null
    read -r w u s m < "$work/time"
    wall[$c]+="$w "
    cpu[$c]+="$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }') "
    peak[$c]+="$m "
  done
  echo "round $round done" >&2
done

echo "input: $(stat -c %s "$work/p1000.txt") and $(stat -c %s "$work/p2000.txt") bytes; base $base ($(git rev-parse --short "$base"))"
for c in "${cases[@]}"; do
  printf '%-10s %5s pages %10s bytes  wall %s  cpu %s  peak KB %s\n' "$c" "$(pages "$work/$c.pdf")" \
    "$(stat -c %s "$work/$c.pdf")" "${wall[$c]}" "${cpu[$c]}" "${peak[$c]}"
done
python3 - "${wall[base-1000]}" "${wall[ours-1000]}" "${wall[base-2000]}" "${wall[ours-2000]}" \
  "${cpu[base-1000]}" "${cpu[ours-1000]}" "${cpu[base-2000]}" "${cpu[ours-2000]}" <<'PY'
import statistics, sys
v = [list(map(float, a.split())) for a in sys.argv[1:]]
for label, (b1, o1, b2, o2) in (("wall", v[:4]), ("cpu", v[4:])):
    med = lambda xs: statistics.median(xs)
    ratio = lambda a, b: med([x / y for x, y in zip(a, b)])
    print(f"{label:4}: median base-1000 {med(b1):.2f} s, ours-1000 {med(o1):.2f} s, "
          f"base-2000 {med(b2):.2f} s, ours-2000 {med(o2):.2f} s")
    print(f"{label:4}: ours/base at 1,000 pages {ratio(o1, b1):.2f} (goal <= 1.2); "
          f"2,000/1,000 pages: ours {ratio(o2, o1):.2f}, base {ratio(b2, b1):.2f} (goal <= 2.1)")
PY
