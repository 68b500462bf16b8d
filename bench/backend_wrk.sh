#!/usr/bin/env bash
# Throughput of the reference backend under wrk, next to a PHP peer that answers the same
# requests (bench/peers/php-backend: PHP scripts on SQLite behind nginx and php-fpm). Both
# keep every answered write on disk (SQLite in WAL mode with synchronous=FULL). Each server
# runs in turn on loopback with a fresh database in a temporary folder, gets the same players
# registered, and then wrk sends a mix of profile refreshes and coin updates for a fixed time.
# Prints one table: requests per second, latency (median and 99th percentile), the server's
# CPU seconds (all its processes, from /proc) and the wrong answers, and the ratio of ours to
# the peer.
#
# The peer needs nginx, php-fpm and php-sqlite3; missing ones are installed with apt-get
# (as root, or with sudo). Not part of the CI run.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
bench/backend_wrk.sh [options]
  --duration S         seconds of load per server (10)
  --connections N      wrk connections (64)
  --threads N          wrk threads (4)
  --users N            players registered before the run (1000)
  --write-share F      share of coin updates in the mix, 0 to 1 (0.5)
  --server-threads N   request threads of dicerace-backend (its --threads; default: connections)
  --peer-workers N     php-fpm workers of the peer (16: the best of 8, 16, 32 and 64 here;
                       more of them mostly wait on SQLite's write lock, and some give up)
  --database URL       database of dicerace-backend instead of a fresh SQLite file
  --no-peer            measure dicerace-backend only
  --no-build           use build/release as it is
  --binary FILE        measure this dicerace-backend instead (an older build, say)
  --keep               keep the temporary folder (logs, configs, databases) and print it
EOF
}

duration=10 connections=64 wrk_threads=4 users=1000 write_share=0.5
server_threads="" peer_workers="" database="" with_peer=1 build=1 keep=0 binary=""
while (($#)); do
    case "$1" in
        --duration) duration=$2; shift ;;
        --connections) connections=$2; shift ;;
        --threads) wrk_threads=$2; shift ;;
        --users) users=$2; shift ;;
        --write-share) write_share=$2; shift ;;
        --server-threads) server_threads=$2; shift ;;
        --peer-workers) peer_workers=$2; shift ;;
        --database) database=$2; shift ;;
        --no-peer) with_peer=0 ;;
        --no-build) build=0 ;;
        --binary) binary=$(realpath "$2"); build=0; shift ;;
        --keep) keep=1 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
server_threads=${server_threads:-$connections}
peer_workers=${peer_workers:-16}

command -v wrk >/dev/null || { echo "wrk is missing (apt-get install wrk)" >&2; exit 1; }
command -v curl >/dev/null || { echo "curl is missing (apt-get install curl)" >&2; exit 1; }

work=$(mktemp -d /tmp/dicerace-backend-wrk-XXXXXX)
# The peer's workers run as another user when started as root; they need to reach in.
chmod 755 "$work"
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    if ((keep)); then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A loopback port nothing listens on (a connection to it is refused), below the range the
# system hands out to outgoing connections, which wrk's may still hold.
free_port() {
    local port low
    read -r low _ </proc/sys/net/ipv4/ip_local_port_range
    ((low > 11000)) || low=30000
    while :; do
        port=$((10000 + RANDOM % (low - 10000)))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
}

wait_for_port() {
    local port=$1 tries=200
    while ((tries--)); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "nothing listens on 127.0.0.1:$port" >&2
    return 1
}

# CPU time in seconds (user + system) of the given processes and their children, so far.
cpu_seconds() {
    local pids=("$@") pid ticks=0 fields children
    for pid in "$@"; do
        read -ra children <<<"$(cat "/proc/$pid/task/"*/children 2>/dev/null || true)"
        pids+=("${children[@]}")
    done
    for pid in $(printf '%s\n' "${pids[@]}" | sort -u); do
        [[ -r /proc/$pid/stat ]] || continue
        # Fields after the command name, which may hold spaces: utime and stime are 12 and 13.
        fields=$(sed 's/^.*) //' "/proc/$pid/stat")
        ticks=$((ticks + $(awk '{print $12 + $13}' <<<"$fields")))
    done
    awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}'
}

# Registers bench-1 .. bench-N through the server's own registration path.
seed_players() {
    local port=$1 config=$work/seed.curl i
    : >"$config"
    for ((i = 1; i <= users; i++)); do
        {
            ((i > 1)) && echo next
            printf 'url = "http://127.0.0.1:%s/pelion/db/morvalenet/insert.php"\n' "$port"
            printf 'data = "id=bench-%d&name=Bench%d&fDate=2026/12/25"\n' "$i" "$i"
            echo 'output = "/dev/null"'
            # curl reads the \n itself.
            # shellcheck disable=SC2028
            echo 'write-out = "%{http_code}\n"'
        } >>"$config"
    done
    local answered
    answered=$(curl -s --no-progress-meter -Z --parallel-max 16 -K "$config" | grep -c '^200$' || true)
    if ((answered != users)); then
        echo "seeding: $answered of $users registrations answered 200" >&2
        return 1
    fi
}

# New connections the system dropped because a listening socket's queue was full (each costs
# its client a second before it tries again); counted over the whole machine.
listen_overflows() {
    awk '/^TcpExt:/ {if (!seen) {split($0, names); seen = 1} else {split($0, values)
        for (i in names) if (names[i] == "ListenOverflows") print values[i]}}' /proc/net/netstat
}

# The same answers as the game reads them, before any load: a fresh profile, a coin update,
# and the profile after it.
check_answers() {
    local base="http://127.0.0.1:$1/pelion/db/morvalenet" got
    local fresh updated
    # The "$" are the answers' own separators.
    # shellcheck disable=SC2016
    fresh='ubench-1$Bench1$300$0$0$0$1#0#0#0#0$1#0#0#0$0$0$0'
    # shellcheck disable=SC2016
    updated='ubench-1$Bench1$1234$0$0$0$1#0#0#0#0$1#0#0#0$5$6$0'
    got=$(curl -s -d id=bench-1 "$base/getuser.php")
    [[ $got == "$fresh" ]] || { echo "profile answer: $got" >&2; return 1; }
    got=$(curl -s -d 'id=bench-1&coin=1234&wn=5&ls=6' "$base/morvsetcoin.php")
    [[ $got == ok ]] || { echo "coin update answer: $got" >&2; return 1; }
    got=$(curl -s -d id=bench-1 "$base/getuser.php")
    [[ $got == "$updated" ]] || { echo "profile answer after the update: $got" >&2; return 1; }
}

# Runs wrk against the port while measuring the CPU time of the given processes; fills the
# result variables rps, p50, p99, cpu, wrong, failed and dropped.
measure() {
    local port=$1
    shift
    local before after out drops_before
    drops_before=$(listen_overflows)
    before=$(cpu_seconds "$@")
    out=$(wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency \
        -s bench/backend_wrk.lua "http://127.0.0.1:$port" -- "$users" "$write_share")
    after=$(cpu_seconds "$@")
    dropped=$(($(listen_overflows) - drops_before))
    echo "$out" >>"$work/wrk.log"
    rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
    p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
    wrong=$(awk '/^wrong answers:/ {print $3}' <<<"$out")
    failed=$(awk '/Socket errors/ {n = 0; for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) n += $i; print n}' <<<"$out")
    cpu=$(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.2f", a - b}')
}

rows=()
add_row() {
    rows+=("$(printf '| %s | %.0f | %s | %s | %s | %.0f | %s | %s |' "$1" "$rps" "$p50" "$p99" \
        "$cpu" "$(awk -v c="$cpu" -v r="$rps" -v d="$duration" \
            'BEGIN {print (r > 0 ? c * 1e6 / (r * d) : 0)}')" \
        "$((wrong + ${failed:-0}))" "$dropped")")
}

bench_ours() {
    if ((build)); then
        cmake --preset release >/dev/null
        cmake --build --preset release --target dicerace-backend >/dev/null
    fi
    binary=${binary:-$PWD/build/release/servers/backend/dicerace-backend}
    local db=${database:-$work/ours/backend.sqlite3}
    mkdir -p "$work/ours"
    # Started in the temporary folder: whatever it makes of a relative path stays there.
    (cd "$work/ours" && exec "$binary" --port 0 --rate 0 --threads "$server_threads" \
        --database "$db" 2>"$work/ours/server.log") &
    local pid=$!
    started+=("$pid")
    local port="" tries=200
    while [[ -z $port ]] && ((tries--)); do
        port=$(sed -n 's/.*listening on [0-9.]*:\([0-9]*\).*/\1/p' "$work/ours/server.log")
        [[ -n $port ]] || sleep 0.05
    done
    [[ -n $port ]] || { cat "$work/ours/server.log" >&2; return 1; }
    seed_players "$port"
    check_answers "$port"
    measure "$port" "$pid"
    ours_rps=$rps
    add_row "dicerace-backend (${database:-SQLite WAL, synchronous=FULL})"
    kill "$pid"
    wait "$pid" || true
}

# --- the PHP peer ---

install_peer() {
    local missing=()
    command -v nginx >/dev/null || [[ -x /usr/sbin/nginx ]] || missing+=(nginx)
    compgen -G '/usr/sbin/php-fpm*' >/dev/null || missing+=(php-fpm)
    php -m 2>/dev/null | grep -qx pdo_sqlite || missing+=(php-sqlite3)
    ((${#missing[@]})) || return 0
    echo "installing ${missing[*]} for the PHP peer" >&2
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
}

bench_peer() {
    install_peer
    local nginx_bin fpm_bin peer=$PWD/bench/peers/php-backend dir=$work/peer
    nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
    fpm_bin=$(compgen -G '/usr/sbin/php-fpm*' | sort | tail -1)
    mkdir -p "$dir/db" "$dir/tmp"
    local port
    port=$(free_port)
    # As root, the workers run as an unprivileged user that owns the database folder.
    local user_line="" fpm_user="" 
    if ((EUID == 0)); then
        user_line="user nobody nogroup;"
        fpm_user=$'user = nobody\ngroup = nogroup'
    fi
    php "$peer/lib/schema.php" "$dir/db/peer.sqlite3"
    ((EUID == 0)) && chown -R nobody:nogroup "$dir/db"
    cat >"$dir/php-fpm.conf" <<EOF
[global]
pid = $dir/php-fpm.pid
error_log = $dir/php-fpm.log
daemonize = no
[peer]
$fpm_user
listen = $dir/php-fpm.sock
listen.mode = 0666
pm = static
pm.max_children = $peer_workers
EOF
    cat >"$dir/nginx.conf" <<EOF
$user_line
worker_processes $wrk_threads;
pid $dir/nginx.pid;
error_log $dir/nginx-error.log;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $dir/tmp/body;
    fastcgi_temp_path $dir/tmp/fastcgi;
    proxy_temp_path $dir/tmp/proxy;
    uwsgi_temp_path $dir/tmp/uwsgi;
    scgi_temp_path $dir/tmp/scgi;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$port;
        root $peer/www;
        location ~ \.php\$ {
            include /etc/nginx/fastcgi_params;
            fastcgi_param SCRIPT_FILENAME \$document_root\$fastcgi_script_name;
            fastcgi_param DICERACE_DB $dir/db/peer.sqlite3;
            fastcgi_pass unix:$dir/php-fpm.sock;
        }
    }
}
EOF
    "$fpm_bin" --nodaemonize --fpm-config "$dir/php-fpm.conf" 2>>"$dir/php-fpm.log" &
    local fpm_pid=$!
    started+=("$fpm_pid")
    "$nginx_bin" -e "$dir/nginx-error.log" -c "$dir/nginx.conf" -g 'daemon off;' &
    local nginx_pid=$!
    started+=("$nginx_pid")
    wait_for_port "$port"
    local tries=100
    while [[ ! -S $dir/php-fpm.sock ]] && ((tries--)); do sleep 0.05; done
    seed_players "$port"
    check_answers "$port"
    measure "$port" "$nginx_pid" "$fpm_pid"
    peer_rps=$rps
    add_row "PHP peer (nginx + php-fpm, PDO SQLite WAL, synchronous=FULL)"
    kill "$nginx_pid" "$fpm_pid"
    wait "$nginx_pid" "$fpm_pid" || true
}

# How long one synced 4 KiB write takes on the temporary folder's disk: the floor of a commit.
sync_write_ms() {
    dd if=/dev/zero of="$work/sync-probe" bs=4k count=200 oflag=dsync 2>&1 |
        awk '/copied/ {for (i = 1; i <= NF; i++) if ($i == "s,") printf "%.2f", $(i - 1) * 1000 / 200}'
    rm -f "$work/sync-probe"
}

ours_rps="" peer_rps=""
sync_before=$(sync_write_ms)
bench_ours
((with_peer)) && bench_peer
sync_after=$(sync_write_ms)

echo
echo "wrk: ${duration} s, $wrk_threads threads, $connections connections; $users players;" \
    "$(awk -v w="$write_share" 'BEGIN {printf "%g", w * 100}')% coin updates, the rest profile refreshes;" \
    "$(nproc) cores (nproc); a synced 4 KiB write took $sync_before ms before and $sync_after ms after (dd oflag=dsync)"
echo
echo "| server | requests/s | latency p50 | latency p99 | server CPU s | CPU µs per request |" \
    "wrong or no answer | listen drops |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
if [[ -n $peer_rps ]]; then
    echo
    awk -v o="$ours_rps" -v p="$peer_rps" 'BEGIN {printf "ours / peer: %.1fx the requests per second\n", (p > 0 ? o / p : 0)}'
fi
