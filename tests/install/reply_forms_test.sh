#!/usr/bin/env bash
# The replies that datautil's manual page gives as examples do what the page
# says. Every row of the page's table of yes/no replies is run against the
# program in transcript mode, at the records question and at the items
# question of choice 3 on the sample county data set; then the replies that
# end a list of items or entries, from the page's own words.
# Usage: reply_forms_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
. "$source/tests/install/installed_files.sh"
page=$build/man/datautil.1
datautil=$build/bin/datautil
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$source/examples/A" "$work/"
records=$(grep -c '^[0-9]' "$source/examples/A/CNTY80.TXT")
status=0

# The transcript of the replies given (one a line), up to the end of input.
run() {
  (cd "$work" && printf '%s\n' "$@" | "$datautil" | tr '\f' '\n') || true
}

# The first non-empty line after the line PROMPT+REPLY of a transcript.
after() {
  awk -v line="$1" 'seen && NF { print; exit } $0 == line { seen = 1 }'
}

check() {  # what, expected, got
  [ "$2" = "$3" ] || { echo "$1: expected \"$2\", the program gives \"$3\""; status=1; }
}

records_prompt='DO YOU WISH TO SELECT A SUBSET OF RECORDS ? (YES/NO) : '
items_prompt='DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : '

# What the program does after a reply to the records question, in the
# page's words.
records_outcome() {
  local transcript next
  transcript=$(run 3 A:CNTY80 "$1" N '' '')
  next=$(after "$records_prompt$1" <<<"$transcript")
  case $next in
    'RECORD SUBSET SPECIFICATION OPTIONS') echo 'specification menu' ;;
    "$items_prompt"*)
      if grep -qx " $records  RECORDS LISTED" <<<"$transcript"; then echo 'every record'; else echo "not every record"; fi ;;
    *) echo "$next" ;;
  esac
}

# What the program does after a reply to the items question (all records
# taken); the sample has 12 items, so every item brings the six-item notice.
items_outcome() {
  local next
  next=$(run 3 A:CNTY80 N "$1" | after "$items_prompt$1")
  case $next in
    'MORE THAN 6 ITEMS REQUESTED. ONLY FIRST SIX WILL BE LISTED.') echo 'no, every item' ;;
    'ENTER ITEM NUMBER TO SELECT'*) echo 'yes, item numbers' ;;
    'INPUT ERROR. HIT RETURN TO CONTINUE.') echo 'asked again' ;;
    *) echo "$next" ;;
  esac
}

# The rows of the table: a reply (a word, a text in double quotes, or
# "(empty)"), then the two outcomes, the columns two or more blanks apart.
table=$(sed -n '/^reply  *records question  *items question$/,/^\.EE$/p' "$page" | sed '1d;$d')
[ "$(wc -l <<<"$table")" -ge 6 ] || fail "no table of yes/no replies in $page"
while IFS= read -r row; do
  case $row in
    '"'*) reply=${row#\"}; reply=${reply%%\"*}; rest=${row#\"*\"} ;;
    '(empty)'*) reply=''; rest=${row#"(empty)"} ;;
    *) reply=${row%% *}; rest=${row#"$reply"} ;;
  esac
  rest=$(sed 's/^ *//; s/   */|/' <<<"$rest")
  check "records question, reply \"$reply\"" "${rest%%|*}" "$(records_outcome "$reply")"
  check "items question, reply \"$reply\"" "${rest#*|}" "$(items_outcome "$reply")"
done <<<"$table"

# The replies that end a list: the item numbers of choice 3 at a reply
# holding E or e, a new specification at END alone, the items of choice 5 at
# END or end. Each reply ends its list (what follows the list shows), or is
# refused.
item_number_prompt="ENTER ITEM NUMBER TO SELECT (1- 12 )(OR 'END') : "
entry_prompt="ENTER CODE(S) OR 'END' : "
combine_prompt="ENTER FILE FROM WHICH NEXT ITEM IS TO BE TAKEN (1 OR 2) (OR 'END') : "
while read -r where reply expected; do
  case $where in
    items) next=$(run 3 A:CNTY80 N Y 1 "$reply" | after "$item_number_prompt$reply") ends='  ID  *TOTAL PO' ;;
    entries) next=$(run 3 A:CNTY80 Y 5 01001 "$reply" | after "$entry_prompt$reply") ends='THE AREA CODES SELECTED ARE NOW THE CURRENT SPECIFICATIONS.' ;;
    combine) next=$(run 5 A:CNTY80 A:HOUS80 A:OUT 2 1 1 "$reply" | after "$combine_prompt$reply") ends='00000 MATCHED' ;;
  esac
  case $next in
    'INPUT ERROR. HIT RETURN TO CONTINUE.' | 'INVALID INPUT. REENTER.') got=refused ;;
    *) if grep -qx "$ends" <<<"$next"; then got=ends; else got=$next; fi ;;
  esac
  check "the list of $where, reply \"$reply\"" "$expected" "$got"
done <<'EOF'
items END ends
items end ends
items e ends
entries END ends
entries end refused
combine END ends
combine end ends
combine End refused
EOF
[ $status -eq 0 ] && echo "every reply form of the page does what the page says"
exit $status
