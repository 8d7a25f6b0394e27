#!/usr/bin/env bash
# Installs the Debian packages Drevik builds with. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  clang
  clang-format
  libclang-rt-14-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libboost-filesystem-dev
  libboost-system-dev
  libboost-dev
  zlib1g-dev
  libminizip-dev
  libsndfile1-dev
  nlohmann-json3-dev
  libcairo2-dev
  libpango1.0-dev
  libfontconfig-dev
  libpugixml-dev
  lv2-dev
  liblilv-dev
  libsuil-dev
  libx11-dev
  lilv-utils
  sordi
  jalv
  jackd2
  libsdl2-dev
  libasound2-dev
  xvfb
  x11-apps
  fonts-liberation
  fonts-dejavu-core
  fonts-dejavu-extra
  locales
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
