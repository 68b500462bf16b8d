#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build (window tests draw with SDL's offscreen driver); builds the
# release build that the play command runs, smoke-runs its benchmarks, runs the relay under a
# minute of load with every message checked, builds the profile-optimised build of the
# simulations and benchmarks, draws one screenshot under a virtual X server, and checks the art
# and sound files. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh default asan
# Of the release build, only the programs the play command and the steps below run: its own
# test programs would take a third of the build and are never run here.
[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release --target dicerace dicerace-backend dicerace-relay dicerace-load \
    frame_loop_bench

# The backend tests start a PostgreSQL server of their own (as "nobody" when run as root);
# here they must run, never be skipped.
export TESTS_REQUIRE_POSTGRESQL=1
# The cluster tests start a nats-server of their own; here too they must run.
export TESTS_REQUIRE_NATS=1
echo "== tests (default build)"
ctest --preset default -j "$jobs"
echo "== tests (ASan + UBSan build)"
ctest --preset asan -j "$jobs"
echo "== benchmark smoke run (release build)"
build/release/bench/frame_loop_bench --benchmark_min_time=0.01 2>/dev/null
echo "== the relay under load: 100 rooms for a minute, every message checked (release build)"
build/release/bench/dicerace-load --rooms 100 --seconds 60 --pace flood --label dicerace-relay \
    -- build/release/servers/relay/dicerace-relay --port 0 --quiet --rate 0 | tail -3
echo "== profile-optimised build for simulations and benchmarks"
scripts/build-fast.sh | tail -1
build/fast/dicerace --matches 20 --scene GameScene_1 | tail -1
build/fast/bench/match_bench --benchmark_min_time=0.01 2>/dev/null | grep BM_
echo "== window under a virtual X server (release build)"
shot=$(mktemp -d)
trap 'rm -rf "$shot"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1000x24" build/release/dicerace --map 1 --seed 1 \
    --screenshot "$shot/map1.png" --after 1 --set prefs.path="$shot/prefs.sqlite3" 2>/dev/null
[[ -s "$shot/map1.png" ]] || { echo "no screenshot under Xvfb"; exit 1; }
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software build/release/dicerace \
    --map 0 --seed 1 --bench-frames 120 --set prefs.path="$shot/prefs.sqlite3" 2>/dev/null
if command -v python3 >/dev/null; then
    echo "== art and sound files"
    python3 tools/art/check_art.py | tail -1
    python3 -m unittest discover -s tools/art -p 'test_*.py' 2>&1 | tail -1
    python3 -m unittest discover -s tools/sound 2>&1 | tail -1
    python3 tools/sound/check_sounds.py | tail -1
else
    echo "== art and sound checks skipped: no python3"
fi
echo "all tests passed"
