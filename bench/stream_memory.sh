#!/usr/bin/env bash
# The streamed commands of moravel-text on real prose (the fortunes-zh texts
# without their colour escapes, repeated) at two sizes: peak memory and
# processor time of each (/usr/bin/time), and the large / small time ratio
# (the goals: at most 64 MB whatever the size, a ratio at most 11 for ten
# times the text). Then, side by side on the small text: s2t and t2s
# --phrases against the opencc program, and the reflow against fmt -w 2500
# (GNU fmt's widest), in processor time. The texts break lines with LF, so
# the functions that work line by line run with --lf (without it the whole
# text is one line, held whole).
# usage: bench/stream_memory.sh BUILD_DIR [SMALL_MB (default 100)] [LARGE_MB (default 1000)]
#   BUILD_DIR: a Release build holding src/cli/moravel-text
set -euo pipefail
bin=$(realpath "${1:?usage: $0 BUILD_DIR [SMALL_MB] [LARGE_MB]}/src/cli/moravel-text")
small_mb=${2:-100}
large_mb=${3:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat /usr/share/games/fortunes/{chinese,song100,tang300}.u8 | sed 's/\x1b\[[0-9;]*m//g' > "$work/one.txt"
grow() {  # file, megabytes
  : > "$1"
  while [ "$(stat -c %s "$1")" -lt $(($2 * 1000000)) ]; do cat "$work/one.txt" >> "$1"; done
}
grow "$work/small.txt" "$small_mb"
opencc -c s2t.json < "$work/small.txt" > "$work/small_t.txt"
grow "$work/large.txt" "$large_mb"
echo "inputs: $(stat -c %s "$work/small.txt") and $(stat -c %s "$work/large.txt") bytes of real prose"

# measure FILE command...: sets cpu (user + system, seconds) and peak (KB).
measure() {
  local in=$1
  shift
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" < "$in" > /dev/null
  read -r user sys peak < "$work/time"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

printf '%-44s %9s %9s %9s %9s %7s\n' command "cpu S" "peak S" "cpu L" "peak L" "L/S"
while IFS= read -r args; do
  in=$work/small.txt
  case "$args" in t2s*) in=$work/small_t.txt ;; esac
  # shellcheck disable=SC2086
  measure "$in" "$bin" $args
  cs=$cpu ps=$peak
  # shellcheck disable=SC2086
  measure "$work/large.txt" "$bin" $args
  printf '%-44s %8.2fs %7dMB %8.2fs %7dMB %6.1fx\n' "$args" "$cs" $((ps / 1024)) "$cpu" $((peak / 1024)) \
    "$(awk -v a="$cpu" -v b="$cs" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done <<'LIST'
s2t
t2s
s2t --phrases
t2s --phrases
qbj
qbj --direction 2 --scope punct,digits,lower,upper,quotes
tidy --ops DelrSpace,DelSpace,jh2slh,addSpace --lf
DnSpace --lf
linedlcp
linedlcp --lf
replace --find 的 --with 之
replace --find 之 --with 的 --one-by-one
replace --regex --global --find [一二三四五六七八九十]+ --with <$&>
wrap --width 80 --lf
LIST

echo
echo "side by side on the small text (processor time):"
for dir in s2t t2s; do
  in=$work/small.txt
  [ "$dir" = t2s ] && in=$work/small_t.txt
  measure "$in" "$bin" "$dir" --phrases
  ours=$cpu ours_peak=$peak
  measure "$in" opencc -c "$dir.json"
  printf '%s --phrases %.2fs (%dMB), opencc %.2fs (%dMB): %.1fx\n' "$dir" "$ours" $((ours_peak / 1024)) "$cpu" \
    $((peak / 1024)) "$(awk -v a="$cpu" -v b="$ours" 'BEGIN { print a / b }')"
done
# The texts break lines with LF: the reflow of their lines is linedlcp --lf.
for lf in "" --lf; do
  # shellcheck disable=SC2086
  measure "$work/small.txt" "$bin" linedlcp $lf
  ours=$cpu ours_peak=$peak
  measure "$work/small.txt" fmt -w 2500
  printf 'linedlcp %s %.2fs (%dMB), fmt -w 2500 %.2fs (%dMB): linedlcp / fmt %.2f\n' "$lf" "$ours" \
    $((ours_peak / 1024)) "$cpu" $((peak / 1024)) "$(awk -v a="$ours" -v b="$cpu" 'BEGIN { print a / b }')"
done
