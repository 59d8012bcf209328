#!/usr/bin/env bash
# Inputs per second of the terminal-shell fuzz harness, run alone over its
# committed seeds for SECONDS (default 30), against the 500 per second it
# needs to be useful. Build the harnesses first (./dev fuzz 1).
#   tools/bench/fuzz_terminal_shell.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build-fuzz/bin/terminal_shell_fuzz"
[ -x "$bin" ] || { echo "build the fuzz harnesses first (./dev fuzz 1)" >&2; exit 1; }
seconds="${1:-30}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The new inputs go to a folder of their own: libFuzzer reads its corpus
# folder again every second and would take the growing log for an input.
mkdir "$work/corpus"
"$bin" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" "$root/fuzz/corpus/terminal_shell_fuzz" >"$work/log" 2>&1
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
echo "terminal_shell_fuzz: $runs inputs in $seconds s, $((runs / seconds)) per second (needed: 500)"
# Each seed alone, 20 times over, without mutations: the cost of one input.
seeds=("$root"/fuzz/corpus/terminal_shell_fuzz/*)
inputs=()
for _ in $(seq 20); do inputs+=("${seeds[@]}"); done
start=$(date +%s%N)
"$bin" "${inputs[@]}" >/dev/null 2>&1
end=$(date +%s%N)
echo "the seeds one by one: ${#inputs[@]} inputs, $(( (end - start) / 1000 / ${#inputs[@]} )) us each"
