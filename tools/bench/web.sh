#!/usr/bin/env bash
# Measures the simulator's browser page (dist/web/neutral-simulator.html, written by
# ./dev web) in Debian's headless chromium:
#  - the file's size and its size gzipped (the aim: under 1 MB and 300 KB);
#  - the time from opening the file to the first painted picture (median of LOADS
#    fresh loads, default 9);
#  - one TN-S experiment-1 run in real time: its length (13 s of pauses, within 2 %)
#    and the CPU of all of chromium's processes during its longest pause (the pauses
#    give the browser its event loop back, so it should be near 0).
#   tools/bench/web.sh [page.html]   (./dev web first: it installs chromium and the
#                                     browser tests' puppeteer-core in build-web/)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
html="${1:-$root/dist/web/neutral-simulator.html}"
tests="$root/build-web/browser-tests"
[ -f "$html" ] && [ -d "$tests/node_modules" ] || { echo "run ./dev web first" >&2; exit 1; }
echo "html_bytes $(stat -c %s "$html")"
echo "gzip_bytes $(gzip -9c "$html" | wc -c) (gzip -9)"
cp "$root/tools/bench/web/measure.mjs" "$tests/"
node "$tests/measure.mjs" "$html" "${LOADS:-9}"
