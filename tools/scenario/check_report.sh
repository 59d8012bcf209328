#!/usr/bin/env bash
# The scenario driver's report step leaves the developer's own settings and data
# folder as they were: a home with settings of its own (another student) is given,
# the scene writes a report for Петрова Анна, and afterwards the home holds the same
# files with the same bytes while the report names the scene's student.
#   check_report.sh SCENARIO-BINARY SCENES-DIR OUT-DIR
set -euo pipefail
out="$3"
rm -rf "$out"
home="$out/home"
conf="$home/.config/neutral-modes-lab/neutral-simulator.conf"
mkdir -p "$(dirname "$conf")" "$home/.local/share/neutral-modes-lab" "$out/cache"
printf '[report]\ngroup=X-1\nname=Planted Student\n' > "$conf"
printf 'kept journal\n' > "$home/.local/share/neutral-modes-lab/journal.tsv"
listing() { (cd "$home" && find . -printf '%p %s %T@\n' | LC_ALL=C sort); }
before="$(listing)"
saved="$(cat "$conf")"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$out/cache" "$1" -q -o "$out" "$2/report.txt" > "$out/log" 2>&1 ||
  { echo "the scene failed:"; cat "$out/log"; exit 1; }
status=0
[ "$(listing)" = "$before" ] || {
  echo "the developer's home changed:"; diff <(echo "$before") <(listing) || true; status=1; }
[ "$(cat "$conf")" = "$saved" ] || { echo "the developer's settings changed:"; cat "$conf"; status=1; }
text="$(pdftotext -enc UTF-8 "$out/report.pdf" - | tr '\n' ' ')"
for want in "Студент: Петрова Анна" "Группа: ЭС-31" "Опыт 1. Сеть TNS"; do
  grep -qF -- "$want" <<<"$text" || { echo "the report lacks: $want"; status=1; }
done
if grep -qF "Planted" <<<"$text"; then echo "the report took the developer's student"; status=1; fi
exit $status
