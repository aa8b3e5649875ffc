#!/usr/bin/env bash
# Builds the fuzz targets of tools/fuzz/ with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each for SECONDS (default 60), one after
# the other at low priority, on a corpus seeded from the generated game files.
# Corpora grow in build-fuzz/corpus/TARGET; crashers land in build-fuzz/findings/.
#
# With --smoke, each target runs SECONDS (default 5) in one process on the small
# seeds only: enough to prove that it builds, starts and executes inputs, as the test
# suite asks of it.
#
# The script fails when a target finds something, ends its process (an exit is no
# crash to libFuzzer, but every input after it goes untested), or executes nothing.
# FUZZ_JOBS sets the build's parallel jobs (default: every core).
# Usage: tools/fuzz.sh [--smoke] [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages "${PACKAGES[@]}"

smoke=false
if [ "${1:-}" = --smoke ]; then
  smoke=true
  shift
fi
seconds=${1:-$($smoke && echo 5 || echo 60)}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(clp_fuzz wav_fuzz container_fuzz scores_fuzz savedgame_fuzz replay_fuzz levelset_fuzz)
jobs=${FUZZ_JOBS:-$(nproc)}
out=$PWD/build-fuzz
# A smoke run keeps to the small seeds, apart from what longer runs have grown.
corpus=$out/corpus
$smoke && corpus=$out/smoke-corpus

# The seeds come from the files the normal build generates.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target game_assets blotrix_config blotrix-data >/dev/null 2>&1 ||
  echo "fuzz.sh: the game build failed; seeding from the files it made before"
cmake -S tools/fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]}"

seed() {  # target files...
  mkdir -p "$corpus/$1"
  local target=$1
  shift
  cp -n "$@" "$corpus/$target/" 2>/dev/null || true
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
  seed savedgame_fuzz "$scratch/dat.txt"
  seed replay_fuzz tests/replays/*.replay
  # A set of a few levels with every key, and the game's own levels exported as one.
  printf 'format = 1\r\ntitle = "Tr\xc3\xaas"\r\nauthor = "A"\r\nlevel#1 = {\r\n\tmap = "1 2 1 $ 2 x y z >note"\r\n\tcentering = 1\r\n\tplus2 = 1\r\n}\r\nlevel#2 = { map = "8 1 2 - 3" zerro = 1 }\r\nlevel#3 = { map = "33$44" }\r\n' \
    >"$scratch/three.levels"
  (cd build/game && ../tools/blotrix-data levels export "$scratch/own.levels" >/dev/null) || true
  seed levelset_fuzz "$scratch/three.levels" "$scratch/own.levels"
  $smoke && return
  # Some targets write seeds of their own: the saved-game target plays a few levels
  # and keeps what it saved; the data-file targets make files from a few kilobytes up
  # to megabytes, which the mutator would never grow to by itself.
  own_seeds savedgame_fuzz SAVEDGAME_SEEDS
  own_seeds container_fuzz CONTAINER_SEEDS
  own_seeds scores_fuzz SCORES_SEEDS
}

own_seeds() {  # target variable
  # Only for the targets of this run: running a grown corpus of megabyte files takes minutes.
  [[ " ${targets[*]} " == *" $1 "* ]] && [ -x "$out/$1" ] || return 0
  mkdir -p "$corpus/$1"
  (cd build/game && env "$2=$corpus/$1" "$out/$1" -runs=0 >/dev/null 2>&1) || true
}

make_seeds
# Pictures and sounds need room: a picture of a long sequence of frame records takes
# megabytes. The data files are read up to the container's limit of 8 MiB, and a file
# that large must neither exhaust memory nor stall, so the container target (with its
# tree) and the score table get inputs of that size, and one such input may take a
# minute under the sanitizers on a busy machine (several seconds is usual) before it
# counts as slow or as a hang.
limits() {
  case $1 in
    container_fuzz | scores_fuzz) echo -max_len=8388608 -timeout=60 -report_slow_units=60 ;;
    clp_fuzz) echo -max_len=4194304 -timeout=20 ;;
    wav_fuzz | savedgame_fuzz | replay_fuzz | levelset_fuzz) echo -max_len=65536 -timeout=10 ;;
    *) echo -max_len=4096 -timeout=10 ;;
  esac
}

failed=()
# One process: a crash, a hang or an ending process stops it with a code other than
# 0, and the last line names the inputs it executed.
smoke_run() {  # target log
  local code=0
  (cd build/game && "$out/$1" "$corpus/$1" -max_total_time="$seconds" $(limits "$1") -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$1-" >"$2" 2>&1) || code=$?
  local runs
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$2")
  echo "$1: exit $code, ${runs:-no} runs, $(grep -Eo 'cov: [0-9]+' "$2" | tail -1)"
  [ "$code" -eq 0 ] && [ "${runs:-0}" -gt 0 ] || failed+=("$1")
}

# Each run goes on past a crash (in a child process) so that one run reports every
# kind of finding; an input over its time limit counts as a hang, one taking over
# 2 GB of memory as a finding too. A child that ended without a finding (no file in
# findings/) ended its process.
fork_run() {  # target log
  (cd build/game && nice -n 19 "$out/$1" "$corpus/$1" -max_total_time="$seconds" \
    $(limits "$1") -rss_limit_mb=2048 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -artifact_prefix="$out/findings/$1-" >"$2" 2>&1) || true
  local last
  last=$(grep -E '^#[0-9]+: cov' "$2" | tail -1)
  echo "${last:-$1: no statistics}"
  grep -E -m3 'SUMMARY|runtime error' "$2" || true
  local runs crashes
  runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$last")
  crashes=$(sed -n 's|.*oom/timeout/crash: [0-9]*/[0-9]*/\([0-9]*\).*|\1|p' <<<"$last")
  [ "${runs:-0}" -gt 0 ] && [ "${crashes:-0}" -eq 0 ] || failed+=("$1")
}

mkdir -p "$out/findings"
export LSAN_OPTIONS="suppressions=$PWD/tools/fuzz/lsan.supp"
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  if $smoke; then smoke_run "$target" "$out/$target.log"; else fork_run "$target" "$out/$target.log"; fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: ended its process, crashed or executed nothing: ${failed[*]} (logs in $out)"
  exit 1
fi
if [ -n "$(ls -A "$out/findings")" ]; then
  echo "findings:" && ls "$out/findings"
  exit 1
fi
