#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds the given presets
# (default: "default"; "--packages-only" builds none). Safe to run again: it only installs and
# rebuilds what is missing or out of date.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < scripts/packages.txt

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

presets=("$@")
((${#presets[@]})) || presets=(default)
[[ "${presets[0]}" == "--packages-only" ]] && exit 0
for preset in "${presets[@]}"; do
    [[ -f "build/$preset/build.ninja" ]] || cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
