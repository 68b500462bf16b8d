#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh default asan

echo "== tests (default build)"
ctest --preset default -j "$jobs"
echo "== tests (ASan + UBSan build)"
ctest --preset asan -j "$jobs"
echo "== benchmark smoke run (default build; figures come from the release build)"
build/default/bench/frame_loop_bench --benchmark_min_time=0.01 >/dev/null
echo "all tests passed"
