#!/usr/bin/env bash
# Builds what is out of date and runs the game. Arguments go to the game, e.g.
#   scripts/play.sh --seed 7 --event-log -
# Until the window build exists the game runs headless, in real time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
exec build/release/dicerace --headless "$@"
