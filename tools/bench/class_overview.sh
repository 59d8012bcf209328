#!/usr/bin/env bash
# Measures the class overview (averager --class, table and CSV) on a folder
# with a grade file of 1 GiB (a sparse file: 536,870,912 grades) next to two
# small ones: wall time and peak memory (max RSS) of each form, and the time
# against a tenth of the file, to show that the time grows linearly. An overview
# that held every file's grades took 3.18 GB and 15.7 s on such a folder.
#   tools/bench/class_overview.sh [build-dir]   (default: build)
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
bin="$(bench_program averager "${1:-}")"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
bench_work
printf '\x05\x00\x07\x00' > "$work/Ab.DOC"
printf '\x14\x00' > "$work/Zed.DOC"
run() { # FORM SIZE: prints "seconds KiB"
  truncate -s 0 "$work/Big.DOC"
  truncate -s "$2" "$work/Big.DOC"
  local args=(--class "$work")
  [ "$1" = csv ] && args+=(--csv)
  /usr/bin/time -f '%e %M' "$bin" "${args[@]}" 2>&1 >/dev/null | tail -1
}
# A first reading fills the page cache with the file's pages; measured after it.
run table 1073741824 >/dev/null
for form in table csv; do
  read -r big_s big_kib < <(run "$form" 1073741824)
  read -r tenth_s tenth_kib < <(run "$form" 107374182)
  echo "$form: 1 GiB file ${big_s} s, peak ${big_kib} KiB; a tenth of it ${tenth_s} s, peak ${tenth_kib} KiB"
  [ "$big_kib" -lt 8192 ] && echo "  memory: under 8 MiB" || echo "  memory: 8 MiB or more"
done
