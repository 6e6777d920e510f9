#!/usr/bin/env bash
# The export job with miller: each field of the data file named by its
# place, the row rebuilt as code, then each item's value and flag with
# their blanks dropped, under the dictionary's names.
#   miller_export.sh DATA.TXT DATA.DCT out.csv
set -euo pipefail
expr='$*={"code":strip($1)'
i=0
while IFS= read -r name; do
  name=${name%$'\r'}
  case $name in $'\x1a'* | "") continue ;; esac
  i=$((i + 1))
  expr+=", \"$name\":strip(\$$((2 * i + 1))), \"$name FLAG\":strip(\$$((2 * i)))"
done < "$2"
expr+='}'
mlr --infer-none --icsv --implicit-csv-header --headerless-csv-input --allow-ragged-csv-input --ocsv --ors lf \
  filter 'is_present($2)' then put "$expr" "$1" > "$3"
