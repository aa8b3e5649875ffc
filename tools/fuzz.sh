#!/usr/bin/env bash
# Builds the fuzz targets of tools/fuzz/ with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each for SECONDS (default 60), one after
# the other at low priority, on a corpus seeded from the generated game files.
# Corpora grow in build-fuzz/corpus/TARGET; crashers land in build-fuzz/findings/.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}"

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(clp_fuzz wav_fuzz container_fuzz scores_fuzz savedgame_fuzz)
out=$PWD/build-fuzz

# The seeds come from the files the normal build generates.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target game_assets blotrix_config blotrix-data >/dev/null 2>&1 ||
  echo "fuzz.sh: the game build failed; seeding from the files it made before"
cmake -S tools/fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j"$(nproc)" --target "${targets[@]}"

seed() {  # target files...
  mkdir -p "$out/corpus/$1"
  local target=$1
  shift
  cp -n "$@" "$out/corpus/$target/" 2>/dev/null || true
}

make_seeds() {
  local scratch=$out/seeds
  mkdir -p "$scratch"
  # Pictures of every kind but the large backgrounds, which only slow each run.
  seed clp_fuzz $(find build/game/clp -name '*.clp' -size -64k)
  seed wav_fuzz build/game/wav/*.wav
  printf '2026-01-02\tAnna\t101\t4200\n2026-01-03\tBen\t102\t900\r\n\tbad\n' >"$scratch/scores.txt"
  seed scores_fuzz "$scratch/scores.txt"
  printf 'Game = {\n\tOptions = {\n\t\tSound=1\n\t\tPlayerName="Anna \\"A\\""\n\t}\n\tScores = {\n\t\tTable="%s"\n\t}\n}\ngrp33 = {\n\tlevel = {\n\t\tball3 = {\n\t\t\tx=12.500000\n\t\t}\n\t}\n}\n' \
    '2026-01-02\tAnna\t101\t4200\n' >"$scratch/dat.txt"
  build/tools/blotrix-data pack "$scratch/dat.txt" "$scratch/blotrix.dat" >/dev/null
  seed container_fuzz build/game/blotrix.cfg content/blotrix.cfg.txt "$scratch/dat.txt" "$scratch/blotrix.dat"
  # Some targets write seeds of their own: the saved-game target plays a few levels
  # and keeps what it saved; the data-file targets make files of megabytes, which the
  # mutator would never grow to by itself.
  own_seeds savedgame_fuzz SAVEDGAME_SEEDS
  own_seeds container_fuzz CONTAINER_SEEDS
  own_seeds scores_fuzz SCORES_SEEDS
}

own_seeds() {  # target variable
  [ -x "$out/$1" ] || return 0
  mkdir -p "$out/corpus/$1"
  (cd build/game && env "$2=$out/corpus/$1" "$out/$1" -runs=0 >/dev/null 2>&1) || true
}

make_seeds
# Pictures and sounds need room. The data files are read up to the container's
# limit of 8 MiB, and a file that large must neither exhaust memory nor stall, so
# the container target (with its tree) and the score table get inputs of that size,
# and one such input may take a minute under the sanitizers on a busy machine
# (several seconds is usual) before it counts as slow or as a hang.
limits() {
  case $1 in
    container_fuzz | scores_fuzz) echo -max_len=8388608 -timeout=60 -report_slow_units=60 ;;
    clp_fuzz | wav_fuzz | savedgame_fuzz) echo -max_len=65536 -timeout=10 ;;
    *) echo -max_len=4096 -timeout=10 ;;
  esac
}

# Each run goes on past a crash (in a child process) so that one run reports every
# kind of finding; an input over its time limit counts as a hang, one taking over
# 2 GB of memory as a finding too. Any file left in findings/ fails the script.
mkdir -p "$out/findings"
export LSAN_OPTIONS="suppressions=$PWD/tools/fuzz/lsan.supp"
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  log=$out/$target.log
  # From the game directory: the saved-game target loads the field's pictures and
  # parameters from there (and writes nothing there).
  (cd build/game && nice -n 19 "$out/$target" "$out/corpus/$target" -max_total_time="$seconds" \
    $(limits "$target") -rss_limit_mb=2048 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -artifact_prefix="$out/findings/$target-" >"$log" 2>&1) || true
  grep -E '^#[0-9]+: cov' "$log" | tail -1
  grep -E -m3 'SUMMARY|runtime error' "$log" || true
done
if [ -n "$(ls -A "$out/findings")" ]; then
  echo "findings:" && ls "$out/findings"
  exit 1
fi
