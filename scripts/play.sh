#!/usr/bin/env bash
# Builds what is out of date and runs the game in a window: an offline match on the first map
# against three computer seats. Arguments go to the game:
#   scripts/play.sh                      # map 0 in a window
#   scripts/play.sh --map 2              # another map
#   scripts/play.sh --headless --autoplay --fast --scene GameScene_1
# Without a display (no X11 or Wayland) it says so and plays the match headless instead,
# printing its events.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
if [[ " $* " != *" --headless "* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" &&
      -z "${SDL_VIDEODRIVER:-}" ]]; then
    echo "play: no display found; playing headless instead (the computer plays every seat)" >&2
    exec build/release/dicerace --headless --autoplay --event-log - "$@"
fi
exec build/release/dicerace "$@"
