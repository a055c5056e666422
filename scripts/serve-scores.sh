#!/bin/bash
# The online score table on this machine in one command: installs what is missing,
# builds tarblaze-scores and serves it on 127.0.0.1 (see docs/scores-server.md).
#   scripts/serve-scores.sh [--port N] [--db sqlite:FILE|postgresql://...] [--seed N]
# Further options go to tarblaze-scores as they are (tarblaze-scores --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
db="sqlite:$PWD/build/scores.db"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --db) db=$2; shift 2 ;;
    *) extra+=("$1"); shift ;;
  esac
done

scripts/setup.sh cmake make g++ pkg-config libcpp-httplib-dev libsqlite3-dev libpq-dev \
  libssl-dev zlib1g-dev
cmake --preset native >/dev/null
cmake --build --preset native --target tarblaze-scores -j "$(nproc)" >/dev/null
mkdir -p build
# tarblaze-scores prints the address it serves on.
exec build/native/server/tarblaze-scores --host 127.0.0.1 --port "$port" --db "$db" "${extra[@]}"
