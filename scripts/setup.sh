#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs missing Debian packages, configures, builds.
set -euo pipefail

PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libfontconfig-dev fonts-liberation libgtest-dev libbenchmark-dev libpng-dev sox
          clang libclang-rt-14-dev dpkg-dev)
# What the end-to-end test drives the real game with, and the install test's validators.
TEST_PACKAGES=(xvfb xdotool imagemagick desktop-file-utils appstream python3-xlib lintian)

install_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# build_dir build_type [extra cmake args...]
configure() {
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# build_dir build_type [extra cmake args...]: everything, the tests and benchmarks too.
configure_and_build() {
  configure "$@"
  cmake --build "$1" -j"$(nproc)"
}
