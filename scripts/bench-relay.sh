#!/usr/bin/env bash
# The relay against two peers with the same rooms (bench/peers/node-ws on Node and ws,
# bench/peers/websocketpp on websocketpp), one after another under the same load from
# dicerace-load on this machine, and one table of the results. See the README ("The relay").
#
#   scripts/bench-relay.sh [--rooms 1000] [--seconds 10] [--idle-rooms 2500]
#                          [--client-threads 8] [--relay-args "--threads 1"] [--loops "1 2 4 8"]
#                          [--realtime]
#
# --loops prints only the relay's messages delivered per second at each --threads value.
# --realtime runs the game-pace runs (the latency columns) under round-robin real-time
# scheduling (chrt -r 10), so that a machine busy with other work does not hold them up.
set -euo pipefail
cd "$(dirname "$0")/.."

rooms=1000
seconds=10
idle_rooms=2500
client_threads=8
relay_args=""
loops=""
latency_prefix=()
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }
while (($#)); do
    case "$1" in
        --rooms) rooms=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --idle-rooms) idle_rooms=$2; shift 2 ;;
        --client-threads) client_threads=$2; shift 2 ;;
        --relay-args) relay_args=$2; shift 2 ;;
        --loops) loops=$2; shift 2 ;;
        --realtime) latency_prefix=(chrt -r 10); shift ;;
        -h | --help) usage; exit 0 ;;
        *) echo "bench-relay: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done

build=build/release
[[ -f "$build/build.ninja" ]] || cmake --preset release >/dev/null
cmake --build --preset release --target dicerace-load dicerace-relay dicerace-websocketpp-peer \
    | tail -1
load=$build/bench/dicerace-load
relay=$build/servers/relay/dicerace-relay
wspp=$build/bench/dicerace-websocketpp-peer
nodews=bench/peers/node-ws
[[ -d "$nodews/node_modules/ws" ]] || npm ci --prefix "$nodews" --no-audit --no-fund >/dev/null
[[ -x "$wspp" ]] || { echo "bench-relay: no websocketpp peer (install libwebsocketpp-dev)" >&2; exit 1; }

# Both ends of every connection are on this machine: each idle connection is two descriptors
# here, one in the server and one in dicerace-load.
wanted=$((4 * idle_rooms + 256))
if (($(ulimit -Sn) < wanted)); then
    hard=$(ulimit -Hn)
    if [[ "$hard" == unlimited ]] || ((hard >= wanted)); then
        ulimit -Sn "$wanted"
    else
        ulimit -Sn "$hard"
        echo "bench-relay: open files are limited to $hard (hard limit), $wanted wanted:" \
            "the idle run may not seat $((4 * idle_rooms)) connections" >&2
    fi
fi

# shellcheck disable=SC2206
relay_cmd=("$relay" --port 0 --quiet --rate 0 --max-connections 100000 $relay_args)
wspp_cmd=("$wspp" --port 0)
node_cmd=(node "$nodews/server.js" --port 0)
failures=$(mktemp)
trap 'rm -f "$failures"' EXIT

if ((${#latency_prefix[@]})) && ! chrt -r 10 true 2>/dev/null; then
    echo "bench-relay: real-time scheduling is not allowed here; --realtime is left out" >&2
    latency_prefix=()
fi

# scene COMMAND...: what each client saw in bench/peers/rooms-scene.js against that server.
scene() {
    local log pid port=""
    log=$(mktemp)
    "$@" 2>"$log" &
    pid=$!
    for _ in $(seq 500); do
        port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
        [[ -n "$port" ]] && break
        sleep 0.02
    done
    [[ -n "$port" ]] && node bench/peers/rooms-scene.js "$port"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    rm -f "$log"
}

# The comparison holds only while the peers keep the relay's rooms.
if [[ -z "$loops" ]]; then
    ours=$(scene "${relay_cmd[@]}")
    for peer in node_cmd wspp_cmd; do
        declare -n peer_cmd=$peer
        if ! diff <(echo "$ours") <(scene "${peer_cmd[@]}") >&2; then
            echo "bench-relay: ${peer_cmd[0]} does not keep the relay's rooms (above: relay <, peer >)" >&2
            exit 1
        fi
    done
    echo "bench-relay: both peers keep the relay's rooms (bench/peers/rooms-scene.js)" >&2
fi

# run LABEL PACE ROOMS SECONDS -- COMMAND...: the result line of one dicerace-load run.
run() {
    local label=$1 pace=$2 n=$3 s=$4 out prefix=()
    shift 5
    [[ "$pace" == game ]] && prefix=("${latency_prefix[@]}")
    if ! out=$("${prefix[@]}" "$load" --label "$label" --pace "$pace" --rooms "$n" --seconds "$s" \
        --client-threads "$client_threads" -- "$@" 2>&1); then
        echo "$label $pace" >>"$failures"
        echo "bench-relay: $label, $pace pace, $n rooms failed:" >&2
        echo "$out" | grep -v '^result ' | tail -5 >&2
    fi
    echo "$out" | grep '^result ' || echo "result label=$label errors=-1"
}

# value KEY LINE: the KEY=value of a result line.
value() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b > 0) printf "%.2f", a / b; else print "-" }'; }

if [[ -n "$loops" ]]; then
    # A relay that takes --threads listens (and is stopped here); one that refuses it says why.
    probe=$(timeout 2 "$relay" --port 0 --quiet --threads 1 2>&1) || true
    if ! grep -q 'listening on' <<<"$probe"; then
        echo "bench-relay: dicerace-relay refuses --threads, so --loops cannot run:" >&2
        head -3 <<<"$probe" >&2
        exit 1
    fi
    echo "dicerace-relay, flood pace, $rooms rooms, $seconds s, $(nproc) cores:"
    printf '%-8s %14s %18s %8s\n' threads delivered/s "per CPU-second" errors
    for n in $loops; do
        line=$(run "relay-$n" flood "$rooms" "$seconds" -- "${relay_cmd[@]}" --threads "$n")
        printf '%-8s %14s %18s %8s\n' "$n" "$(value delivered_per_s "$line")" \
            "$(value delivered_per_cpu_s "$line")" "$(value errors "$line")"
    done
    [[ ! -s "$failures" ]]
    exit
fi

declare -A flood game idle
for server in relay ws websocketpp; do
    case $server in
        relay) cmd=("${relay_cmd[@]}") ;;
        ws) cmd=("${node_cmd[@]}") ;;
        websocketpp) cmd=("${wspp_cmd[@]}") ;;
    esac
    echo "bench-relay: $server ..." >&2
    flood[$server]=$(run "$server" flood "$rooms" "$seconds" -- "${cmd[@]}")
    game[$server]=$(run "$server" game "$rooms" "$seconds" -- "${cmd[@]}")
    idle[$server]=$(run "$server" idle "$idle_rooms" 3 -- "${cmd[@]}")
done

echo
echo "$(nproc) cores ($(uptime | sed 's/.*load average: //') load average), dicerace-relay" \
    "${relay_args:-with its defaults}; flood and game pace at $rooms rooms, $seconds s" \
    "each${latency_prefix[*]:+ (game pace under ${latency_prefix[*]})};" \
    "idle memory at $((4 * idle_rooms)) connections"
printf '| %-16s | %11s | %14s | %8s | %9s | %9s | %8s | %12s | %6s |\n' server \
    "flood msg/s" "per CPU-second" "game p50" "p99" "p99.9" "game CPU" "idle kB/conn" errors
echo '|---|---:|---:|---:|---:|---:|---:|---:|---:|'
for server in relay ws websocketpp; do
    f=${flood[$server]} g=${game[$server]} i=${idle[$server]}
    game_cpu=$(awk -v c="$(value cpu_s "$g")" -v s="$seconds" 'BEGIN { printf "%.0f %%", 100 * c / s }')
    errors=0
    for e in "$(value errors "$f")" "$(value errors "$g")" "$(value errors "$i")"; do
        if ((e < 0)); then errors=failed && break; fi
        errors=$((errors + e))
    done
    printf '| %-16s | %11s | %14s | %8s | %9s | %9s | %8s | %12s | %6s |\n' "$server" \
        "$(value delivered_per_s "$f")" "$(value delivered_per_cpu_s "$f")" \
        "$(value p50_ms "$g") ms" "$(value p99_ms "$g") ms" "$(value p999_ms "$g") ms" \
        "$game_cpu" "$(value rss_kb_per_conn "$i")" "$errors"
done
for peer in ws websocketpp; do
    printf '| %-16s | %11s | %14s | %8s | %9s | %9s | %8s | %12s | %6s |\n' "ours/$peer" \
        "$(ratio "$(value delivered_per_s "${flood[relay]}")" "$(value delivered_per_s "${flood[$peer]}")")" \
        "$(ratio "$(value delivered_per_cpu_s "${flood[relay]}")" "$(value delivered_per_cpu_s "${flood[$peer]}")")" \
        "" "$(ratio "$(value p99_ms "${game[relay]}")" "$(value p99_ms "${game[$peer]}")")" "" "" \
        "$(ratio "$(value rss_kb_per_conn "${idle[relay]}")" "$(value rss_kb_per_conn "${idle[$peer]}")")" ""
done
if [[ -s "$failures" ]]; then
    echo "bench-relay: runs with errors: $(paste -sd, "$failures")" >&2
    exit 1
fi
