# The export job in awk: each record a row of the code, then each item's
# value and flag with their blanks dropped, LF line ends; the header from
# the dictionary.
#   mawk -v names=DATA.DCT -v out=out.csv -f csv_export.awk DATA.TXT
BEGIN { RS = "\r\n"; ORS = "\n"
  line = "code"
  while ((getline name < names) > 0) { sub(/\r$/, "", name); if (name !~ /^\032/) line = line "," name "," name " FLAG" }
  print line > out
  FS = "," }
NF > 1 {
  gsub(/ /, "")
  line = $1
  for (i = 2; i < NF; i += 2) line = line "," $(i + 1) "," $i
  print line > out
}
