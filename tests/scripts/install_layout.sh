#!/usr/bin/env bash
# cmake --install puts the programs, the user guide, the desktop entry, the
# application icon, the manual pages and the licences where the desktop, man
# and the help window look for them.
set -euo pipefail
build=$1
[ -x "$build/src/app/moravel" ] && [ -x "$build/src/cli/moravel-text" ] || { echo "build moravel and moravel-text first"; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/moravel bin/moravel-text share/applications/moravel.desktop \
         share/icons/hicolor/scalable/apps/moravel.svg share/moravel/help/index.html share/moravel/help/style.css \
         share/man/man1/moravel.1.gz share/man/man1/moravel-text.1.gz \
         share/doc/moravel/LICENSE share/doc/moravel/THIRD-PARTY-LICENSES.md; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop=$prefix/share/applications/moravel.desktop
for line in 'Type=Application' 'Exec=moravel %f' 'Icon=moravel' 'MimeType=text/plain;'; do
  grep -qxF "$line" "$desktop" || { echo "moravel.desktop lacks: $line"; exit 1; }
done
# man finds the pages through the prefix's share/man.
MANPATH=$prefix/share/man man -w moravel-text >/dev/null || { echo "man does not find moravel-text(1)"; exit 1; }
# The help window looks for the guide beside the program's bin folder.
[ -e "$prefix/bin/../share/moravel/help/index.html" ]
echo ok
