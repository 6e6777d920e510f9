# The generated data of the benchmarks, sourced by their scripts (mawk).

# gen <file> <records> <items> <salt>: a data file as datautil writes it
# (CR LF lines, the end-of-file mark), codes 000000 on in ascending order:
# six digits up to 999999, then a letter and five digits (A00000...), so
# that every code has six characters.
gen() {
  mawk -v n="$2" -v items="$3" -v salt="$4" 'BEGIN {
    ORS = "\r\n"
    lead = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    for (k = 0; k < n; k++) {
      line = substr(lead, int(k / 100000) + 1, 1) sprintf("%05d", k % 100000)
      for (i = 1; i <= items; i++) {
        h = (k * 7919 + i * 104729 + salt) % 1000003
        flag = (h % 11 == 0) ? 1 : 0
        if (h % 5 == 0) value = sprintf(" %d.%d", h % 99991, 1 + h % 9)
        else if (h % 7 == 0) value = sprintf("-%d", h % 977)
        else value = " " (h % 999983)
        line = line ", " flag " ," value " "
      }
      print line
    }
    printf "%c", 26
  }' > "$1"
}

# names <file> <count> <items>: a dictionary.
names() {
  mawk -v n="$2" 'BEGIN { for (i = 1; i <= n; i++) printf "ITEM %d\r\n", i; printf "%c", 26 }' > "$1"
}
