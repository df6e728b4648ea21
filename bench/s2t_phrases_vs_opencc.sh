#!/usr/bin/env bash
# Phrase-aware simplified/traditional conversion of 100 MB of real Chinese
# text (the fortunes-zh texts without their colour escapes, repeated):
# moravel-text --phrases against the opencc program with the same
# configuration, side by side, with the character-for-character mode next to
# them. Reports wall time, peak memory, the ratios, and how many characters
# of the two outputs differ.
# usage: bench/s2t_phrases_vs_opencc.sh BUILD_DIR [s2t|t2s] [MEGABYTES]
#   BUILD_DIR: a Release build holding src/cli/moravel-text
set -euo pipefail
bin="${1:?usage: $0 BUILD_DIR [s2t|t2s] [MEGABYTES]}/src/cli/moravel-text"
dir="${2:-s2t}"
mb="${3:-100}"
case "$dir" in s2t | t2s) ;; *) echo "direction: s2t or t2s" >&2; exit 2 ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat /usr/share/games/fortunes/{chinese,song100,tang300}.u8 | sed 's/\x1b\[[0-9;]*m//g' > "$work/one.txt"
# The traditional input for t2s is the reference's own s2t result.
if [ "$dir" = t2s ]; then
  opencc -c s2t.json < "$work/one.txt" > "$work/one_t.txt"
  mv "$work/one_t.txt" "$work/one.txt"
fi
target=$((mb * 1000000))
: > "$work/in.txt"
while [ "$(stat -c %s "$work/in.txt")" -lt "$target" ]; do cat "$work/one.txt" >> "$work/in.txt"; done
size=$(stat -c %s "$work/in.txt")
echo "input: $size bytes ($dir)"

# On a shared machine the wall time includes waiting for a processor; the
# processor time (user + system) is reported beside it.
measure() {  # name, then the command
  local name=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@"
  read -r wall user sys peak < "$work/time"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  printf '%-28s %8.2f s wall %8.2f s cpu %10d KB peak\n' "$name" "$wall" "$cpu" "$peak"
  eval "${name//[^a-z]/_}_wall=$wall ${name//[^a-z]/_}_cpu=$cpu ${name//[^a-z]/_}_peak=$peak"
}

measure "moravel phrases" sh -c "'$bin' $dir --phrases < '$work/in.txt' > '$work/ours.txt'"
measure "moravel characters" sh -c "'$bin' $dir < '$work/in.txt' > '$work/chars.txt'"
# Standard input: opencc converts it line by line, each line whole.
measure "opencc" sh -c "opencc -c $dir.json < '$work/in.txt' > '$work/ref.txt'"

awk -v o="$opencc_wall" -v p="$moravel_phrases_wall" -v c="$moravel_characters_wall" \
    -v oc="$opencc_cpu" -v pc="$moravel_phrases_cpu" -v cc="$moravel_characters_cpu" \
    -v pp="$moravel_phrases_peak" -v s="$size" 'BEGIN {
  printf "opencc / moravel phrases: %.1fx wall, %.1fx cpu\n", o / (p > 0 ? p : 0.01), oc / (pc > 0 ? pc : 0.01)
  printf "moravel phrases / characters: %.2fx wall, %.2fx cpu\n", p / (c > 0 ? c : 0.01), pc / (cc > 0 ? cc : 0.01)
  printf "moravel phrases peak / input size: %.2f\n", pp * 1024 / s
}'
# Differing characters between our output and the reference's.
if cmp -s "$work/ours.txt" "$work/ref.txt"; then
  echo "phrases vs opencc: identical"
else
  python3 - "$work/ours.txt" "$work/ref.txt" <<'PY'
import sys
a = open(sys.argv[1], encoding='utf-8').read()
b = open(sys.argv[2], encoding='utf-8').read()
n = sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b))
print(f"phrases vs opencc: {n} differing characters")
PY
fi
python3 - "$work/chars.txt" "$work/ref.txt" <<'PY'
import sys
a = open(sys.argv[1], encoding='utf-8').read()
b = open(sys.argv[2], encoding='utf-8').read()
n = sum(x != y for x, y in zip(a, b))
han = sum('\u4e00' <= x <= '\u9fff' for x in b)
print(f"characters mode vs opencc: {n} differing characters of {han} Han characters ({100 * n / max(han, 1):.2f}%)")
PY
