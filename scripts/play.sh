#!/usr/bin/env bash
# Builds what is out of date and runs the game in a window: the startup scene checks in with
# the web backend, then the main menu, where the player picks a map to play online or
# offline, shops, spins the daily wheel and so on.
# Arguments go to the game:
#   scripts/play.sh                      # the startup scene, then the main menu
#   scripts/play.sh --scene GameScene_2  # straight into an offline match on map 2
#   scripts/play.sh --headless --autoplay --fast --scene GameScene_1
#   scripts/play.sh --online --map 1     # a room of the game server (run it twice to meet)
# When no backend answers at the net.backend endpoint and that endpoint is on this machine, it
# starts the reference backend there for as long as the game runs (its data stays in the
# user's data folder, so the profile's copy lives on between games). A window (or --online)
# does the same for the game server at net.game_server: when nothing listens there and it is on this
# machine, the reference relay is started there, and a second window started the same way
# finds it and meets the first in one room.
# Without a display (no X11 or Wayland), or when the window cannot open on the one named, it
# says so and plays the match headless instead, printing its events.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only >/dev/null
[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
# Only the programs played here: the release build's test programs are not needed to play.
cmake --build --preset release --target dicerace dicerace-backend dicerace-relay >/dev/null
game=build/release/dicerace
backend_binary=build/release/servers/backend/dicerace-backend
relay_binary=build/release/servers/relay/dicerace-relay

# --- servers this script starts, stopped when it ends however it ends ---------------------
started=()  # process ids
stop_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started=()
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Whether something answers GET URL within a second.
answers() {
    curl --silent --fail --output /dev/null --max-time 1 "$1"
}

# The port of a loopback http URL (http://127.0.0.1:PORT or http://localhost:PORT), or nothing.
loopback_port() {
    [[ "$1" =~ ^http://(127\.0\.0\.1|localhost)(:([0-9]+))?(/.*)?$ ]] || return 0
    echo "${BASH_REMATCH[3]:-80}"
}

# The folder the backend keeps its database in: the user's data folder, or a temporary one
# when that cannot be made.
backend_data() {
    local data="${XDG_DATA_HOME:-$HOME/.local/share}/dicerace"
    if ! mkdir -p "$data" 2>/dev/null || [[ ! -w "$data" ]]; then
        data=$(mktemp -d -t dicerace-backend-XXXXXX)
    fi
    echo "$data"
}

# Starts a server for as long as this script runs and waits up to 5 s until READY ARG (a
# check and its argument) holds; on failure says so, with the end of the server's log.
start_server() {
    local what=$1 log=$2 ready=$3 arg=$4 pid
    shift 4
    "$@" 2>>"$log" &
    pid=$!
    started+=("$pid")
    for _ in $(seq 50); do
        "$ready" "$arg" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "play: the local $what did not come up; see $log" >&2
    tail -n 3 "$log" >&2 || true
    return 1
}

# Makes sure a backend answers at URL: one that already does is used as it is; on this
# machine the reference backend is started there; elsewhere the startup scene waits for it.
ensure_backend() {
    local url=${1%/} port data
    answers "$url/probe" && return 0
    port=$(loopback_port "$url")
    if [[ -z "$port" ]]; then
        echo "play: no backend answers at $url; the game waits for it at the start" >&2
        return 0
    fi
    [[ -x "$backend_binary" ]] || { echo "play: $backend_binary is not built" >&2; return 1; }
    data=$(backend_data)
    if start_server backend "$data/backend.log" answers "$url/probe" \
        "$backend_binary" --port "$port" --database "$data/backend.sqlite3"; then
        echo "play: started a local backend at $url (data and log in $data)" >&2
    fi
}

# The port of a loopback ws URL (ws://127.0.0.1:PORT or ws://localhost:PORT), or nothing.
loopback_ws_port() {
    [[ "$1" =~ ^ws://(127\.0\.0\.1|localhost)(:([0-9]+))?(/.*)?$ ]] || return 0
    echo "${BASH_REMATCH[3]:-80}"
}

# Whether something accepts connections on the loopback port.
listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Makes sure a game server listens at URL: on this machine the reference relay is started
# there when nothing does; it runs until the game started by this script ends.
ensure_relay() {
    local url=$1 port log
    port=$(loopback_ws_port "$url")
    if [[ -z "$port" ]]; then
        echo "play: the game server is $url; it is not on this machine, so none is started" >&2
        return 0
    fi
    listening "$port" && return 0
    [[ -x "$relay_binary" ]] || { echo "play: $relay_binary is not built" >&2; return 1; }
    log="$(backend_data)/relay.log"
    if start_server "game server" "$log" listening "$port" "$relay_binary" --port "$port"; then
        echo "play: started a local game server at $url (log in $log)" >&2
    fi
}

online=false
[[ " $* " == *" --online "* ]] && online=true
windowed=true
[[ " $* " == *" --headless "* ]] && windowed=false
# The window's menu plays online too, so a window gets a game server as an online run does.
# Arguments the game refuses are for the game to say so.
if $online || $windowed; then
    relay_url=$("$game" "$@" --print-setting net.game_server 2>/dev/null) || exec "$game" "$@"
    ensure_relay "$relay_url"
fi

# --- the game --------------------------------------------------------------------------------
headless() {
    local why=$1
    shift
    if $online; then
        # The game server stays for the match; this seat plays itself through it.
        echo "play: $why; playing headless instead (this seat plays itself)" >&2
        "$game" --headless --autoplay --event-log - "$@"
        exit
    fi
    echo "play: $why; playing headless instead (the computer plays every seat)" >&2
    stop_started  # a headless match opens at once and talks to no backend
    exec "$game" --headless --autoplay --event-log - "$@"
}
if [[ " $* " == *" --headless "* ]]; then
    $online || exec "$game" "$@"
    "$game" "$@"  # the game server started here goes when the run ends
    exit
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
    headless "no display found" "$@"
fi
# Arguments the game refuses are for the game to say so.
url=$("$game" "$@" --print-setting net.backend 2>/dev/null) || exec "$game" "$@"
ensure_backend "$url"
# Exit code 1 means the window could not open (a display that does not answer, say).
status=0
"$game" "$@" || status=$?
if ((status == 1)); then
    headless "the window could not open" "$@"
fi
exit "$status"
