# The documents folder below the prefix, named for the package.
doc_dir=share/doc/diskette-tools

# The files that an install holds below its prefix, one a line, sorted:
# the two programs, their compressed manual pages, and in the documents
# folder the copyright file, the compressed changelog and the sample
# diskettes and sample library from examples/.
# Usage: installed_files SOURCE_DIR
installed_files() {
  local source=$1
  {
    printf '%s\n' bin/datautil bin/tev share/man/man1/datautil.1.gz share/man/man1/tev.1.gz \
      "$doc_dir/copyright" "$doc_dir/changelog.gz"
    (cd "$source/examples" && find A B -type f && echo lib/SAMPLE.LBR) | sed "s|^|$doc_dir/examples/|"
  } | LC_ALL=C sort
}

# The installed manual pages below PREFIX are the templates of man/ with the
# documents folder of an install at INSTALLED_PREFIX filled in, compressed
# without a name or time stamp (gzip -9n).
# Usage: same_man_pages SOURCE_DIR PREFIX INSTALLED_PREFIX VERSION
same_man_pages() {
  local source=$1 prefix=$2 installed=$3 version=$4 page gz
  for page in datautil tev; do
    gz=$prefix/share/man/man1/$page.1.gz
    [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || { echo "$page.1.gz has a name or a time stamp"; return 1; }
    cmp -s <(gzip -dc "$gz") <(sed "s|@DOC_DIR@|$installed/$doc_dir|g; s|@VERSION@|$version|g" "$source/man/$page.1.in") ||
      { echo "$page.1.gz is not its template for $installed"; return 1; }
  done
}

# Every file below DIR, relative to it, sorted.
files_below() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# The sample files of the install below PREFIX hold the bytes of examples/.
same_examples() {
  local source=$1 prefix=$2 name
  for name in $(cd "$source/examples" && find A B -type f) lib/SAMPLE.LBR; do
    cmp -s "$source/examples/$name" "$prefix/$doc_dir/examples/$name" || { echo "differs: $name"; return 1; }
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Builds the Debian package of BUILD_DIR into OUT and prints its path; fails
# unless exactly one package comes out.
# Usage: deb=$(build_package BUILD_DIR OUT)
build_package() {
  local build=$1 out=$2 debs
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack: $(cat "$out/cpack.log")"
  debs=("$out"/*.deb)
  [ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${debs[*]}"
  echo "${debs[0]}"
}
