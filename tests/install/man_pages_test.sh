#!/usr/bin/env bash
# The manual pages of the build format without a single warning (what man -l
# shows), and every folder of their templates is filled in.
# Usage: man_pages_test.sh MAN_DIR
set -euo pipefail
status=0
pages=("$1"/*.1)
[ -f "${pages[0]}" ] || { echo "no manual pages in $1"; exit 1; }
for page in "${pages[@]}"; do
  warnings=$(groff -ww -man -z "$page" 2>&1) || { echo "groff failed on $page"; status=1; }
  [ -z "$warnings" ] || { echo "$page:"; echo "$warnings"; status=1; }
  # The formatted page is not empty: it has its NAME section.
  grep -q '^NAME' <<<"$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)" || { echo "$page has no NAME section"; status=1; }
  ! grep -n '@[A-Z_]*@' "$page" || { echo "$page: template names left"; status=1; }
done
exit $status
