#!/usr/bin/env bash
# Installs what building, running and testing Vantrel needs on Debian 12.
# Run as root, or as a user who may use sudo.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

packages=(
  cmake ninja-build g++ ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-svg-dev libsodium-dev libsqlite3-dev sqlite3 libgl-dev
  fonts-dejavu-core fonts-noto-cjk
  xvfb xauth
  postgresql
  libbenchmark-dev
  poppler-utils
  python3-rdflib
  libcups2-dev cups cups-client cups-filters printer-driver-ptouch
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
