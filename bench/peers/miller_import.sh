#!/usr/bin/env bash
# The import job with miller: the header's item names to the dictionary,
# each row a record line (CR LF) of the code and each pair as flag, value,
# each with a blank before it (none before a minus) and one after.
#   miller_import.sh data.csv OUT.TXT OUT.DCT
set -euo pipefail
IFS=, read -r -a header < "$1"
expr='func f(str s): str { return (s =~ "^-" ? s : " " . s) . " " } $*={"c":$[[[1]]]'
: > "$3"
for ((i = 1; i < ${#header[@]}; i += 2)); do
  printf '%s\r\n' "${header[i]}" >> "$3"
  expr+=", \"f$i\":f(\$[[[$((i + 2))]]]), \"v$i\":f(\$[[[$((i + 1))]]])"
done
expr+='}'
mlr --infer-none --icsv --onidx --ofs , --ors crlf put "$expr" "$1" > "$2"
