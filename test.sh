#!/usr/bin/env bash
# Builds Blotrix and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build build Release -DBLOTRIX_E2E=ON
(cd build && ctest --output-on-failure -j"$(nproc)" -LE e2e)
# The end-to-end play drives a real window with real timing: it runs alone, after the
# unit tests, once. It waits on what it expects to see rather than for fixed times, so
# a busy machine slows it down without failing it.
(cd build && ctest --output-on-failure -L e2e)

# The fuzz targets build from the game's own sources: a change that breaks one is
# caught here, and a few seconds of each prove that every one still executes inputs.
tools/fuzz.sh --smoke 5

# Once more under the address and undefined-behaviour sanitizers. Leaks are not
# checked: fontconfig keeps its caches until the process ends. The end-to-end play
# ran above on the real build.
export ASAN_OPTIONS=detect_leaks=0
configure_and_build build-asan Debug -DBLOTRIX_SANITIZE=ON
cd build-asan
ctest --output-on-failure -j"$(nproc)" -LE e2e
