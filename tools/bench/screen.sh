#!/usr/bin/env bash
# Bytes sent to the terminal for one whole graphic question (entering
# graphics, text, scheme, the echo of one answer, the closing Enter, leaving),
# for every graphic question of the bank, against the budget of four full
# 80x30 screens of 3-byte characters (4 * 7200 = 28800 bytes).
#   tools/bench/screen.sh [build-dir]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:-$root/build}" && pwd)/bin/gallery"
[ -x "$bin" ] || { echo "build the gallery first (component tools)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
budget=28800
"$bin" all --scale 1 "$work" 2>/dev/null | awk -v budget="$budget" '
  /^terminal bytes: question/ {
    n++; bytes = $5; total += bytes; if (bytes > max) { max = bytes; worst = $4 }
    printf "question %-3s %6d bytes%s\n", $4, bytes, (bytes > budget ? "  OVER BUDGET" : "")
    if (bytes > budget) over++
  }
  END {
    if (n == 0) { print "no graphic question found"; exit 1 }
    printf "questions: %d, mean %d bytes, largest %d (question %s), budget %d\n", n, total / n, max, worst, budget
    exit over > 0
  }'
