# The files that an install holds below its prefix, one a line, sorted:
# the two programs, their manual pages, and the sample diskettes and sample
# library from examples/ under share/doc/<project>/examples.
# Usage: installed_files SOURCE_DIR DOC_DIR (DOC_DIR relative to the prefix)
installed_files() {
  local source=$1 doc=$2
  {
    printf '%s\n' bin/datautil bin/tev share/man/man1/datautil.1 share/man/man1/tev.1
    (cd "$source/examples" && find A B -type f && echo lib/SAMPLE.LBR) | sed "s|^|$doc/examples/|"
  } | LC_ALL=C sort
}

# Every file below DIR, relative to it, sorted.
files_below() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# The sample files of the install below PREFIX hold the bytes of examples/.
same_examples() {
  local source=$1 prefix=$2 doc=$3 name
  for name in $(cd "$source/examples" && find A B -type f) lib/SAMPLE.LBR; do
    cmp -s "$source/examples/$name" "$prefix/$doc/examples/$name" || { echo "differs: $name"; return 1; }
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
