#!/usr/bin/env bash
# Installs into a staging folder under a prefix of its own (DESTDIR and the
# prefix both honoured), checks the tree file by file, and runs the installed
# programs on the installed samples.
# Usage: install_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
. "$source/tests/install/installed_files.sh"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" --prefix /opt/dt >/dev/null
prefix=$stage/root/opt/dt
[ "$(files_below "$stage/root")" = "$(installed_files "$source" | sed 's|^|opt/dt/|')" ] ||
  fail "installed tree: $(diff <(files_below "$stage/root") <(installed_files "$source" | sed 's|^|opt/dt/|'))"
[ -x "$prefix/bin/datautil" ] && [ -x "$prefix/bin/tev" ] || fail "programs not executable"
same_examples "$source" "$prefix" || fail "sample files changed on the way"
# The pages name the folders of this install, not those of the build's prefix.
version=$("$build/bin/tev" --version | cut -d' ' -f2)
same_man_pages "$source" "$prefix" /opt/dt "$version" || fail "manual pages"

# The installed programs work on a copy of the installed samples.
[ "$("$prefix/bin/datautil" --version)" = "$("$build/bin/datautil" --version)" ] || fail "datautil --version"
mkdir "$stage/try" && cp -R "$prefix/$doc_dir/examples/." "$stage/try/"
listing=$(cd "$stage/try" && printf '1\nAB\n\n7\n' | "$prefix/bin/datautil")
grep -q 'CNTY80  .TXT' <<<"$listing" && grep -q 'CITY80  .DCT' <<<"$listing" || fail "datautil on the samples: $listing"
table=$(cd "$stage/try" && "$prefix/bin/tev" t lib/SAMPLE.LBR)
grep -q '^notes.txt' <<<"$table" || fail "tev on the sample library: $table"
echo "install tree as expected"
