#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Idempotent: asks apt only for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config ccache
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev libsodium-dev libcurl4-openssl-dev libmspack-dev libxml2-dev libxslt1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xauth
  qt6-image-formats-plugins
  poppler-utils zbar-tools libxml2-utils
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Asennetaan: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
