#!/usr/bin/env bash
# Measures the simulator through its real Qt binding on the off-screen platform:
#  - the longest run of each network type (TN-S experiment 1 with 13 s of pauses,
#    TN-C 1, TT 2 and IT 4 with 11 s), started through the window's buttons: the
#    run's wall time (should be within 2 % of its pauses) and the CPU time it uses
#    (should be under 2 % of its wall time: the pauses must not spin);
#  - peak memory (max RSS) of that program against a minimal Qt Widgets program that
#    shows one empty window (should be at most 1.3 times as much);
#  - the same runs with the measurement journal's window open (the same limits);
#  - closing the window 2 s into a run: the time until the run has stopped and the
#    program's event loop has ended (should be under a second);
#  - start-up to the first painted window and the peak memory until then against the
#    minimal window with one label, side by side (each should be at most 1.1 times as
#    much), under the C locale and under ru_RU.UTF-8 (the lab's: Qt's own texts in
#    Russian), on the off-screen platform and, where Xvfb is installed, on a real X
#    server.
#   tools/bench/simulator.sh [build-dir]   (default: build; RUNS=3 runs each,
#                                           STARTS=21 start-ups each;
#                                           ONLY=startup measures the start-ups alone)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:-$root/build}" && pwd)/bin"
for p in simulator_bench_run simulator_bench_minimal; do
  [ -x "$bin/$p" ] || { echo "build the tools first (LAB_COMPONENTS with simulator and tools)" >&2; exit 1; }
done
runs=${RUNS:-3}
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The figures with the point whatever the caller's locale.
awk() { LC_ALL=C command awk "$@"; }
median() { LC_ALL=C sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { awk -v k="$1" '$1 == k {print $2}' "$2"; }

# The longest run of each network type: TN-S 1 (13 s of pauses), TN-C 1, TT 2 and
# IT 4 (11 s each). The minimal window is measured between the runs, in the same loop.
minimal=()
status=0
report() { # NETWORK EXPERIMENT [--journal]
  local walls=() cpus=() peaks=() paused=""
  for i in $(seq "$runs"); do
    /usr/bin/time -f '%M' -o "$work/peak" "$bin/simulator_bench_run" --network "$1" --experiment "$2" ${3:-} \
      > "$work/run" 2>/dev/null
    walls+=("$(field run_wall_s "$work/run")"); cpus+=("$(field run_cpu_s "$work/run")")
    peaks+=("$(cat "$work/peak")"); paused=$(field paused_ms "$work/run")
    /usr/bin/time -f '%M' -o "$work/peak" "$bin/simulator_bench_minimal" > /dev/null 2>&1
    minimal+=("$(cat "$work/peak")")
  done
  local wall cpu peak base
  wall=$(printf '%s\n' "${walls[@]}" | median)
  cpu=$(printf '%s\n' "${cpus[@]}" | median)
  peak=$(printf '%s\n' "${peaks[@]}" | median)
  base=$(printf '%s\n' "${minimal[@]}" | median)
  echo "$1 experiment $2${3:+ with the journal open} (median of $runs runs, $paused ms of pauses): wall ${wall} s, CPU ${cpu} s, peak ${peak} KiB (minimal window ${base} KiB)"
  awk -v w="$wall" -v p="$paused" -v c="$cpu" -v m="$peak" -v b="$base" 'BEGIN {
    s = p / 1000; d = (w - s) / s; if (d < 0) d = -d; r = c / w; q = m / b;
    printf "  wall time %.2f %% off the pauses -> %s; CPU %.3f %% of the wall -> %s; memory %.3f times the minimal window -> %s\n",
      100 * d, (d <= 0.02 ? "ok" : "TOO FAR"), 100 * r, (r < 0.02 ? "ok" : "TOO MUCH"), q, (q <= 1.3 ? "ok" : "TOO MUCH");
    exit !(d <= 0.02 && r < 0.02 && q <= 1.3) }' || status=1
}
if [ "${ONLY:-}" != startup ]; then
report TNS 1
report TNC 1
report TT 2
report IT 4
report TNS 1 --journal
report IT 4 --journal

timeout 20 "$bin/simulator_bench_run" --close-after 2000 > "$work/close" 2>/dev/null || true
close_ms=$(field close_to_end_ms "$work/close")
exit_ms=$(field close_to_exit_ms "$work/close")
echo "closing the window 2 s into the run: run stopped ${close_ms} ms later, event loop ended ${exit_ms} ms later"
awk -v m="$exit_ms" 'BEGIN { printf "close: %s\n", (m != "" && m < 1000 ? "ok" : "TOO SLOW") }'
fi

# Start-up: from starting the program to its window's first paint, the simulator and
# the minimal windows taking turns; and each one's peak memory until then.
starts=${STARTS:-21}
# The minimal window with one label is the reference: any window that shows text
# loads the fonts (the empty window never does before its first paint). With one
# label and a picture of its size at one byte a pixel, what a window pays that shows
# text on a picture kept as a plain image (the simulator keeps its picture's rows as
# runs of one colour, smaller still). The marks the programs print on the way tell where the time goes: until
# the QApplication exists (the same work in both), the window's font, the window with
# its widgets, the first paint. The simulator starts as the program does, with its
# settings read and its kept journal looked for (in empty folders: every start the same).
mkdir -p "$work/config" "$work/data"
startup() { # PLATFORM-NAME LOCALE
  local sims=() mins=() labels=() pictures=() sim_app=() sim_font=() sim_window=() sim_paint=() min_app=() min_paint=()
  local sim_peaks=() label_peaks=()
  local t0 run
  for i in $(seq "$starts"); do
    for run in "simulator_bench_run" "simulator_bench_minimal" "simulator_bench_minimal --label" \
               "simulator_bench_minimal --label --picture"; do
      # A pause first: the X server is still tearing the last program's connection
      # down for some milliseconds after it ended, which would slow this one's start.
      sleep 0.1
      t0=$(date +%s%N)
      LANG="$2" LC_ALL="$2" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" $bin/$run --startup 2>/dev/null > "$work/start"
      # The times since the start, in microseconds: to each mark and between them.
      read -r app font window paint peak < <(awk -v t0="$t0" '
        $1 ~ /_ns$/ { m[$1] = int(($2 - t0) / 1000) }
        $1 == "first_paint_peak_kib" { peak = $2 }
        END { print m["app_ns"] + 0, m["font_ns"] + 0, m["window_ns"] + 0, m["first_paint_ns"] + 0, peak + 0 }' "$work/start")
      case "$run" in
        simulator_bench_run)
          sims+=("$paint"); sim_app+=("$app"); sim_font+=($((font - app)))
          sim_window+=($((window - font))); sim_paint+=($((paint - window))); sim_peaks+=("$peak") ;;
        *--label) labels+=("$paint"); label_peaks+=("$peak") ;;
        *--picture) pictures+=("$paint") ;;
        *) mins+=("$paint"); min_app+=("$app"); min_paint+=($((paint - app))) ;;
      esac
    done
  done
  local m=()
  for a in sims mins labels pictures sim_peaks label_peaks sim_app min_app sim_font sim_window sim_paint min_paint; do
    local -n values=$a
    m+=("$(printf '%s\n' "${values[@]}" | median)")
  done
  # The verdicts take the ratio of each round's pair, started a moment apart, so that
  # the machine's changing speed over the rounds does not count.
  pair_ratio() { paste <(printf '%s\n' "${!1}") <(printf '%s\n' "${!2}") | awk '{ print $1 / $2 }' | median; }
  m+=("$(pair_ratio 'sims[@]' 'labels[@]')" "$(pair_ratio 'sim_peaks[@]' 'label_peaks[@]')")
  awk -v n="$starts" -v p="$1, locale $2" -v parts="${m[*]}" 'BEGIN {
    split(parts, t, " "); s = t[1]; e = t[2]; l = t[3]; g = t[4]; sp = t[5]; lp = t[6]; r = t[13]; rp = t[14];
    printf "start-up to the first paint on %s (medians of %d): simulator %.1f ms, minimal window with one label %.1f ms; pair by pair %.2f times -> %s\n",
      p, n, s / 1000, l / 1000, r, (r <= 1.1 ? "ok" : "TOO SLOW");
    printf "  peak memory until then: simulator %d KiB, minimal window with one label %d KiB; pair by pair %.3f times -> %s\n",
      sp, lp, rp, (rp <= 1.1 ? "ok" : "TOO MUCH");
    printf "  (the empty window: %.1f ms, the simulator takes %.2f times that;\n", e / 1000, s / e;
    printf "   one label and a picture: %.1f ms, the simulator takes %.2f times that)\n", g / 1000, s / g;
    printf "  (where it goes, medians: until the QApplication exists, simulator %.1f ms, empty window %.1f ms;\n", t[7] / 1000, t[8] / 1000;
    printf "   then the simulator: its font %.1f ms, its window and widgets %.1f ms, the first paint %.1f ms;\n", t[9] / 1000, t[10] / 1000, t[11] / 1000;
    printf "   the empty window: its window and first paint %.1f ms)\n", t[12] / 1000;
    exit !(r <= 1.1 && rp <= 1.1) }' || status=1
}
# Under the C locale and under the lab's, where Qt's own texts load in Russian.
locales=("C" "ru_RU.UTF-8")
for locale in "${locales[@]}"; do
  startup offscreen "$locale"
done
if command -v Xvfb >/dev/null; then
  display=":$((150 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
  for locale in "${locales[@]}"; do
    DISPLAY="$display" QT_QPA_PLATFORM=xcb startup "a real X server (Xvfb)" "$locale"
  done
fi
exit $status
