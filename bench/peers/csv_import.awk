# The import job in awk: the header's names to the dictionary, each row a
# record line (CR LF) with each number in its blanks (a blank before it but
# for a minus, one after), the flag before the value.
#   mawk -v dictionary=OUT.DCT -v out=OUT.TXT -f csv_import.awk data.csv
BEGIN { FS = ","; ORS = "\r\n" }
NR == 1 { for (i = 2; i <= NF; i += 2) print $i > dictionary; next }
{
  line = $1
  for (i = 2; i < NF; i += 2) {
    f = $(i + 1); v = $i
    line = line "," (f ~ /^-/ ? f : " " f) " ," (v ~ /^-/ ? v : " " v) " "
  }
  print line > out
}
