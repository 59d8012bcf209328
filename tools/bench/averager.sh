#!/usr/bin/env bash
# Measures the averager on a grade file of 1,000,000 records against
# `od -An -td2 -v` on the same file, and its peak memory.
#   tools/bench/averager.sh [build-dir]   (default: build)
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
bin="$(bench_program averager "${1:-}")"
runs=${RUNS:-7}
bench_work
python3 - "$work/BENCH.DOC" <<'PY'
import random, struct, sys
random.seed(1)
with open(sys.argv[1], "wb") as f:
    f.write(b"".join(struct.pack("<h", random.randint(0, 20)) for _ in range(1_000_000)))
PY
cd "$work"
time_against "$runs" 'printf "BENCH\n\n" | "$bin" > out.txt' 'od -An -td2 -v BENCH.DOC > od.txt'
m_ours=$(awk -v n="$m_ours" 'BEGIN { printf "%.6f", n / 1e9 }')
m_od=$(awk -v n="$m_theirs" 'BEGIN { printf "%.6f", n / 1e9 }')
lines=$(wc -l < out.txt)
peak=$(printf 'BENCH\n\n' | /usr/bin/time -f '%M' "$bin" 2>&1 >/dev/null | tail -1)
echo "records: 1000000, output lines: $lines"
echo "median wall time: averager ${m_ours}s, od ${m_od}s (over $runs runs)"
echo "peak memory (max RSS): ${peak} KiB"
awk -v a="$m_ours" -v b="$m_od" 'BEGIN { exit !(a <= b) }' && echo "time: averager is not slower than od" || echo "time: averager is SLOWER than od"
[ "$peak" -lt 8192 ] && echo "memory: under 8 MiB" || echo "memory: 8 MiB or more"
