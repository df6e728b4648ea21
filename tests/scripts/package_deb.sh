#!/usr/bin/env bash
# Builds the Debian package with scripts/package-deb.sh (a Release build of
# the two programs), checks it with lintian, unpacks it into a temporary
# root and runs both programs from there. Skipped (exit 77) only where the
# Debian tools are not there to run.
set -euo pipefail
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags cpack lintian pdftotext; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing (not a Debian system? scripts/deps.sh installs it)"; exit 77; }
done
# Kept inside the test build folder, so that a second run only relinks.
deb=$("$src/scripts/package-deb.sh" "$build/deb-package" | tail -n 1)
[ -f "$deb" ] || { echo "no package was built"; exit 1; }

# lintian: no errors (warnings are printed for the record).
lintian --fail-on error --tag-display-limit 0 "$deb"

# Dependencies: the libraries computed by dpkg-shlibdeps, and what the
# editor loads at run time without linking it.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6printsupport6 libpcre2-16-0 libc6 libqt6svg6 fonts-noto-cjk breeze-icon-theme; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || { echo "Depends lacks $dep: $depends"; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/moravel usr/bin/moravel-text usr/share/applications/moravel.desktop \
         usr/share/icons/hicolor/scalable/apps/moravel.svg usr/share/metainfo/org.moravel.Moravel.metainfo.xml \
         usr/share/man/man1/moravel.1.gz usr/share/man/man1/moravel-text.1.gz usr/share/moravel/help/index.html \
         usr/share/doc/moravel/copyright usr/share/doc/moravel/changelog.Debian.gz; do
  [ -e "$root/$f" ] || { echo "not in the package: /$f"; exit 1; }
done

version=$("$root/usr/bin/moravel-text" --version)
[ "$version" = "moravel-text $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ] || { echo "moravel-text --version: $version"; exit 1; }
printf '竖排\r\n稿纸 table\r\n' > "$root/sample.txt"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/moravel" --print-pdf "$root/out.pdf" "$root/sample.txt"
# Characters stand in cells, so pdftotext may put spaces between narrow glyphs.
pdftotext "$root/out.pdf" - | tr -d ' ' | grep -q '稿纸table' || { echo "the printed PDF lacks the text"; exit 1; }
echo ok
