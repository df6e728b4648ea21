#!/usr/bin/env bash
# Builds the Debian package of Moravel (the editor and moravel-text) with
# CPack's DEB generator: a Release build with Debian's hardening flags,
# installed under /usr, dependencies on shared libraries computed by
# dpkg-shlibdeps. Usage: scripts/package-deb.sh [BUILD_DIR] (default
# build/package); prints the path of the .deb.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build/package}
for tool in cmake cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags gzip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages cmake, dpkg-dev)" >&2; exit 1; }
done
# Debian's build flags (-O2, stack protector, fortify, relro), without -g:
# the package holds stripped programs. Release adds only -DNDEBUG to them.
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$src" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DMORAVEL_BUILD_TESTS=OFF -DMORAVEL_BUILD_BENCH=OFF -DMORAVEL_BUILD_FUZZ=OFF -DMORAVEL_SANITIZE=OFF \
  -DMORAVEL_DEB_DOCS=ON "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
# Without tests or benchmarks, everything is the two programs and their data.
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/moravel_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
ls "$build"/moravel_*.deb
