#!/usr/bin/env bash
# The editor's hub headers stay out of most translation units: the menus'
# aggregate entries header and the main window's header are each included
# (directly or through other headers) by at most 12 compiled files of the
# build, so touching them rebuilds little. Read from the compiler's
# dependency records that ninja keeps.
set -euo pipefail
build=${1:?usage: hub_headers.sh BUILD_DIR}
command -v ninja >/dev/null || { echo "SKIP: ninja not found"; exit 0; }
[ -f "$build/build.ninja" ] || { echo "SKIP: $build is not a ninja build"; exit 0; }
deps=$(ninja -C "$build" -t deps 2>/dev/null)
fail=0
for header in src/app/menus/entries.h src/app/window/main_window.h; do
  # Each record starts with "OBJECT: #deps N ..." and lists one path a line.
  count=$(awk -v h="$header" '
    /^[^ ].*: #deps/ { obj = $1; next }
    index($0, h) && !(obj in seen) { seen[obj] = 1; n++ }
    END { print n + 0 }' <<<"$deps")
  echo "$header: included by $count translation units"
  if [ "$count" -gt 12 ]; then
    echo "FAIL: $header is included by more than 12 translation units"
    fail=1
  fi
done
exit $fail
