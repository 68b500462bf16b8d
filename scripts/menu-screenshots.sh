#!/usr/bin/env bash
# Takes the screenshots of the main menu in docs/screenshots/: the window plays the scripts in
# docs/scripts/ under Xvfb, from the startup scene, against a reference backend started here on
# a free loopback port with news of its own (in Persian, to show it shaped). Each script starts
# from a fresh profile. Needs xvfb-run; builds what is out of date.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
game=build/release/dicerace
backend=build/release/servers/backend/dicerace-backend
work=$(mktemp -d -t dicerace-shots-XXXXXX)
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$backend" --database "$work/backend.sqlite3" news add \
    --text $'سلام! نقشهٔ کوهستان باز است.\nHello! The mountains are open.' >/dev/null
"$backend" --port 0 --database "$work/backend.sqlite3" 2>"$work/backend.log" &
pid=$!
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.*listening on [^ ]*:\([0-9]*\).*/\1/p' "$work/backend.log" | head -1)
    [[ -n "$port" ]] && break
    sleep 0.1
done
[[ -n "$port" ]] || { echo "menu-screenshots: the backend did not start" >&2; cat "$work/backend.log" >&2; exit 1; }

mkdir -p docs/screenshots
for script in docs/scripts/menu_*.txt; do
    name=$(basename "$script" .txt)
    # A fresh profile for every script, and the news shown once per profile.
    xvfb-run -a -s "-screen 0 720x1280x24" "$game" --script "$script" --seed 20261225 \
        --set window.width=540 --set window.height=960 \
        --set prefs.path="$work/$name.prefs" --set net.backend="http://127.0.0.1:$port/" \
        2> >(grep -v "no sound device" >&2)
    echo "menu-screenshots: $name" >&2
done
