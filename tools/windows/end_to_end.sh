#!/usr/bin/env bash
# The Windows programs under wine against the Linux build, end to end:
#   tools/windows/end_to_end.sh LINUX_BIN WINDOWS_BIN
# - the averager's report and the class overview (table and CSV) for grade
#   files with Cyrillic names are byte for byte the Linux build's;
# - the examiner's exit word and the end of input store grade 1;
# - every name that is no valid file name on both systems is refused, by
#   both programs, and no file appears;
# - a grade file written on Windows is read by the Linux averager, and the
#   reverse.
# wine runs with the WINEPREFIX and WINEDEBUG of the caller.
set -euo pipefail
linux="$(cd "$1" && pwd)"
windows="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# run OUT_PREFIX PROGRAM FOLDER INPUT [ARGS...]: stdout, stderr and exit code
# into OUT_PREFIX.out, .err and .code.
run() {
  local out="$1" program="$2" folder="$3" input="$4"
  shift 4
  local code=0
  (cd "$folder" && printf '%s' "$input" | "$program" "$@" >"$out.out" 2>"$out.err") || code=$?
  echo "$code" >"$out.code"
}
# The same for PROGRAM.exe of the Windows build, under wine. Both programs
# always print something, so a run that fails with no output at all is wine
# failing to start the program (seen now and then on a busy machine): it runs
# once more, and the note says so.
run_windows() {
  local out="$1" program="$2" folder="$3" input="$4"
  shift 4
  local code attempt
  for attempt in 1 2; do
    code=0
    (cd "$folder" && printf '%s' "$input" | wine "$windows/$program.exe" "$@" >"$out.out" 2>"$out.err") ||
      code=$?
    [ "$code" -ne 0 ] && [ ! -s "$out.out" ] && [ ! -s "$out.err" ] || break
    echo "note: wine ended $program.exe with code $code and no output; once more" >&2
  done
  echo "$code" >"$out.code"
}

# show OUT_PREFIX: what a run printed, for a failed check.
show() {
  echo "  exit code $(cat "$1.code"); output:" >&2
  head -c 600 "$1.out" | sed 's/^/  | /' >&2
  echo "  errors:" >&2
  head -c 600 "$1.err" | sed 's/^/  | /' >&2
}

# same LABEL A B: the outputs and exit codes of two runs are the same bytes.
same() {
  local label="$1" a="$2" b="$3" part
  checks=$((checks + 1))
  for part in out err code; do
    if ! cmp -s "$a.$part" "$b.$part"; then
      fail "$label: Linux and Windows differ in $part"
      diff <(od -c "$a.$part") <(od -c "$b.$part") | head -n 10 >&2 || true
    fi
  done
}

# expect LABEL ACTUAL EXPECTED
expect() {
  checks=$((checks + 1))
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

bytes() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# A group: Cyrillic names, an empty file, one of odd length, negative grades.
group="$work/Группа-21"
mkdir -p "$group"
printf '\x12\x00\x01\x00\x09\x00' >"$group/Петров.DOC"
printf '\x14\x00\x0f\x00' >"$group/Ёжиков.DOC"
printf '' >"$group/Пустой.DOC"
printf '\x08\x00\x09\x00\x07' >"$group/Нечёт.DOC"
printf '\xfe\xff\x03\x00' >"$group/Minus.DOC"
printf '\x05\x00' >"$group/Иван Пё.DOC"

echo "=== The averager's report"
for name in "Петров" "Ёжиков" "Пустой" "Нечёт" "Иван Пё" "Нет" "Петров-Водкин"; do
  run "$work/l" "$linux/averager" "$group" "$name"$'\n\n'
  run_windows "$work/w" averager "$group" "$name"$'\n\n'
  same "report of $name" "$work/l" "$work/w"
done
run "$work/l" "$linux/averager" "$group" $'Петров\n\n'
expect "the Linux report itself" "$(cat "$work/l.out")" $'\n  Entrez Votre nom (au maximum 8 caractaires).\n Nombre de notes=3\n ON=18\n ON=1\n ON=9\n LA MOYENNE=9'

echo "=== The class overview"
for format in "" "--csv"; do
  # The folder by its Cyrillic name, relative and as given.
  run "$work/l" "$linux/averager" "$work" "" --class $format "Группа-21"
  run_windows "$work/w" averager "$work" "" --class $format "Группа-21"
  same "class overview ${format:-table} of a Cyrillic folder" "$work/l" "$work/w"
  run "$work/l" "$linux/averager" "$group" "" --class $format
  run_windows "$work/w" averager "$group" "" --class $format
  same "class overview ${format:-table} of the current folder" "$work/l" "$work/w"
done
# A folder whose name has blanks: the command line is split by the Windows
# rules and read as UTF-8.
spaced="$work/Группа 21 б"
cp -r "$group" "$spaced"
run "$work/l" "$linux/averager" "$work" "" --class "Группа 21 б"
run_windows "$work/w" averager "$work" "" --class "Группа 21 б"
same "class overview of a folder named with blanks" "$work/l" "$work/w"
expect "the overview lists the Cyrillic names" "$(grep -c 'Петров\|Ёжиков' "$work/l.out")" "2"

echo "=== The examiner's exit word and end of input"
exam="$work/exam"
mkdir -p "$exam"
run_windows "$work/w" examiner "$exam" $'Студент1\nвыход\n\n\n\n\n'
expect "exit word: exit code" "$(cat "$work/w.code")" 0
expect "exit word: grade 1 stored" "$(bytes "$exam/Студент1.DOC")" "0100"
run_windows "$work/w" examiner "$exam" $'Студент2\n'
expect "end of input: grade 1 stored" "$(bytes "$exam/Студент2.DOC")" "0100"
run_windows "$work/w" examiner "$exam" $'Студент2\nвыход\n\n\n\n\n'
expect "a second exam appends" "$(bytes "$exam/Студент2.DOC")" "01000100"

echo "=== Ctrl+C in a console, with a Cyrillic name typed there"
# wine gives a program on a terminal a console of its own: the name goes
# through ReadConsoleW, Ctrl+C through the console's control handler.
console="$work/console"
mkdir -p "$console"
socket="lab-windows-e2e-$$"
tmux -L "$socket" new-session -d -x 100 -y 35 -c "$console" \
  "env WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all wine '$windows/examiner.exe'; sleep 60"
typed=0
for _ in $(seq 1 100); do
  if tmux -L "$socket" capture-pane -p | grep -q 'Введите Ваше имя'; then
    tmux -L "$socket" send-keys 'Консоль' Enter
    typed=1
    break
  fi
  sleep 0.1
done
expect "the name prompt in the console" "$typed" 1
for _ in $(seq 1 50); do
  tmux -L "$socket" capture-pane -p | grep -q 'Введите Ваше имя' || break
  sleep 0.1
done
sleep 1
tmux -L "$socket" send-keys C-c
for _ in $(seq 1 50); do
  [ -s "$console/Консоль.DOC" ] && break
  sleep 0.1
done
tmux -L "$socket" kill-server 2>/dev/null || true
expect "Ctrl+C: grade 1 stored under the name typed" "$(bytes "$console/Консоль.DOC" 2>/dev/null)" "0100"

echo "=== Refused names"
refused=('..\esc' 'a\b' 'C:x' 'a*' 'a?b' '"a"' '<a' 'a>' 'a|b' 'CON' 'con' 'nul.txt' 'Aux' 'PRN'
         'COM1' 'com9' 'LPT1' 'lpt9.x' 'Иванов.' 'Иванов ' '   ')
names="$work/names"
for name in "${refused[@]}"; do
  rm -rf "$names" && mkdir -p "$names"
  run_windows "$work/w" examiner "$names" "$name"$'\n'
  checks=$((checks + 1))
  grep -q '^ Имя не должно содержать' "$work/w.out" || { fail "examiner took the name '$name'"; show "$work/w"; }
  expect "no file for '$name' (examiner, Windows)" "$(ls -A "$names")" ""
  run "$work/l" "$linux/examiner" "$names" "$name"$'\n'
  checks=$((checks + 1))
  grep -q '^ Имя не должно содержать' "$work/l.out" || { fail "the Linux examiner took the name '$name'"; show "$work/l"; }
  expect "no file for '$name' (examiner, Linux)" "$(ls -A "$names")" ""
  run "$work/l" "$linux/averager" "$names" "$name"$'\n'
  run_windows "$work/w" averager "$names" "$name"$'\n'
  same "averager refusing '$name'" "$work/l" "$work/w"
  checks=$((checks + 1))
  grep -q '^ Le nom ne doit contenir' "$work/w.out" || { fail "averager took the name '$name'"; show "$work/w"; }
done
# ..\esc must not have reached the folder above either.
expect "nothing written above the folder" "$(ls -A "$work" | grep -c 'esc' || true)" "0"

echo "=== Grade files between the systems"
share="$work/share"
mkdir -p "$share"
run_windows "$work/w" examiner "$share" $'Сидоров\nвыход\n\n\n\n\n'
run "$work/l" "$linux/examiner" "$share" $'Сидоров\nвыход\n\n\n\n\n'
run "$work/l" "$linux/averager" "$share" $'Сидоров\n\n'
expect "written on Windows and on Linux, read on Linux" "$(tail -n 4 "$work/l.out")" \
  $' Nombre de notes=2\n ON=1\n ON=1\n LA MOYENNE=1'
run_windows "$work/w" averager "$share" $'Сидоров\n\n'
same "read on Windows" "$work/l" "$work/w"
printf '\x11\x00' >"$share/Linux.DOC"
run "$work/l" "$linux/examiner" "$share" $'Linux\nвыход\n\n\n\n\n'
run_windows "$work/w" averager "$share" $'Linux\n\n'
expect "written on Linux, read on Windows" "$(tail -n 3 "$work/w.out")" \
  $' ON=17\n ON=1\n LA MOYENNE=9'

echo "$checks checks, $failures failed"
[ "$failures" -eq 0 ]
