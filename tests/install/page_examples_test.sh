#!/usr/bin/env bash
# The commands of the EXAMPLES section of each manual page run as the page
# shows them, one after the other in a fresh folder, with the built programs
# and the samples of examples/ in place of the installed ones: each ends with
# status 0 and shows no error line. A bare `datautil` gets the reply 7.
# Usage: page_examples_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# Without a controlling terminal, so that tev p writes to standard output and
# not to the terminal of whoever runs the test.
[ -n "${EXAMPLES_DETACHED:-}" ] || EXAMPLES_DETACHED=1 exec setsid -w bash "$0" "$@"
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
. "$source/tests/install/installed_files.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The lines of the example blocks of the EXAMPLES section, roff escapes
# turned into the characters they show.
example_lines() {
  awk '/^\.SH / { inside = ($0 == ".SH EXAMPLES") } inside && /^\.EE/ { block = 0 }
       inside && block && NF { print } inside && /^\.EX/ { block = 1 }' "$1" |
    sed -e "s|@DOC_DIR@|$source|g" -e 's/\\(aq/'"'"'/g' -e 's/\\-/-/g' -e 's/\\e/\\/g'
}

# Runs each line in this shell (so that a cd holds for the lines after it),
# its output in a file; stops at the first that fails or shows an error.
run_lines() {
  local line
  while IFS= read -r line; do
    if ! eval "$line" >"$work/out" 2>&1 <<<7; then
      echo "\"$line\" fails:"; tail -n 15 "$work/out"; return 1
    fi
    if grep -q 'ERROR' "$work/out"; then
      echo "\"$line\" shows an error:"; tail -n 15 "$work/out"; return 1
    fi
  done
}

for page in datautil tev; do
  lines=$(example_lines "$source/man/$page.1.in")
  [ -n "$lines" ] || fail "$page.1.in has no examples"
  mkdir "$work/$page"
  (cd "$work/$page" && PATH="$build/bin:$PATH" && run_lines <<<"$lines") </dev/null || { echo "in $page.1.in"; status=1; }
done
[ $status -eq 0 ] && echo "the examples of both pages run"
exit $status
