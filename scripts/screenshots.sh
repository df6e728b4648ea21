#!/usr/bin/env bash
# Takes the README's screenshots from the real editor inside an X server of
# its own: a text with a table drawn by moravel-text, prose in long
# paragraph lines wrapped at the window's edge, and a vertical-text page.
# Writes docs/screenshots/table.png, prose.png and vertical.png.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build/release, as ./run builds it)
# Needs Xvfb (xvfb), xwd and xwininfo (x11-apps, x11-utils) and convert
# (imagemagick); not run by ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
EDITOR_BIN=$BUILD/src/app/moravel
TEXT_BIN=$BUILD/src/cli/moravel-text
OUT=docs/screenshots

missing=()
for tool in Xvfb xwd xwininfo convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (apt-get install xvfb x11-apps x11-utils imagemagick)" >&2
  exit 1
fi
for bin in "$EDITOR_BIN" "$TEXT_BIN"; do
  [ -x "$bin" ] || { echo "$bin not built (./run builds build/release)" >&2; exit 1; }
done

source scripts/xvfb.sh
WORK=$(mktemp -d)
APID=
cleanup() {
  if [ -n "$APID" ]; then
    kill "$APID" 2>/dev/null || true
    wait "$APID" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "$WORK" 1024x768x24 >&2 || exit 1
export XDG_RUNTIME_DIR=$WORK HOME=$WORK ASAN_OPTIONS=detect_leaks=0

# The samples, made by moravel-text as a user would.
{
  printf '二〇二四年水果进货单\n\n'
  printf '品名,产地,数量,单价\n苹果,山东烟台,30,5.50\n鸭梨,河北,120,3.20\n荔枝,广东,8,18.00\n' |
    "$TEXT_BIN" text2table --delimiter , --lf
  printf '\n以上价格按公斤计，荔枝为空运到货价。\n'
} >"$WORK/table.txt"
# Prose: the first sayings of the fortune file, each one paragraph line
# (its title, a colon and its text),
# after a paragraph of mixed Chinese, Latin words, a URL and numbers.
{
  printf '自动换行遵循 Unicode 的换行规则（UAX #14）与中文标点的禁则：英文单词如 internationalization、网址 https://example.com/docs/wrap/rules 和数字 3.14159、1,000,000 都不会被拆开，“引号”与（括号）也不会落在行首或行尾。\n\n'
  sed '120q; s/\x1b\[[0-9;]*m//g' /usr/share/games/fortunes/chinese.u8 2>/dev/null |
    awk '/^%$/ { if (p != "") print p "\n"; p = ""; next } { sub(/^[ \t]+/, ""); p = p == "" ? $0 "：" : p $0 } END { if (p != "") print p }'
} >"$WORK/prose.txt"
# The poem's title has the katakana middle dot, which GBK lacks (one column):
# the GBK middle dot keeps the page's columns even.
sed 's/\x1b\[[0-9;]*m//g; s/\xe3\x83\xbb/\xc2\xb7/g' /usr/share/games/fortunes/tang300.u8 2>/dev/null | head -n 6 >"$WORK/poem.txt" || true
[ -s "$WORK/poem.txt" ] || printf '《静夜思》\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n' >"$WORK/poem.txt"
"$TEXT_BIN" h2s --rows 13 --cols 8 --lf <"$WORK/poem.txt" >"$WORK/vertical.txt"

# Starts the editor on FILE, waits until its window shows and has drawn,
# and writes the window as PNG to OUT_FILE.
shoot() {
  local file=$1 out_file=$2 id=
  "$EDITOR_BIN" "$file" >"$WORK/editor.log" 2>&1 &
  APID=$!
  for _ in $(seq 150); do
    id=$(xwininfo -root -tree 2>/dev/null | awk '/Moravel V[0-9]/ { print $1; exit }')
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then break; fi
    id=
    kill -0 "$APID" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "the editor's window did not show" >&2; cat "$WORK/editor.log" >&2; exit 1; }
  sleep 1  # let the first paint finish
  xwd -id "$id" -silent | convert xwd:- "$out_file"
  kill "$APID" 2>/dev/null || true
  wait "$APID" 2>/dev/null || true
  APID=
  echo "wrote $out_file"
}

mkdir -p "$OUT"
shoot "$WORK/table.txt" "$OUT/table.png"
shoot "$WORK/prose.txt" "$OUT/prose.png"
shoot "$WORK/vertical.txt" "$OUT/vertical.png"
