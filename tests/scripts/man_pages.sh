#!/usr/bin/env bash
# The manual pages list every command of moravel-text with exactly the
# options its --help prints, the common options of `moravel-text --help`,
# and the --print-pdf usage of moravel; man renders both without warnings.
set -euo pipefail
build=$1
man_dir=$(cd "$(dirname "$0")/../../data/man" && pwd)
mt=$build/src/cli/moravel-text
[ -x "$mt" ] || { echo "build moravel-text first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# The page's entries: "cmd NAME" for every command name (aliases too),
# "opt COMMAND --OPTION" for the options indented under a command, and
# "common --OPTION" for the OPTIONS section. A tag is the line after .TP.
awk '
  /^\.SH/ { section = $2; depth = 0; next }
  /^\.RS/ { depth++; next }
  /^\.RE/ { depth--; next }
  /^\.TP/ { tag = 1; next }
  tag {
    tag = 0
    line = $0
    sub(/^\.[A-Z]+ */, "", line)
    gsub(/\\-/, "-", line)
    gsub(/"/, "", line)
    if (section == "OPTIONS" && depth == 0) {
      split(line, w, /[ ,]+/); print "common", w[1]
    } else if (section == "COMMANDS" && depth == 0) {
      n = split(line, w, /[ ,]+/); current = w[1]
      for (i = 1; i <= n; i++) if (w[i] != "") print "cmd", w[i]
    } else if (section == "COMMANDS" && depth == 1) {
      split(line, w, / +/); print "opt", current, w[1]
    }
  }' "$man_dir/moravel-text.1.in" > "$work/man"

"$mt" --help > "$work/help"
sed -n '/^Commands:/,$p' "$work/help" | tail -n +2 | sed 's/^  //; s/  .*//; s/, /\n/g' | sort > "$work/help_names"
grep '^cmd ' "$work/man" | cut -d' ' -f2 | sort > "$work/man_names"
if ! diff -u --label "moravel-text --help" --label "moravel-text(1)" "$work/help_names" "$work/man_names"; then
  echo "the commands of moravel-text(1) differ from moravel-text --help"; fail=1
fi

# Options of the whole program: every --option the lines before the command
# list name.
sed '/^Commands:/,$d' "$work/help" | grep -o -- '--[a-z][a-z-]*' | sort -u > "$work/help_common"
for o in $(cat "$work/help_common"); do
  grep -qxF "common $o" "$work/man" || { echo "moravel-text(1) OPTIONS lacks $o"; fail=1; }
done

# Each command's options, both ways (--encoding and --lf are common).
for c in $(sed -n '/^Commands:/,$p' "$work/help" | tail -n +2 | awk '{print $1}' | tr -d ,); do
  "$mt" "$c" --help | sed -n 's/^  \(--[a-z][a-z0-9-]*\).*/\1/p' | { grep -vx -e --encoding -e --lf || true; } | sort > "$work/want"
  { grep "^opt $c " "$work/man" || true; } | cut -d' ' -f3 | sort > "$work/have"
  if ! diff -u --label "moravel-text $c --help" --label "moravel-text(1) $c" "$work/want" "$work/have"; then
    echo "the options of $c in moravel-text(1) differ from its --help"; fail=1
  fi
done

# moravel(1) shows the --print-pdf usage that the program prints.
moravel=$(find "$build/src" -name moravel -type f -perm -u+x -print -quit)
if [ -n "$moravel" ]; then
  usage=$("$moravel" --print-pdf 2>&1 >/dev/null || true)
  usage=${usage#usage: }
  sed 's/@PROJECT_VERSION@/0/' "$man_dir/moravel.1.in" > "$work/moravel.1"
  MANWIDTH=200 man -l "$work/moravel.1" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | sed 's/^ *//' \
    | grep -qxF -- "$usage" || { echo "the SYNOPSIS of moravel(1) lacks: $usage"; fail=1; }
fi

# Rendered as lintian does: groff must not warn.
for page in "$man_dir"/*.1.in; do
  sed 's/@PROJECT_VERSION@/0/' "$page" > "$work/page.1"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$work/page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings"; fail=1; }
done
[ "$fail" -eq 0 ] && echo ok
exit "$fail"
