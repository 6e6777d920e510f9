# The export job with Python's csv module: the data file's rows (CR LF, the
# end-of-file mark) as CSV, each item's value and flag with their blanks
# dropped, LF line ends, the header from the dictionary.
#   python3 csv_export.py DATA.TXT DATA.DCT out.csv
import csv
import sys

data, dictionary, out = sys.argv[1:4]
with open(dictionary, encoding="latin-1", newline="") as f:
    names = [n for n in f.read().split("\r\n") if n and not n.startswith("\x1a")]
with open(data, encoding="latin-1", newline="") as f, open(out, "w", encoding="latin-1", newline="") as o:
    writer = csv.writer(o, lineterminator="\n")
    writer.writerow(["code"] + [c for n in names for c in (n, n + " FLAG")])
    for row in csv.reader(f):
        if len(row) < 2:
            continue
        row = [field.strip() for field in row]
        writer.writerow([row[0]] + [c for i in range(1, len(row) - 1, 2) for c in (row[i + 1], row[i])])
