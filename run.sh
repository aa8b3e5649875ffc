#!/usr/bin/env bash
# Builds Blotrix (Release) and starts it from its game directory.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}"
configure_and_build build Release
cd build/game
exec ./blotrix
