#!/usr/bin/env bash
# Times `moravel-text linedlcp` on a generated Chinese text (mixed with ASCII
# words and numbered lines, broken into short CR LF lines) side by side with
# `fmt` at its widest (GNU fmt refuses widths above 2500, so -w 2500 stands
# in for -w 100000) and with `iconv -f utf-8 -t utf-16le` (the floor for a
# program that works in UTF-16) on the same file, each with its peak memory
# (/usr/bin/time); then the reflow of real prose (the fortunes-zh texts
# without their colour escapes, repeated to the same size, LF breaks) and
# both on a single 50 MB line. The runs go in rounds, every command once a
# round, so that a busy machine weighs on all alike; each row gives the
# median processor time (user + system) and its ratio to fmt's on the same
# input. With BASE_DIR, a second build (say, before a change) runs beside.
# Usage: bench/reflow_vs_fmt.sh [BUILD_DIR (Release, default build/bench)] [SIZE_MB (default 100)] [RUNS (default 3)] [BASE_DIR]
set -euo pipefail
build=${1:-build/bench}
size_mb=${2:-100}
runs=${3:-3}
tool=$(realpath "$build/src/cli/moravel-text")
base=${4:+$(realpath "$4/src/cli/moravel-text")}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
text="$data/text.txt"

python3 - "$text" "$size_mb" <<'PY'
import random, sys
random.seed(11)
path, size = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
han = "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严"
punct = "，，，，。。、；：？！"
ascii_words = ["Moravel", "text", "layout", "UTF-8", "GBK", "table", "Linux", "version", "file", "page",
               "e-mail", "http", "data", "the", "of", "and", "Qt", "C++", "2024", "3.14", "No.7"]
def sentence():
    parts = []
    for _ in range(random.randint(3, 9)):
        r = random.random()
        if r < 0.12:
            parts.append(" " + random.choice(ascii_words) + " ")
        elif r < 0.18:
            parts.append(str(random.randint(0, 99999)))
        else:
            parts.append("".join(random.choices(han, k=random.randint(1, 4))))
    return "".join(parts) + random.choice(punct)
out = open(path, "w", encoding="utf-8", newline="")
written = 0
n = 0
while written < size:
    n += 1
    r = random.random()
    if r < 0.45:
        head = "　　"
    elif r < 0.55:
        head = f"{n}. "
    elif r < 0.60:
        head = f"第{random.choice('一二三四五六七八九十')}章 "
    elif r < 0.65:
        head = "    "
    else:
        head = ""
    body = head + "".join(sentence() for _ in range(random.randint(2, 12)))
    lines = []
    i = 0
    while i < len(body):
        w = random.randint(20, 40)
        lines.append(body[i:i + w])
        i += w
    chunk = "\r\n".join(lines) + "\r\n" + ("\r\n" if random.random() < 0.5 else "")
    out.write(chunk)
    written += len(chunk.encode("utf-8"))
out.close()
PY
lf="$data/text_lf.txt"
tr -d '\r' < "$text" > "$lf"
echo "input: $(stat -c %s "$text") bytes (CR LF), $(stat -c %s "$lf") bytes (LF)"

prose="$data/prose.txt"
cat /usr/share/games/fortunes/{chinese,song100,tang300}.u8 | sed 's/\x1b\[[0-9;]*m//g' > "$data/one.txt"
: > "$prose"
while [ "$(stat -c %s "$prose")" -lt $((size_mb * 1000000)) ]; do cat "$data/one.txt" >> "$prose"; done
one="$data/one_line.txt"
tr -d '\r\n' < "$text" | head -c 50000000 | iconv -c -f utf-8 -t utf-8 > "$one" 2>/dev/null || true
echo "real prose: $(stat -c %s "$prose") bytes (LF); single line: $(stat -c %s "$one") bytes"

# The rows: name, input, the fmt row it is compared with (none for fmt),
# then the command reading standard input.
rows=()
row() { rows+=("$(printf '%q ' "$@")"); }
ours() {  # name, input, fmt row, arguments of moravel-text
  local name=$1 input=$2 against=$3
  shift 3
  row "$name" "$input" "$against" "$tool" "$@"
  [ -z "$base" ] || row "  before: $name" "$input" "$against" "$base" "$@"
}
row "fmt -w 2500" "$text" "" fmt -w 2500
ours "moravel-text linedlcp" "$text" "fmt -w 2500" linedlcp
ours "moravel-text linedlcp --lf (LF file)" "$lf" "fmt -w 2500 (LF file)" linedlcp --lf
row "fmt -w 2500 (LF file)" "$lf" "" fmt -w 2500
row "iconv -f utf-8 -t utf-16le" "$text" "" iconv -f utf-8 -t utf-16le
row "fmt -w 2500 (real prose)" "$prose" "" fmt -w 2500
ours "moravel-text linedlcp --lf (real prose)" "$prose" "fmt -w 2500 (real prose)" linedlcp --lf
row "fmt -w 2500 (one line)" "$one" "" fmt -w 2500
ours "moravel-text linedlcp (one line)" "$one" "fmt -w 2500 (one line)" linedlcp

declare -A cpus walls peak outs
for _ in $(seq "$runs"); do
  for r in "${rows[@]}"; do
    eval "set -- $r"
    name=$1 input=$2
    shift 3
    if ! /usr/bin/time -f "%e %U %S %M" -o "$data/time" "$@" < "$input" > "$data/out"; then
      echo "$name: failed"
      continue
    fi
    read -r secs user sys kb < "$data/time"
    cpus[$name]+="$(awk "BEGIN { print $user + $sys }") "
    walls[$name]+="$secs "
    peak[$name]=$((kb / 1024))
    outs[$name]=$(stat -c %s "$data/out")
  done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-50s %8s %8s %8s %12s %s\n' "median of $runs rounds" "cpu s" "wall s" "peak MB" "bytes out" "cpu / fmt"
for r in "${rows[@]}"; do
  eval "set -- $r"
  name=$1 against=$3
  [ -n "${cpus[$name]:-}" ] || continue
  cpu=$(echo "${cpus[$name]}" | median)
  ratio=""
  [ -z "$against" ] || [ -z "${cpus[$against]:-}" ] ||
    ratio=$(awk -v a="$cpu" -v b="$(echo "${cpus[$against]}" | median)" 'BEGIN { printf "%.2fx", a / b }')
  printf '%-50s %8.2f %8.2f %8d %12d %s\n' "$name" "$cpu" "$(echo "${walls[$name]}" | median)" "${peak[$name]}" \
    "${outs[$name]}" "$ratio"
done
