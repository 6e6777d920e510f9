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
# median, RUNS - 1 times more (the median of them all). Every tool's output
# is flushed to the disk (sync) within its time, as datautil flushes its
# outputs.
#
# So that the whole run ends in bounded time: at each size after the first
# a peer is left out of a job (export and import apart) when its median at
# the last size it ran at, times the ratio of the sizes, is over PEER_LIMIT
# (60) seconds, or when it was stopped or failed there; a note under the
# table gives the projection. Every peer run is under `timeout`: after
# PEER_TIMEOUT (120) seconds its process group gets TERM, KILL 5 s later; a
# stopped run shows as "> 120 s (stopped)" and is not retried, a failed one
# as "failed (status N)", and only peers with a time count for the fastest.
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
peer_timeout=${PEER_TIMEOUT:-120}
read -r -a sizes <<< "${CSV_RECORDS:-1000000 5000000}"

# gen and names: the generated data sets.
source "$root/bench/generate.sh"

# secs_since <start>: the seconds (3 decimals) from <start> (date +%s%N) to now.
secs_since() { mawk -v ns=$(($(date +%s%N) - $1)) 'BEGIN { printf "%.3f", ns / 1e9 }'; }

# secs: the wall time of the command (datautil or the floor, which flush
# their own outputs); kb its peak memory (KB). Output files are removed
# before the run.
time_once() {
  rm -f out.csv OUT.TXT OUT.DCT peer.out peer.dct floor.out
  local start
  start=$(date +%s%N)
  /usr/bin/time -f %M -o time.log "$@" > /dev/null
  secs=$(secs_since "$start")
  kb=$(tail -n 1 time.log)
}

# time_peer <command>: as time_once, the command (a peer's job) under
# `timeout` in a process group of its own, with status 0, the command's
# non-zero status, or "stopped" when the timeout ended it (kb 0 then).
# An interrupted script stops the peer it is running.
running=""
trap 'if [ -n "$running" ]; then kill -TERM "$running" 2> /dev/null || true; fi' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
time_peer() {
  rm -f peer.out peer.dct time.log
  local start
  start=$(date +%s%N)
  timeout --kill-after=5 "$peer_timeout" /usr/bin/time -f %M -o time.log bash -c "$1" > /dev/null &
  running=$!
  status=0
  wait "$running" || status=$?
  secs=$(secs_since "$start")
  kb=0
  if { [ "$status" = 124 ] || [ "$status" = 137 ]; } && ! above "$peer_timeout" "$secs"; then
    status=stopped
    # A child that outlived the signals (its parent gone, so `timeout` did
    # not wait for it) ends with the group.
    kill -KILL -- "-$running" 2> /dev/null || true
    running=""
    return
  fi
  running=""
  if [ "$status" = 0 ] && [ -e peer.out ]; then sync peer.out; fi
  secs=$(secs_since "$start")
  if [ -s time.log ]; then kb=$(tail -n 1 time.log); fi
  [[ $kb =~ ^[0-9]+$ ]] || kb=0
}

median() { printf '%s\n' "$@" | sort -n | mawk '{ t[NR] = $1 } END { printf "%.3f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
ratio() { mawk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
above() { mawk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# count 5000000: "5 M"; seconds 237.5: "238" (short forms for the notes).
count() { mawk -v n="$1" 'BEGIN { if (n >= 1e6) printf "%g M", n / 1e6; else if (n >= 1e3) printf "%g K", n / 1e3; else printf "%d", n }'; }
seconds() { mawk -v s="$1" 'BEGIN { printf (s >= 10 ? "%.0f" : s >= 1 ? "%.1f" : "%.2f"), s }'; }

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
# Per "kind peer": the last size it ran at and its median there, or
# "stopped" or "failed" in place of the median.
declare -A ran_at ran_secs
after=()  # the notes under the table: why each peer was left out

# peer_cell <kind> <peer> <datautil median>: the peer's cell in the row of
# $records; best and best_secs: the fastest peer with a time so far.
peer_cell() {
  local kind=$1 peer=$2 d=$3 key="$1 $2"
  local at=${ran_at[$key]:-} was=${ran_secs[$key]:-}
  if [ -n "$at" ]; then
    case $was in
      stopped | failed)
        cell="left out ($was at $(count "$at"))"
        return ;;
    esac
    local projected
    projected=$(mawk -v s="$was" -v n="$records" -v at="$at" 'BEGIN { printf "%.3f", s * n / at }')
    if above "$projected" "$peer_limit"; then
      cell="left out (~$(seconds "$projected") s)"
      after+=("$peer $kind at $(count "$records") left out: $(seconds "$was") s at $(count "$at"), ~$(seconds "$projected") s projected, over PEER_LIMIT ($peer_limit s)")
      return
    fi
  fi
  local command
  if [ "$kind" = export ]; then command=${export_of[$peer]}; else command=${import_of[$peer]}; fi
  local times=() pk=0 run
  ran_at[$key]=$records
  for ((run = 0; run < runs; run++)); do
    time_peer "$command"
    if [ "$status" = stopped ]; then
      ran_secs[$key]=stopped cell="> $peer_timeout s (stopped)"
      return
    elif [ "$status" != 0 ]; then
      ran_secs[$key]=failed cell="failed (status $status)"
      return
    fi
    times+=("$secs")
    if [ "$kb" -gt "$pk" ]; then pk=$kb; fi
    if [ "$run" = 0 ] && above "$secs" "$(mawk -v d="$d" 'BEGIN { print 3 * d }')"; then break; fi
  done
  local m
  m=$(median "${times[@]}")
  ran_secs[$key]=$m cell="$m ($((pk / 1024)) MB)"
  if [ -z "$best" ] || above "$best_secs" "$m"; then best=$peer best_secs=$m; fi
}

# job <name> <goal> <inputs> <datautil arguments...>: one row of the table.
job() {
  local name=$1 goal=$2 inputs=$3 kind=$4; shift 4
  local job_times=() floor_times=() dp=0 run
  time_once "$datautil" "$@"  # untimed: the bytes it writes
  local out_bytes=0 file
  for file in out.csv OUT.TXT OUT.DCT; do
    if [ -e "$file" ]; then out_bytes=$((out_bytes + $(stat -c %s "$file"))); fi
  done
  for ((run = 0; run < runs; run++)); do
    time_once "$datautil" "$@"
    job_times+=("$secs")
    if [ "$kb" -gt "$dp" ]; then dp=$kb; fi
    out_bytes=$out_bytes time_once bash -c "$floor_script" floor $inputs
    floor_times+=("$secs")
  done
  local d f
  d=$(median "${job_times[@]}") f=$(median "${floor_times[@]}")
  local row="| $name | $records | $d | $f | $(ratio "$d" "$f") | $goal |"
  local best="" best_secs="" cell peer
  for peer in "${peers[@]}"; do
    peer_cell "$kind" "$peer" "$d"
    row+=" $cell |"
  done
  if [ -n "$best" ]; then row+=" $best | $(ratio "$d" "$best_secs") | $dp |"; else row+=" — | — | $dp |"; fi
  echo "$row"
}

echo "# datautil CSV export and import beside their floors and other tools (seconds, whole process)"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); runs: $runs"
echo "peers: left out past PEER_LIMIT ($peer_limit s, projected from the last size), stopped at PEER_TIMEOUT ($peer_timeout s)"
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
echo
for note in "${after[@]}"; do echo "note: $note"; done
