#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build; builds the release build that the play command runs and
# smoke-runs its benchmark. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh default asan release

echo "== tests (default build)"
ctest --preset default -j "$jobs"
echo "== tests (ASan + UBSan build)"
ctest --preset asan -j "$jobs"
echo "== benchmark smoke run (release build)"
build/release/bench/frame_loop_bench --benchmark_min_time=0.01 2>/dev/null
echo "all tests passed"
