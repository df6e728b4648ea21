#!/usr/bin/env bash
# Installs the Debian packages Moravel needs, only when some are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libpcre2-dev libicu-dev libopencc-dev opencc libopencc-data unicode-data libbz2-dev fortunes-zh
  fonts-noto-cjk breeze-icon-theme xvfb xauth xclip poppler-utils man-db cups-daemon
  appstream desktop-file-utils dpkg-dev file lintian
  weston qt6-wayland wl-clipboard xdotool
  dbus-daemon ibus ibus-libpinyin fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6
  hyperfine time
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
