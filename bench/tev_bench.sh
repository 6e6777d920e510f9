#!/usr/bin/env bash
# tev against the plain tools beside it, each run as a whole process:
#   e of an 8 MB member                      against cp of the same bytes
#   e -O of it into a file and into a pipe   against cat of the same bytes
#   r of an 8 MB library of 64 members       against cp of the library, then sync -f
#   u of 64 files into a new library         against cat of them into one file, then sync -f
#   u of 255 files of 2 KB into a new one    the same
#   e -x of a squeezed member (12 MB out)    against cp of the expanded bytes;
#                                            also in MB/s of output, and the
#                                            expansion alone in the process
# r and u flush their files to the disk, e does not; the tools beside them do
# the same. Each figure is the median of ROUNDS runs (default 21), the two
# sides of a pair taking turns.
#
# Usage: bench/tev_bench.sh        (from anywhere; builds tev first)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
ROUNDS=${ROUNDS:-21}

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target tev unsqueeze_speed -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
TEV=$(cd "$BUILD/bin" && pwd)/tev
UNSQUEEZE_SPEED=$(cd "$BUILD/bench" && pwd)/unsqueeze_speed

WORK=$(cd "$BUILD" && pwd)/tev-bench
rm -rf "$WORK"
mkdir -p "$WORK/files"
cd "$WORK"

# Data: one member of 8,000,000 bytes (62,500 sectors), 64 files of 125,000
# bytes (8 MB together) and 255 files of 2,000 bytes (as many as a library
# holds), of bytes that do not repeat in short runs.
head -c 8000000 /dev/urandom >big.dat
for k in $(seq -w 1 64); do head -c 125000 /dev/urandom >"files/f$k.dat"; done
mkdir -p small
for k in $(seq -w 1 255); do head -c 2000 /dev/urandom >"small/s$k.dat"; done
printf '4\r' | "$TEV" u big.lbr big.dat >/dev/null
(cd files && printf '68\r' | "$TEV" u ../many.lbr f*.dat >/dev/null)
mkdir -p out
printf '68\r' >answer  # the slot prompt's answers
"$UNSQUEEZE_SPEED" .  # squeezed.lbr, one squeezed member of the text in text.dat
printf '256\r' >answer_all

# Times the command "$@" once, in milliseconds, into the array named by $1.
time_into() {
  local -n into=$1
  shift
  eval "$prepare"
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  into+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1000 }')")
}

median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# Runs the pair "tev command" / "tool command" ROUNDS times in turn (so that
# a change in the machine's load falls on both) and reports the medians.
# `prepare` runs untimed before each command.
prepare=:
compare() {  # what, tev command, tool name, tool command
  local tev_times=() tool_times=() k
  for ((k = 0; k < ROUNDS; k++)); do
    time_into tev_times $2
    time_into tool_times $4
  done
  report "$1" "$(median "${tev_times[@]}")" "$3" "$(median "${tool_times[@]}")"
}

report() {  # what, tev ms, tool, tool ms
  awk -v what="$1" -v t="$2" -v tool="$3" -v c="$4" \
    'BEGIN { printf "%-34s tev %8.2f ms   %-14s %8.2f ms   ratio %.2f\n", what, t, tool, c, t / c }'
}

# Every pair runs from the same folder, without a subshell of its own.
cd out
tev_e() { "$TEV" e ../big.lbr; }
cp_e() { cp ../big.dat big.dat; }
prepare='rm -f big.dat'
compare "e of an 8 MB member" tev_e "cp" cp_e
# -O: the member's bytes on standard output, a file's or a pipe's.
tev_o() { "$TEV" -O e ../big.lbr >big.dat 2>/dev/null; }
cat_o() { cat ../big.dat >big.dat; }
prepare=:
compare "e -O of it into a file" tev_o "cat" cat_o
tev_op() { "$TEV" -O e ../big.lbr 2>/dev/null | cat >/dev/null; }
cat_op() { cat ../big.dat | cat >/dev/null; }
compare "e -O of it into a pipe" tev_op "cat" cat_op
cd ..

# r replaces its library; cp replaces its copy of the last round in turn.
tev_r() { "$TEV" r many.lbr <answer; }
cp_r() { cp many.lbr out/many.lbr && sync -f out/many.lbr; }
prepare=:
cp many.lbr out/many.lbr
compare "r of an 8 MB library, 64 members" tev_r "cp + sync -f" cp_r

cd files
tev_u() { "$TEV" u ../out/new.lbr f*.dat <../answer; }
cat_u() { cat f*.dat >../out/all.dat && sync -f ../out/all.dat; }
prepare='rm -f ../out/new.lbr ../out/all.dat'
compare "u of 64 files into a new library" tev_u "cat + sync -f" cat_u
cd ../small
tev_us() { "$TEV" u ../out/new.lbr s*.dat <../answer_all; }
cat_us() { cat s*.dat >../out/all.dat && sync -f ../out/all.dat; }
compare "u of 255 files of 2 KB" tev_us "cat + sync -f" cat_us
cd ..

# e -x writes the text expanded as text.dat; cp copies the same bytes.
cd out
tev_ex() { "$TEV" -x e ../squeezed.lbr; }
cp_ex() { cp ../text.dat text.dat; }
prepare='rm -f text.dat'
tev_times=() tool_times=()
for ((k = 0; k < ROUNDS; k++)); do
  time_into tev_times tev_ex
  time_into tool_times cp_ex
done
ex_ms=$(median "${tev_times[@]}")
report "e -x of a squeezed member" "$ex_ms" "cp" "$(median "${tool_times[@]}")"
awk -v ms="$ex_ms" -v bytes="$(stat -c %s ../text.dat)" \
  'BEGIN { printf "%-34s tev %8.0f MB/s of output\n", "e -x, whole process", bytes / ms / 1000 }'
cd ..
"$UNSQUEEZE_SPEED"

printf 'machine: %s, %s cores, %s on %s\n' "$(uname -sr)" "$(nproc)" \
  "$(df -T . | awk 'NR == 2 { print $2 }')" "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
rm -rf "$WORK"
