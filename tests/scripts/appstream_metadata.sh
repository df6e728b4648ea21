#!/usr/bin/env bash
# The installed AppStream metadata and desktop entry pass their validators,
# and the metadata's launchable names the installed desktop entry.
set -euo pipefail
build=$1
for tool in appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps.sh installs it"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
metainfo=$prefix/share/metainfo/org.moravel.Moravel.metainfo.xml
[ -e "$metainfo" ] || { echo "not installed: share/metainfo/org.moravel.Moravel.metainfo.xml"; exit 1; }
# --no-net: the screenshots' addresses are not fetched.
appstreamcli validate --no-net --explain "$metainfo"
desktop-file-validate "$prefix/share/applications/moravel.desktop"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -e "$prefix/share/applications/$launchable" ] || { echo "the launchable $launchable is not installed"; exit 1; }
# The tree as a software centre reads it: metadata, desktop entry and icon together.
appstreamcli validate-tree --no-net "$prefix"
echo ok
