#!/usr/bin/env bash
# Writes docs/simulator-web.png: the browser page in Debian's headless chromium during
# TN-S experiment 1 with Ra = 10, the measurement journal open below (web.mjs).
#   tools/screens/web.sh   (./dev web first: the page and the tests' puppeteer-core)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$root/build-web/browser-tests"
[ -d "$tests/node_modules" ] || { echo "run ./dev web first" >&2; exit 1; }
cp "$root/tools/screens/web.mjs" "$tests/screen.mjs"
node "$tests/screen.mjs" "$root/dist/web/neutral-simulator.html" "$root/docs/simulator-web.png"
