#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the application need,
# skipping what is already there. Runs as root (or through sudo) on Debian 12.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config lld
  # Qt 6: base (core, gui, widgets, sql, network, dbus, test), SQLite driver,
  # Bluetooth, positioning, multimedia, SVG, translation tools, platform plugins
  qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins
  qt6-connectivity-dev qt6-positioning-dev qt6-multimedia-dev qt6-svg-dev qt6-l10n-tools
  # archives, compression, crypto
  libminizip-dev zlib1g-dev libssl-dev
  # pinyin transliteration
  libicu-dev
  # the record store
  libsqlite3-dev
  # tests and benchmarks, and the include order check
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # fonts registered under the application's font family names, looked up through fontconfig
  libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  # the face registered under "Arial"
  fonts-liberation
  # the icon font the application's pictures are drawn from (a copy is bundled in resources/fonts)
  fonts-font-awesome
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
