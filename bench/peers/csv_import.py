# The import job with Python's csv module: the header's item names to the
# dictionary, each row a record line (CR LF) of the code and each pair as
# flag, value, each with a blank before it (none before a minus) and one
# after.
#   python3 csv_import.py data.csv OUT.TXT OUT.DCT
import csv
import sys


def form(number):
    return (number if number.startswith("-") else " " + number) + " "


source, out, dictionary = sys.argv[1:4]
with open(source, encoding="latin-1", newline="") as f, open(out, "w", encoding="latin-1", newline="") as o:
    rows = csv.reader(f)
    header = next(rows)
    with open(dictionary, "w", encoding="latin-1", newline="") as d:
        d.write("".join(name + "\r\n" for name in header[1::2]))
    for row in rows:
        o.write(row[0] + "".join("," + form(row[i + 1]) + "," + form(row[i]) for i in range(1, len(row) - 1, 2)) + "\r\n")
