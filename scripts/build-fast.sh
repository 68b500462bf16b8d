#!/usr/bin/env bash
# Builds build/fast: the release build optimised with a profile of simulated matches, for the
# simulations (dicerace --matches) and the benchmarks. First a build that records where the
# time goes plays some matches on every map, then everything is built again laid out by that
# record. Whole matches run some 5-10 % faster than in build/release; the game is the same.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --packages-only
profile="$PWD/build/fast/profile"
rm -rf "$profile"
cmake --preset fast -DDICERACE_PROFILE=generate -DDICERACE_PROFILE_DIR="$profile" >/dev/null
cmake --build --preset fast --target dicerace match_bench
echo "build-fast: training on simulated matches"
# In one process: a worker process ends without writing its part of the record.
build/fast/dicerace --matches 150 --jobs 1 >/dev/null
build/fast/bench/match_bench --benchmark_min_time=0.2 >/dev/null 2>&1
cmake --preset fast -DDICERACE_PROFILE=use -DDICERACE_PROFILE_DIR="$profile" >/dev/null
cmake --build --preset fast
echo "build-fast: build/fast/dicerace and build/fast/bench/ are ready"
