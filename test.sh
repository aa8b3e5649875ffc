#!/usr/bin/env bash
# Builds Blotrix and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}"
configure_and_build build Release
cd build
ctest --output-on-failure -j"$(nproc)"
