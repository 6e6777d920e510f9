#!/usr/bin/env bash
# datautil's import of CSVs as other tools write them, and its workbook
# export, at IMPORT_RECORDS (1,000,000) records of 12 items (the data of
# bench/generate.sh, in build/bench-data/shapes, removed after the run
# unless KEEP_DATA=1). Whole processes, median wall time of RUNS (5), peak
# memory (KB, /usr/bin/time -f %M):
#   - a plain import of a plain export, beside an import of the same records
#     with every option on (semicolons, decimal commas, an unnamed index
#     column, the code column by name, items by name in another order, codes
#     without their leading zeros, blanks around numbers, NA cells, trailing
#     empty columns): its time over the plain one's (bound 1.5) and its peak
#     (bound 4 MB);
#   - --sort of the rows shuffled (bound: below 80 MB peak);
#   - the workbook export with flags (constant memory: its peak beside the
#     export of a tenth of the records).
#
#   bench/csv_shapes_bench.sh [build-folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
datautil="${DATAUTIL:-$build/bin/datautil}"
[ -x "$datautil" ] || { echo "datautil not built in $build" >&2; exit 1; }
data="$build/bench-data/shapes"
records=${IMPORT_RECORDS:-1000000}
runs=${RUNS:-5}
source "$root/bench/generate.sh"

# timed <command...>: secs, the median wall time of `runs` runs, and peak,
# the largest peak memory (KB).
timed() {
  local times=() run start end kb
  peak=0
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o time.log "$@" > /dev/null
    end=$(date +%s%N)
    times+=($((end - start)))
    read -r kb < time.log
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
  done
  secs=$(printf '%s\n' "${times[@]}" | sort -n |
    mawk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.3f", m / 1e9 }')
}
ratio() { mawk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict() { mawk -v v="$1" -v bound="$2" 'BEGIN { print (v + 0 <= bound + 0 ? "within" : "OVER") }'; }
line() { printf '%-44s %9s %10s %8s %s\n' "$@"; }

rm -rf "$data"
mkdir -p "$data"
cd "$data"
gen DATA.TXT "$records" 12 0
names DATA.DCT 12
gen TENTH.TXT $((records / 10)) 12 0
names TENTH.DCT 12
"$datautil" export DATA plain.csv
# The same records as a data frame or a European spreadsheet writes them.
mawk 'BEGIN { FS = "," }
NR == 1 { printf ";code"; for (i = 2; i <= NF; i++) printf ";%s", $i; print ";;"; next }
{
  code = $1; sub(/^0+/, "", code); if (code == "") code = "0"
  printf "%d;%s", NR - 2, code
  for (i = 2; i <= NF; i++) {
    v = $i; gsub(/\./, ",", v)
    if (i == 3 && NR % 97 == 0) v = "NA"
    if (i == 4) v = " " v " "
    printf ";%s", v
  }
  print ";;"
}' plain.csv > shaped.csv
items="ITEM 12"
for ((i = 1; i < 12; i++)); do items="$items,ITEM $i"; done
mawk 'NR == 1 { print; next } { print (NR * 7919) % 1000003 "\t" $0 }' plain.csv |
  sort -n -k1,1 | cut -f2- > body.csv
{ head -n 1 plain.csv; grep -v '^code' body.csv; } > shuffled.csv
rm -f body.csv
sync

echo
echo "# import as other tools write CSV, and the workbook export: $records records of 12 items"
echo "# (seconds, whole process, median of $runs; peak memory in KB)"
line job seconds "peak KB" ratio bound
timed "$datautil" import plain.csv OUT --replace
plain=$secs
line "import, plain CSV" "$secs" "$peak" "" ""
timed "$datautil" import shaped.csv OUT --replace --decimal-comma --code-column=code --code-width=6 \
  --missing=-1:9 "--items=$items"
r=$(ratio "$secs" "$plain")
line "import, every option on" "$secs" "$peak" "$r" \
  "x plain <= 1.5: $(verdict "$r" 1.5); peak <= 4096 KB: $(verdict "$peak" 4096)"
timed "$datautil" import shuffled.csv OUT --replace --sort
line "import --sort, rows shuffled" "$secs" "$peak" "$(ratio "$secs" "$plain")" \
  "peak < 81920 KB: $(verdict "$peak" 81919)"
timed "$datautil" export TENTH tenth.xlsx --flags --replace
tenth=$peak
line "workbook export --flags, a tenth" "$secs" "$peak" "" ""
timed "$datautil" export DATA data.xlsx --flags --replace
line "workbook export --flags" "$secs" "$peak" "$(ratio "$peak" "$tenth")" \
  "peak over a tenth's (constant memory) <= 1.2: $(verdict "$(ratio "$peak" "$tenth")" 1.2)"
cd "$root"
if [ "${KEEP_DATA:-0}" != 1 ]; then rm -rf "$data"; fi
