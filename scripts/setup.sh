#!/usr/bin/env bash
# Installs every Debian package Zorvane needs to build, run and test.
# Quick when everything is already there: apt is only asked for what is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build clang g++ ccache lld pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libswe-dev swe-basic-data swe-standard-data swetest
  libgtest-dev
  fonts-dejavu-core fonts-symbola
  tzdata python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
