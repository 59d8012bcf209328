# What the measuring scripts share. Sourced by them as
#   . "$(dirname "$0")/bench_lib.sh"
# it sets root, the source tree.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# bench_program NAME [BUILD-DIR]: prints the path of bin/NAME in the build folder
# (default: build), or ends the script asking for the build when it is missing.
bench_program() {
  local path
  path="$(cd "${2:-$root/build}" && pwd)/bin/$1"
  [ -x "$path" ] || { echo "build the $1 first (./dev build)" >&2; exit 1; }
  echo "$path"
}

# bench_work: makes a fresh working folder, $work, removed when the script ends.
bench_work() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

# The median of the numbers on standard input, one a line, whatever the locale.
median() { LC_ALL=C sort -n | LC_ALL=C awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# median_of ARRAY-NAME: the median of the array's elements.
median_of() {
  local -n values=$1
  printf '%s\n' "${values[@]}" | median
}

# time_against RUNS OURS THEIRS: runs the shell commands OURS and THEIRS one after
# the other RUNS times; sets m_ours and m_theirs to their median wall times in
# nanoseconds.
time_against() {
  local ours=() theirs=() t0 t1 t2
  for _ in $(seq "$1"); do
    t0=$(date +%s%N); eval "$2"; t1=$(date +%s%N)
    eval "$3"; t2=$(date +%s%N)
    ours+=("$((t1 - t0))"); theirs+=("$((t2 - t1))")
  done
  m_ours=$(median_of ours)
  m_theirs=$(median_of theirs)
}
