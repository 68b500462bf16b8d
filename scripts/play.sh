#!/usr/bin/env bash
# Builds what is out of date and runs the game in a window: an offline match on the first map
# against three computer seats. Arguments go to the game:
#   scripts/play.sh                      # map 0 in a window
#   scripts/play.sh --map 2              # another map
#   scripts/play.sh --headless --autoplay --fast --scene GameScene_1
# Without a display (no X11 or Wayland), or when the window cannot open on the one named, it
# says so and plays the match headless instead, printing its events.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
headless() {
    local why=$1
    shift
    echo "play: $why; playing headless instead (the computer plays every seat)" >&2
    exec build/release/dicerace --headless --autoplay --event-log - "$@"
}
if [[ " $* " == *" --headless "* ]]; then
    exec build/release/dicerace "$@"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
    headless "no display found" "$@"
fi
# Exit code 1 means the window could not open (a display that does not answer, say).
status=0
build/release/dicerace "$@" || status=$?
if ((status == 1)); then
    headless "the window could not open" "$@"
fi
exit "$status"
