#!/usr/bin/env bash
# Measures exams on a grade folder that two PCs share (two sshfs mounts of one
# folder of a local OpenSSH server, as the suite's share tests set it up):
# records kept and wall time of 400 exams run twenty at a time, over RUNS runs
# (default 3), and the same for 8 exams one after another.
#   tools/bench/share.sh [build-dir]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="$(cd "${1:-$root/build}" && pwd)/bin/examiner_exam_tests"
[ -x "$tests" ] || { echo "build the tests first (./dev build)" >&2; exit 1; }
runs=${RUNS:-3}
for i in $(seq "$runs"); do
  out="$("$tests" --gtest_filter='ExaminerShare.TwentyExams*:ExaminerShare.ExamsOneAfter*' 2>&1)"
  if grep -q 'SKIPPED' <<<"$out"; then grep -m1 'sshfs share' <<<"$out"; exit 1; fi
  sed -n 's/^\(400 exams.*\)$/run '"$i"': \1/p' <<<"$out"
  sed -n 's/^\[       OK \] ExaminerShare.ExamsOneAfter.* (\([0-9]*\) ms)$/run '"$i"': 8 exams one after another, alternating mounts, every record in order: \1 ms with set-up/p' <<<"$out"
  grep -q 'FAILED' <<<"$out" && { echo "run $i FAILED"; grep -A5 Failure <<<"$out"; }
done
