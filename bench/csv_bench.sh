#!/usr/bin/env bash
# datautil's CSV export and import beside their floors and beside other
# tools doing the same conversion (bench/peers/): mawk, Python's csv
# module, miller, DuckDB and polars (the npm packages that .ci/bench-setup
# puts in build/bench-npm), each where installed. Whole processes, wall
# times; the data of bench/generate.sh (32 items, about 415 bytes a record)
# in build/bench-data/csv, removed after the run unless KEEP_DATA=1.
#
#   bench/csv_bench.sh [build-folder]
#   CSV_RECORDS="1000000 5000000" RUNS=5 CSV_PEERS="mawk DuckDB polars" bench/csv_bench.sh
#
# datautil and its floor take turns RUNS (5) times, the median of each. A
# peer is run once and, unless it took more than three times datautil's
# median, RUNS - 1 times more (the median of them all); a peer that took
# more than PEER_LIMIT (60) seconds at one size is left out at the larger
# ones. Every tool's output is flushed to the disk (sync) within its time,
# as datautil flushes its outputs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
datautil="${DATAUTIL:-$build/bin/datautil}"
[ -x "$datautil" ] || { echo "datautil not built in $build" >&2; exit 1; }
data="$build/bench-data/csv"
peers_dir="$root/bench/peers"
npm_modules="$build/bench-npm/node_modules"
runs=${RUNS:-5}
peer_limit=${PEER_LIMIT:-60}
read -r -a sizes <<< "${CSV_RECORDS:-1000000 5000000}"

# gen and names: the generated data sets.
source "$root/bench/generate.sh"

# secs: the wall time (s, 3 decimals) of the command, with `sync` of the
# file $flush when set; kb its peak memory (KB). Output files are removed
# before the run.
time_once() {
  rm -f out.csv OUT.TXT OUT.DCT peer.out peer.dct floor.out
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o time.log "$@" > /dev/null
  if [ -n "${flush:-}" ] && [ -e "$flush" ]; then sync "$flush"; fi
  end=$(date +%s%N)
  secs=$(mawk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
  kb=$(tail -n 1 time.log)
}

median() { printf '%s\n' "$@" | sort -n | mawk '{ t[NR] = $1 } END { printf "%.3f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
ratio() { mawk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
above() { mawk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The floor: the job's input read once, as many bytes as it wrote written
# to one file and flushed to the disk.
floor_script='cat -- "$@" > /dev/null
dd if=/dev/zero of=floor.out bs=64K count="$out_bytes" iflag=count_bytes conv=fsync status=none'

# The peers that are installed: name and the command of each job, run in
# the data folder (export: DATA.TXT DATA.DCT to peer.out; import: data.csv
# to peer.out and peer.dct).
peers=()
declare -A export_of import_of
# CSV_PEERS="mawk DuckDB": only those (names as in the table's header).
add_peer() {
  if [ -n "${CSV_PEERS:-}" ] && [[ " $CSV_PEERS " != *" $1 "* ]]; then return; fi
  peers+=("$1"); export_of[$1]=$2; import_of[$1]=$3
}
add_peer mawk "mawk -v names=DATA.DCT -v out=peer.out -f $peers_dir/csv_export.awk DATA.TXT" \
  "mawk -v dictionary=peer.dct -v out=peer.out -f $peers_dir/csv_import.awk data.csv"
if command -v python3 > /dev/null; then
  add_peer "Python csv" "python3 $peers_dir/csv_export.py DATA.TXT DATA.DCT peer.out" \
    "python3 $peers_dir/csv_import.py data.csv peer.out peer.dct"
fi
notes=()
if command -v mlr > /dev/null; then
  add_peer miller "$peers_dir/miller_export.sh DATA.TXT DATA.DCT peer.out" "$peers_dir/miller_import.sh data.csv peer.out peer.dct"
else
  notes+=("miller: not installed (apt-get install miller)")
fi
if command -v node > /dev/null && [ -d "$npm_modules/@duckdb/node-api" ]; then
  add_peer DuckDB "env NODE_PATH=$npm_modules node $peers_dir/duckdb_export.js DATA.TXT DATA.DCT peer.out" \
    "env NODE_PATH=$npm_modules node $peers_dir/duckdb_import.js data.csv peer.out peer.dct"
else
  notes+=("DuckDB: @duckdb/node-api not in $npm_modules (npm registry not reached?)")
fi
if command -v node > /dev/null && [ -d "$npm_modules/nodejs-polars" ]; then
  add_peer polars "env NODE_PATH=$npm_modules node $peers_dir/polars_export.js DATA.TXT DATA.DCT peer.out" \
    "env NODE_PATH=$npm_modules node $peers_dir/polars_import.js data.csv peer.out peer.dct"
else
  notes+=("polars: nodejs-polars not in $npm_modules (npm registry not reached?)")
fi
declare -A left_out  # peers past the limit at a smaller size

# job <name> <goal> <inputs> <datautil arguments...>: one row of the table.
job() {
  local name=$1 goal=$2 inputs=$3 kind=$4; shift 4
  local job_times=() floor_times=() dp=0 run
  flush="" time_once "$datautil" "$@"  # untimed: the bytes it writes
  local out_bytes=0 file
  for file in out.csv OUT.TXT OUT.DCT; do
    if [ -e "$file" ]; then out_bytes=$((out_bytes + $(stat -c %s "$file"))); fi
  done
  for ((run = 0; run < runs; run++)); do
    flush="" time_once "$datautil" "$@"
    job_times+=("$secs")
    if [ "$kb" -gt "$dp" ]; then dp=$kb; fi
    out_bytes=$out_bytes flush="" time_once bash -c "$floor_script" floor $inputs
    floor_times+=("$secs")
  done
  local d f
  d=$(median "${job_times[@]}") f=$(median "${floor_times[@]}")
  local row="| $name | $records | $d | $f | $(ratio "$d" "$f") | $goal |"
  local best="" best_secs="" best_kb=""
  for peer in "${peers[@]}"; do
    if [ -n "${left_out[$kind $peer]:-}" ]; then
      row+=" — |"
      continue
    fi
    local command
    if [ "$kind" = export ]; then command=${export_of[$peer]}; else command=${import_of[$peer]}; fi
    local times=() pk=0
    for ((run = 0; run < runs; run++)); do
      flush=peer.out time_once bash -c "$command"
      times+=("$secs")
      if [ "$kb" -gt "$pk" ]; then pk=$kb; fi
      if [ "$run" = 0 ] && above "$secs" "$(mawk -v d="$d" 'BEGIN { print 3 * d }')"; then break; fi
    done
    local m
    m=$(median "${times[@]}")
    if above "$m" "$peer_limit"; then left_out[$kind $peer]=1; fi
    row+=" $m ($((pk / 1024)) MB) |"
    if [ -z "$best" ] || above "$best_secs" "$m"; then best=$peer best_secs=$m best_kb=$pk; fi
  done
  row+=" $best | $(ratio "$d" "$best_secs") | $dp |"
  echo "$row"
}

echo "# datautil CSV export and import beside their floors and other tools (seconds, whole process)"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); runs: $runs"
for note in "${notes[@]}"; do echo "note: $note"; done
echo
header="| job | records | datautil | floor | x floor | goal |"
rule="|---|---|---|---|---|---|"
for peer in "${peers[@]}"; do header+=" $peer (peak) |"; rule+="---|"; done
echo "$header fastest peer | datautil / peer | datautil peak KB |"
echo "$rule---|---|---|"
for records in "${sizes[@]}"; do
  dir="$data/$records"
  mkdir -p "$dir"
  if [ ! -s "$dir/DATA.TXT" ] || [ "$(cat "$dir/RECORDS" 2> /dev/null)" != "$records" ]; then
    gen "$dir/DATA.TXT" "$records" 32 0
    names "$dir/DATA.DCT" 32
    echo "$records" > "$dir/RECORDS"
  fi
  sync
  cd "$dir"
  if [ "$records" -le 1000000 ]; then goal_export="≤ 2.0x floor" goal_import="≤ 3.0x floor"
  else goal_export="ahead of every peer" goal_import="ahead of every peer"; fi
  job "export --flags" "$goal_export" "DATA.TXT DATA.DCT" export export DATA out.csv --flags
  rm -f data.csv
  "$datautil" export DATA data.csv --flags > /dev/null
  job "import" "$goal_import" data.csv import import data.csv OUT
  rm -f data.csv out.csv OUT.TXT OUT.DCT peer.out peer.dct floor.out time.log
  cd "$root"
  if [ "${KEEP_DATA:-0}" != 1 ]; then rm -rf "$dir"; fi
done
