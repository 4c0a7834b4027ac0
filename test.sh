#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/prepare.sh
mapfile -t packages < <(listed_packages all)
install_missing "${packages[@]}"
cmake --preset release
cmake --build build
ctest --preset release --parallel "$(nproc)" "$@"
