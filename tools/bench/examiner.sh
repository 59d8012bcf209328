#!/usr/bin/env bash
# Measures the examiner with piped input: wall time from start to the name
# prompt (input ends there) against /bin/true, and the peak memory of a whole
# exam answered with three don't-know phrases.
#   tools/bench/examiner.sh [build-dir]   (default: build)
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
bin="$(bench_program examiner "${1:-}")"
runs=${RUNS:-21}
bench_work
cd "$work"
time_against "$runs" '"$bin" < /dev/null > out.txt || true' '/bin/true < /dev/null > /dev/null'
m_true=$m_theirs
grep -q "Введите Ваше имя" out.txt || { echo "no name prompt in the output" >&2; exit 1; }
exam_input=$'Bench\nне знаю\n\nне знаю\n\nне знаю\n\n\n'
peak=$(printf '%s' "$exam_input" | /usr/bin/time -f '%M' "$bin" 2>&1 >/dev/null | tail -1)
grades=$(od -An -td2 -v Bench.DOC | tr -s ' ')
echo "start to name prompt, median wall time: examiner $((m_ours / 1000)) us, /bin/true $((m_true / 1000)) us (over $runs runs)"
echo "ratio: $(awk -v a="$m_ours" -v b="$m_true" 'BEGIN { printf "%.2f", a / b }')"
echo "whole piped exam: peak memory (max RSS) ${peak} KiB, grade file:${grades}"
awk -v a="$m_ours" -v b="$m_true" 'BEGIN { exit !(a <= 3 * b) }' && echo "time: within 3x of /bin/true" || echo "time: MORE than 3x /bin/true"
[ "$peak" -lt 8192 ] && echo "memory: under 8 MiB" || echo "memory: 8 MiB or more"
