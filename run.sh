#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
    cd "$root"
    source cmake/prepare.sh
    mapfile -t packages < <(listed_packages)
    install_missing "${packages[@]}"
    [[ -f build/build.ninja ]] || cmake --preset release
    cmake --build build --target latchkey
)
exec "$root/build/latchkey" "$@"
