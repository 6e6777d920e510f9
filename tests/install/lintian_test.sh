#!/usr/bin/env bash
# Builds the Debian package into a folder of its own and runs lintian on it:
# no error and no warning may be left. (The package needs no override; one
# that a tag truly does not apply to would go, with its reason, into the
# package's usr/share/lintian/overrides/diskette-tools.)
# Usage: lintian_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
. "$source/tests/install/installed_files.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$(build_package "$build" "$out")
# lintian warns on standard error when run as root; its findings go to
# standard output, one a line, "E: " for errors and "W: " for warnings.
findings=$(lintian --fail-on none "$deb" 2>/dev/null)
[ -z "$(grep -E '^[EW]: ' <<<"$findings")" ] || fail "lintian:
$findings"
echo "lintian reports no error and no warning"
