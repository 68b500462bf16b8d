#!/usr/bin/env bash
# Builds what is out of date and runs the game. Arguments go to the game; without any, an
# offline match on the first map plays itself through in real time and prints its events:
#   scripts/play.sh
#   scripts/play.sh --scene GameScene_1 --seed 7 --autoplay --fast
# Until the window build exists the game runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
if (($# == 0)); then
    set -- --scene GameScene_0 --autoplay --event-log -
fi
exec build/release/dicerace --headless "$@"
