#!/usr/bin/env bash
# What the examiner's screen costs the terminal.
#  1. Bytes sent for one whole graphic question (entering graphics, text,
#     scheme, the echo of one answer, the closing Enter, leaving), for every
#     graphic question of the bank: braille against the figures before the
#     view, scrolling and label changes (mean 5395, largest 6920); sixel
#     and kitty (cells of 10x20 pixels) reported.
#  2. The presenter on each question's screen: a key's echo against a whole
#     frame drawn afresh (median at most 1/20), and the bytes of a one-row
#     scroll against a whole repaint (at most 10%); then the scrolls by hand
#     (Up, Down, Page Up) in a window of 80x24, braille and sixel, against a
#     whole frame of that window (before the terminal scrolled them: 99-105%
#     in braille, 100-108% in sixel; a one-row scroll in braille at most 10%).
#   tools/bench/screen.sh [build-dir]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
gallery="$build/bin/gallery"
bench="$build/bin/screen_bench"
[ -x "$gallery" ] && [ -x "$bench" ] || { echo "build the gallery and screen_bench first (component tools)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for terminal in braille sixel kitty; do
  echo "== $terminal: bytes per graphic question"
  "$gallery" all --scale 1 --terminal "$terminal" "$work" 2>/dev/null | awk -v kind="$terminal" '
    /^terminal bytes: question/ {
      n++; bytes = $5; total += bytes; if (bytes > max) { max = bytes; worst = $4 }
      printf "question %-3s %6d bytes\n", $4, bytes
    }
    END {
      if (n == 0) { print "no graphic question found"; exit 1 }
      mean = total / n
      printf "questions: %d, mean %d bytes, largest %d (question %s)", n, mean, max, worst
      if (kind == "braille") {
        printf ", before: mean 5395, largest 6920%s", (mean > 5395 || max > 6920 ? "  MORE THAN BEFORE" : "")
        if (mean > 5395 || max > 6920) { print ""; exit 1 }
      }
      print ""
    }' || status=1
done
echo "== presenter: key echo and scrolling (braille, 80x30)"
"$bench"
exit $status
