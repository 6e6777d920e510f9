#!/usr/bin/env bash
# Builds the Debian package into a folder of its own and checks what it
# holds: its fields, its file list (dpkg-deb -c), and programs that run.
# Usage: package_contents_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
. "$source/tests/install/installed_files.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$(build_package "$build" "$out")
version=$("$build/bin/tev" --version | cut -d' ' -f2)

[ "$(dpkg-deb -f "$deb" Package)" = diskette-tools ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no dependency on the C library"

# File entries of the listing (directories end in /), below /usr.
contents=$(dpkg-deb -c "$deb")
listed=$(awk '{print $NF}' <<<"$contents" | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$listed" = "$(installed_files "$source")" ] ||
  fail "package files: $(diff <(echo "$listed") <(installed_files "$source"))"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/datautil$' <<<"$contents" || fail "datautil not an executable owned by root"

# The packed programs run (stripped as they are) and hold the same samples.
dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/datautil" --version)" = "datautil $version" ] || fail "packed datautil"
[ "$("$out/root/usr/bin/tev" --version)" = "tev $version" ] || fail "packed tev"
same_examples "$source" "$out/root/usr" || fail "sample files changed in the package"
same_man_pages "$source" "$out/root/usr" /usr "$version" || fail "manual pages of the package"
echo "package holds what an install holds"
