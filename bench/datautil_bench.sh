#!/usr/bin/env bash
# Whole-process timings of datautil's record jobs beside their floor (the
# read of the job's inputs and the write of what it writes, in the same run)
# and beside an awk script (mawk) doing the same selection and writing the
# same fields. Generated data sets live in build/bench-data; the big ones
# are removed after the run unless KEEP_DATA=1.
#
#   bench/datautil_bench.sh [build-folder]
#
# Prints, for each size (10 MB and 450 MB) and each job, the median of RUNS
# (5) wall times of datautil, its floor and mawk, the ratios datautil / floor
# and datautil / mawk, and the peak memory (KB, /usr/bin/time -f %M) of
# datautil and of mawk.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
datautil="${DATAUTIL:-$build/bin/datautil}"  # DATAUTIL= another build to compare
data="$build/bench-data"
[ -x "$datautil" ] || { echo "datautil not built in $build" >&2; exit 1; }

# Record counts: 32 items of about 14 bytes a pair make 455 bytes a record.
small=${SMALL_RECORDS:-22000}     # about 10 MB
large=${LARGE_RECORDS:-1000000}   # about 450 MB

mkdir -p "$data"
# gen and names: the generated data sets.
source "$root/bench/generate.sh"

# reference <file> <records>: the geographic reference file of the names merge.
reference() {
  mawk -v n="$2" 'BEGIN { for (k = 0; k < n; k++) printf "%06d,AREA NUMBER %d\r\n", k, k; printf "%c", 26 }' > "$1"
}

# run_once <times array> <command...>: runs the command once (standard
# input from $stdin) and adds its wall time (ns) to the array; kb is its
# peak memory (KB). With $flush set, the time also holds `sync` of that
# file: datautil flushes every file it writes to the disk before its count
# line, so the tool beside it pays for the same flush.
run_once() {
  local -n into=$1
  shift
  local log="$data/time.log" start end
  rm -f OUT.TXT OUT.DCT B/NAMED out.awk out.csv out.dct floor.out
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$log" "$@" < "${stdin:-/dev/null}" > screen.out
  if [ -n "${flush:-}" ] && [ -e "$flush" ]; then sync "$flush"; fi
  end=$(date +%s%N)
  into+=($((end - start)))
  read -r kb < "$log"
}

# The median of the times (ns) given, in seconds.
median_secs() {
  printf '%s\n' "$@" | sort -n |
    mawk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.3f", m / 1e9 }'
}

# timed <command...>: runs the command RUNS times (5 by default; the machine
# may be shared) and sets secs to the median wall time, peak to the largest
# peak memory (KB).
timed() {
  local times=() run
  peak=0
  for ((run = 0; run < ${RUNS:-5}; run++)); do
    run_once times "$@"
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
  done
  secs=$(median_secs "${times[@]}")
}

# A job's floor: its input files read through once (cat to /dev/null), the
# bytes of the files it wrote ($out_bytes) written as one file and flushed
# to the disk, and the bytes of its screen ($screen_bytes) written to the
# screen file, as the job writes them.
floor_script='cat -- "$@" > /dev/null
if [ "$out_bytes" -gt 0 ]; then
  dd if=/dev/zero of=floor.out bs=64K count="$out_bytes" iflag=count_bytes conv=fsync status=none
fi
dd if=/dev/zero bs=64K count="$screen_bytes" iflag=count_bytes status=none'

# The bytes of the files that exist among the arguments.
bytes_of() {
  local total=0 f
  for f in "$@"; do
    if [ -e "$f" ]; then total=$((total + $(stat -c %s "$f"))); fi
  done
  echo "$total"
}

ratio() { mawk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# The awk equivalents. Each reads the same input and writes the same fields
# as the datautil job: lines of the output file and one screen line a record.
awk_subset='BEGIN { FS = ","; RS = "\r\n"; ORS = "\r\n" }
$1 >= lo && $1 <= hi && NF > 1 {
  print $1 "," $6 "," $7 "," $2 "," $3 "," $10 "," $11 > out
  printf "%s SELECTED\n", $1
}'
awk_list='BEGIN { FS = ","; RS = "\r\n" }
NF > 1 { printf "%-6.6s %2.0f%10.0f%2.0f%10.0f%2.0f%10.0f%2.0f%10.0f%2.0f%10.0f%2.0f%10.0f\n",
  $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13 }'
awk_combine='BEGIN { RS = "\r\n"; ORS = "\r\n" }
index($0, ",") {
  getline other < second
  id1 = substr($0, 1, index($0, ",") - 1); id2 = substr(other, 1, index(other, ",") - 1)
  if (id1 != id2) { printf "MATCH FAILURE ON INPUT FILES. ID1=%s  ID2=%s\n", id1, id2; exit 1 }
  print $0 "," substr(other, length(id2) + 2) > out
  printf "%s MATCHED\n", id1
}'
awk_names='BEGIN { RS = "\r\n"; ORS = "\r\n" }
index($0, ",") {
  code = substr($0, 1, index($0, ",") - 1)
  while ((getline ref < reference) > 0)
    if (substr(ref, 1, length(code)) == code) break
  print ref substr($0, length(code) + 1) > out
  printf "MATCH  %d %s\n", ++n, code
}'

# The CSV export and import (bench/peers/: the same scripts that
# bench/csv_bench.sh times).
awk_export=$(<"$root/bench/peers/csv_export.awk")
awk_import=$(<"$root/bench/peers/csv_import.awk")

# The listing with its screen to /dev/null beside the read alone (`cat` of
# the data file to /dev/null), taking turns; after the floor of the listing
# to a file above. Goal: 4.0 times the read.
listing_beside_the_read() {
  local list_times=() read_times=() run
  printf '3\nDATA\nN\nN\n\n\n7\n' > replies.txt
  for ((run = 0; run < ${RUNS:-5}; run++)); do
    local start end
    start=$(date +%s%N)
    "$datautil" < replies.txt > /dev/null
    end=$(date +%s%N)
    list_times+=($((end - start)))
    start=$(date +%s%N)
    cat DATA.TXT > /dev/null
    end=$(date +%s%N)
    read_times+=($((end - start)))
  done
  local l r
  l=$(median_secs "${list_times[@]}") r=$(median_secs "${read_times[@]}")
  printf '%-34s %9s %9s %8s   (the read alone: cat DATA.TXT > /dev/null; goal 4.0)\n' \
    "3 listing: screen to /dev/null" "$l" "$r" "$(ratio "$l" "$r")"
}

run_size() {
  local label=$1 records=$2
  local dir="$data/$label"
  rm -rf "$dir"
  mkdir -p "$dir/A" "$dir/B"
  gen "$dir/DATA.TXT" "$records" 32 0
  names "$dir/DATA.DCT" 32
  gen "$dir/HALF1.TXT" "$records" 16 1
  names "$dir/HALF1.DCT" 16
  gen "$dir/HALF2.TXT" "$records" 16 2
  names "$dir/HALF2.DCT" 16
  ln "$dir/DATA.TXT" "$dir/B/DATA.TXT"
  reference "$dir/A/REF.TXT" "$records"
  # The generated files go to the disk before any timing, so that their
  # writeback does not fall on the first jobs (and their flushes).
  sync
  local mb
  mb=$(( $(stat -c %s "$dir/DATA.TXT") / 1000000 ))
  echo
  echo "## $label: $records records, DATA.TXT $mb MB (combine: two of 16 items)"
  # floor: what the machine needs to read the inputs and write the outputs;
  # mawk: the awk script followed by `sync` of its output file where the job
  # writes one (datautil flushes its outputs); "no flush": the script alone.
  printf '%-34s %9s %9s %8s %9s %9s %8s %9s %10s %10s\n' job datautil floor "x floor" mawk "no flush" \
    ratio "ratio nf" "peak KB" "mawk KB"

  cd "$dir"
  args=()
  # job <name> <replies> <inputs> <awk script> <awk output flushed: 0 or 1> [awk options]
  # <inputs>: the files the job reads, the first of them the awk script's input.
  # A one-line command: its arguments in `args`, no replies.
  job() {
    local name=$1 replies=$2 inputs=$3 script=$4 flushed=$5; shift 5
    local input=${inputs%% *}
    printf '%b' "$replies" > replies.txt
    # A first run, untimed, tells the bytes the job writes; then the job and
    # its floor take turns, so that a change in the machine's load falls on
    # both.
    local warm=() job_times=() floor_times=() dp=0 run
    stdin=replies.txt run_once warm "$datautil" "${args[@]}"
    local ob sb
    ob=$(bytes_of OUT.TXT OUT.DCT B/NAMED out.csv) sb=$(bytes_of screen.out)
    for ((run = 0; run < ${RUNS:-5}; run++)); do
      stdin=replies.txt run_once job_times "$datautil" "${args[@]}"
      if [ "$kb" -gt "$dp" ]; then dp=$kb; fi
      out_bytes=$ob screen_bytes=$sb run_once floor_times bash -c "$floor_script" floor $inputs
    done
    local d f
    d=$(median_secs "${job_times[@]}") f=$(median_secs "${floor_times[@]}")
    local awk_flush=""
    if [ "$flushed" = 1 ]; then awk_flush=out.awk; fi
    flush=$awk_flush timed mawk "$@" -v out=out.awk "$script" "$input"; local m=$secs mp=$peak
    local m0=$m
    if [ -n "$awk_flush" ]; then timed mawk "$@" -v out=out.awk "$script" "$input"; m0=$secs; fi
    printf '%-34s %9s %9s %8s %9s %9s %8s %9s %10s %10s\n' "$name" "$d" "$f" "$(ratio "$d" "$f")" "$m" "$m0" \
      "$(ratio "$d" "$m")" "$(ratio "$d" "$m0")" "$dp" "$mp"
  }
  job "4 subset: one range, items 3 1 5" \
    '4\nDATA\nOUT\nYES\n5\n000000-999999\nEND\n\n1\nY\n3\n1\n5\nEND\n\n7\n' "DATA.TXT DATA.DCT" "$awk_subset" 1 \
    -v lo=000000 -v hi=999999
  # The middle half of the codes: the pass passes over a quarter of the
  # records, takes half and stops a quarter before the end.
  local lo hi
  lo=$(printf '%06d' $((records / 4))) hi=$(printf '%06d' $((records * 3 / 4 - 1)))
  job "4 subset: the middle half, items 3 1 5" \
    "4\nDATA\nOUT\nYES\n5\n$lo-$hi\nEND\n\n1\nY\n3\n1\n5\nEND\n\n7\n" "DATA.TXT DATA.DCT" "$awk_subset" 1 \
    -v lo="$lo" -v hi="$hi"
  job "3 listing: items 1-6 to a file" '3\nDATA\nN\nN\n\n\n7\n' "DATA.TXT DATA.DCT" "$awk_list" 0
  listing_beside_the_read
  job "5 combine: 16 + 16 items" '5\nHALF1\nHALF2\nOUT\n1\n\n7\n' "HALF1.TXT HALF2.TXT HALF1.DCT HALF2.DCT" "$awk_combine" 1 -v second=HALF2.TXT
  job "6 names merge" '6\nB:DATA\nB:NAMED\n\nA:REF\n\n7\n' "B/DATA.TXT A/REF.TXT" "$awk_names" 1 -v reference=A/REF.TXT
  # The same subset and combine as one-line commands: the same record pass,
  # without the screen lines of each record.
  args=(subset DATA OUT --codes=000000-999999 --items=3,1,5)
  job "subset command: as 4" "" "DATA.TXT DATA.DCT" "$awk_subset" 1 -v lo=000000 -v hi=999999
  args=(combine HALF1 HALF2 OUT)
  job "combine command: as 5" "" "HALF1.TXT HALF2.TXT HALF1.DCT HALF2.DCT" "$awk_combine" 1 -v second=HALF2.TXT
  args=(export DATA out.csv --flags)
  job "export --flags to a file" "" "DATA.TXT DATA.DCT" "$awk_export" 1 -v names=DATA.DCT
  "$datautil" export DATA data.csv --flags
  args=(import data.csv OUT)
  job "import of that CSV" "" data.csv "$awk_import" 1 -v dictionary=out.dct
  args=()
  rm -f data.csv
  cd "$root"
  if [ "${KEEP_DATA:-0}" != 1 ] && [ "$records" -gt 100000 ]; then rm -rf "$dir"; fi
}

echo "# datautil record jobs beside their floors and mawk (seconds, whole process, median of ${RUNS:-5})"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
run_size small "$small"
run_size large "$large"
