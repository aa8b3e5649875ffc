#!/usr/bin/env bash
# Builds Blotrix (Release) and starts it from its game directory.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}"
configure build Release
# Only what the game needs: the tests and benchmarks are built by ./test.sh.
cmake --build build -j"$(nproc)" --target blotrix_game
cd build/game
exec ./blotrix
