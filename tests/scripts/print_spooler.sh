#!/usr/bin/env bash
# A table printed through a real print spooler: a private cupsd (its own
# configuration, spool, logs and socket in a temporary folder) with one
# queue whose backend writes each job to a file, as a PDF printer does.
# print_to_queue prints a box-drawn table with cells of mixed scripts to
# that queue as the Print command does; the PDF the spooler hands on is
# rendered with pdftoppm, and every vertical line of the table must run
# unbroken on one pixel column from the top border to the bottom border.
# The job carries the file's name. Skipped (77) only where cupsd cannot
# run. Usage: print_spooler.sh BUILD_DIR
set -u
BUILD=${1:?build dir}
PRINT=$BUILD/tests/print_to_queue
[ -x "$PRINT" ] || { echo "build print_to_queue first"; exit 1; }
CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$CUPSD" ] || { echo "SKIP: cupsd is not installed (Debian package cups-daemon)"; exit 77; }
for tool in pdftoppm pdfinfo python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

WORK=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# cupsd runs jobs as an unprivileged user: lp when started as root (it
# refuses root), else the user running the test.
if [ "$(id -u)" = 0 ]; then
  id lp >/dev/null 2>&1 || { echo "SKIP: no user lp for cupsd's jobs"; exit 77; }
  user=lp group=lp
  chmod 0755 "$WORK"
else
  user=$(id -un) group=$(id -gn)
fi
mkdir -p "$WORK"/{etc/ppd,spool,tmp,cache,state,log,out,bin/backend,bin/daemon}
[ "$(id -u)" = 0 ] && chown "$user" "$WORK/out"
# Only the program cupsd starts its jobs through comes from the system; the
# backend is this test's own.
for d in /usr/lib/cups /usr/libexec/cups; do
  [ -x "$d/daemon/cups-exec" ] && ln -s "$d/daemon/cups-exec" "$WORK/bin/daemon/cups-exec" && break
done
[ -e "$WORK/bin/daemon/cups-exec" ] || { echo "SKIP: cupsd's cups-exec not found"; exit 77; }
cat > "$WORK/bin/backend/tofile" <<'EOF'
#!/bin/sh
# Backend: the job (raw, as the application sent it) to the file the
# device URI names, its title beside it.
[ $# -eq 0 ] && { echo 'file tofile "Unknown" "File"'; exit 0; }
out=${DEVICE_URI#tofile:}
printf '%s\n' "$3" > "$out.title"
if [ -n "${6:-}" ]; then cat "$6"; else cat; fi > "$out.part" && mv "$out.part" "$out"
EOF
chmod 0755 "$WORK/bin/backend/tofile"

cat > "$WORK/etc/cups-files.conf" <<EOF
ServerRoot $WORK/etc
ServerBin $WORK/bin
RequestRoot $WORK/spool
TempDir $WORK/tmp
CacheDir $WORK/cache
StateDir $WORK/state
ErrorLog $WORK/log/error_log
AccessLog $WORK/log/access_log
PageLog $WORK/log/page_log
Printcap $WORK/printcap
User $user
Group $group
EOF
cat > "$WORK/etc/cupsd.conf" <<EOF
Listen $WORK/cups.sock
LogLevel info
WebInterface No
Browsing No
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
EOF
cat > "$WORK/etc/printers.conf" <<EOF
<DefaultPrinter tables>
Info Tables to PDF
DeviceURI tofile:$WORK/out/job.pdf
State Idle
Accepting Yes
Shared No
JobSheets none none
</DefaultPrinter>
EOF

"$CUPSD" -f -c "$WORK/etc/cupsd.conf" -s "$WORK/etc/cups-files.conf" > "$WORK/log/cupsd.out" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  [ -S "$WORK/cups.sock" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$WORK/cups.sock" ]; then
  echo "SKIP: cupsd cannot start here:"
  cat "$WORK/log/cupsd.out" "$WORK/log/error_log" 2>/dev/null | tail -5
  exit 77
fi
export CUPS_SERVER=$WORK/cups.sock

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A table in double outer and light inner lines, cells of ASCII, Han,
# Greek, Cyrillic, symbols and full-width forms, padded to 12 columns.
python3 - "$WORK/table.txt" <<'PY'
import sys
def cells(s):
    return sum(1 if ord(c) < 0x80 else 2 for c in s)
def pad(s):
    return s + " " * (12 - cells(s))
rows = [["abcd1234", "汉字表格", "Ωαβγδ"], ["Жизнь", "※§№℃", "ＡＢ１２"], ["iiii,.;:", "WWMM@@", "字a字b"]]
def rule(l, f, j, r):
    return l + f * 6 + j + f * 6 + j + f * 6 + r
lines = [rule("╔", "═", "╤", "╗")]
for i, r in enumerate(rows):
    if i:
        lines.append(rule("╟", "─", "┼", "╢"))
    lines.append("║" + pad(r[0]) + "│" + pad(r[1]) + "│" + pad(r[2]) + "║")
lines.append(rule("╚", "═", "╧", "╝"))
open(sys.argv[1], "w", encoding="utf-8", newline="").write("".join(l + "\r\n" for l in lines))
PY

QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 120 "$PRINT" tables "$WORK/table.txt" > "$WORK/print.out" 2>&1 \
  || fail "print_to_queue: $(tail -c 400 "$WORK/print.out")"
for _ in $(seq 1 600); do
  [ -e "$WORK/out/job.pdf" ] && break
  sleep 0.1
done
if [ ! -e "$WORK/out/job.pdf" ]; then
  fail "the spooler handed on no job: $(grep -E '^[EW]' "$WORK/log/error_log" | tail -3)"
else
  [ "$(cat "$WORK/out/job.pdf.title")" = "table.txt" ] || fail "the job is named '$(cat "$WORK/out/job.pdf.title")'"
  pages=$(pdfinfo "$WORK/out/job.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || fail "the printout has '$pages' pages"
  pdftoppm -r 200 -aa no -aaVector no -gray -singlefile "$WORK/out/job.pdf" "$WORK/page" \
    || fail "pdftoppm could not render the printout"
  # Pixel columns dark from the top border (drawn at the middle of its
  # row) to the bottom border: one run per vertical line, two for
  # a double line (the table's 2 double and 2 light lines: 6).
  runs=$(python3 - "$WORK/page.pgm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pos += 1
w, h = int(fields[1]), int(fields[2])
px = data[pos:pos + w * h]
dark = lambda x, y: px[y * w + x] < 128
# The table's horizontal rules: pixel rows with a dark run over a fifth of
# the page (the header and footer above and below it are text).
def longest(y):
    best = run = 0
    for x in range(w):
        run = run + 1 if dark(x, y) else 0
        best = max(best, run)
    return best
ys = [y for y in range(h) if longest(y) > w // 5]
if not ys:
    print("no")
    sys.exit()
xs = [x for x in range(w) if dark(x, ys[0])]
top, bottom, left, right = ys[0], ys[-1], min(xs), max(xs)
rows = 7
row = (bottom - top) // (rows - 1)
lo, hi = top + row // 2 + 1, bottom - row // 2 - 1
runs, inrun = 0, False
for x in range(left, right + 1):
    full = all(dark(x, y) for y in range(lo, hi + 1))
    if full and not inrun:
        runs += 1
    inrun = full
print(runs)
PY
)
  [ "$runs" = 6 ] || fail "$runs of the table's 6 vertical strokes run unbroken from top to bottom"
fi

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
