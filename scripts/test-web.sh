#!/bin/bash
# The browser game's tests: installs what is missing (emscripten, chromium, node and
# puppeteer-core from the lockfile), builds the page into build/web/site, runs the
# game's own suite under node, then the module's and the page's tests (headless
# chromium on 127.0.0.1). With --build-only it stops after the build (scripts/play.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh emscripten chromium nodejs python3 brotli
# A node from elsewhere brings its own npm, which Debian's package would conflict with.
command -v npm >/dev/null || scripts/setup.sh npm
if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

# Warnings fail the tests' build; a player's build keeps what the build folder has (by
# default, warnings stay warnings), so that neither rebuilds the other's objects.
werror=(-DTARBLAZE_WERROR=ON)
[ "${1:-}" = "--build-only" ] && werror=()
# Debian's emcc finds its acorn there only when told.
export NODE_PATH=/usr/share/nodejs
cmake --preset web "${werror[@]}" >/dev/null
cmake --build --preset web -j 8
[ "${1:-}" = "--build-only" ] && exit 0

ctest --preset web
# The score server the page's online tests send to, built natively.
scripts/setup.sh cmake make g++ pkg-config libcpp-httplib-dev libsqlite3-dev libpq-dev \
  libssl-dev zlib1g-dev
cmake --preset native >/dev/null
cmake --build --preset native -j 8 --target tarblaze-scores
TARBLAZE_SCORES=build/native/server/tarblaze-scores node web/tests/run.mjs build/web/site
