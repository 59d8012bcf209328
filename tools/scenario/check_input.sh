#!/usr/bin/env bash
# The scenario driver plays scenes/input.txt to its end: the typed text arrives
# letter for letter (Cyrillic, blanks first), and the announced conversion error is
# reported and closed.   check_input.sh SCENARIO-BINARY SCENES-DIR OUT-DIR
set -euo pipefail
out="$("$1" -q -o "$3" "$2/input.txt" 2>/dev/null)"
status=0
while IFS= read -r line; do
  grep -qxF -- "$line" <<<"$out" || { echo "missing: $line"; status=1; }
done <<'LINES'
  TyS      list    shown  enabled  " IT"
  Ratt     edit    shown  enabled  " 7"
  Lka      edit    shown  enabled  "1234"
  Ratt     edit    shown  enabled  "Ра"
-- message box ConversionError ""Ра" — не число": closed with OK
  IspIT    list    shown  enabled  "6 назад"
  TyS      list    shown  enabled  "ТТ"
LINES
[ $status -eq 0 ] || printf '%s\n' "$out"
exit $status
