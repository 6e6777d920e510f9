#!/usr/bin/env python3
"""Writes the sample diskettes: A/CNTY80 (counties, with U.S. and state
totals) and B/CITY80 (cities), as datautil writes data sets: CR LF lines,
numbers in the standard number form, an end-of-file mark (26) and 26-filler
up to a whole 128-byte block.

Run from anywhere: python3 examples/make_samples.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Counties: code, name (for the reader of this table only), population 1980
# and 1970, land area (square miles), households, median age, persons 65
# and over, housing units, owner occupied units, median family income 1979.
COUNTIES = [
    ("01001", "AUTAUGA", 32259, 24460, 596, 10786, 28.3, 2896, 11676, 8104, 17442),
    ("01003", "BALDWIN", 78556, 59382, 1596, 27776, 32.1, 10182, 34433, 21379, 16374),
    ("01005", "BARBOUR", 24756, 22543, 885, 8584, 31.4, 3413, 9634, 6014, 12546),
    ("01007", "BIBB", 15723, 13812, 625, 5372, 30.2, 1938, 5982, 4190, 13377),
    ("01009", "BLOUNT", 36459, 26853, 646, 12629, 31.0, 4306, 13823, 10347, 15305),
    ("04001", "APACHE", 52108, 32298, 11205, 12467, 20.6, 3103, 15012, 8944, 11442),
    ("04003", "COCHISE", 85686, 61918, 6219, 29526, 29.8, 9768, 33650, 19134, 15688),
    ("04005", "COCONINO", 75008, 48326, 18608, 22849, 24.6, 4102, 27121, 13277, 18253),
    ("04007", "GILA", 37080, 29255, 4752, 13287, 33.5, 5860, 16914, 9916, 16140),
    ("08001", "ADAMS", 245944, 185789, 1237, 82891, 26.4, 13522, 87931, 58104, 21409),
    ("08003", "ALAMOSA", 11799, 11422, 723, 4051, 27.0, 1186, 4478, 2634, 14317),
    ("08005", "ARAPAHOE", 293621, 162142, 806, 109434, 28.9, 17096, 117802, 71784, 26376),
    ("08007", "ARCHULETA", 3664, 2733, 1355, 1344, 32.7, 452, 2227, 980, 14528),
    ("19001", "ADAIR", 9509, 9487, 570, 3596, 36.8, 1931, 3864, 2660, 18010),
    ("19003", "ADAMS", 5731, 6322, 426, 2223, 38.9, 1302, 2428, 1638, 16302),
    ("19005", "ALLAMAKEE", 15108, 14968, 640, 5495, 34.7, 2652, 6284, 4120, 17011),
    ("19007", "APPANOOSE", 15511, 15007, 497, 6219, 37.3, 3244, 6945, 4515, 14224),
    ("19009", "AUDUBON", 8559, 9595, 443, 3206, 37.6, 1709, 3421, 2407, 18463),
    ("42001", "ADAMS", 68292, 56937, 521, 23426, 31.2, 7649, 25327, 17429, 18892),
    ("42003", "ALLEGHENY", 1450085, 1605016, 730, 535478, 34.4, 189563, 565911, 353781, 20905),
    ("42005", "ARMSTRONG", 77768, 75590, 654, 27530, 33.6, 10549, 29460, 21370, 17284),
]

COUNTY_ITEMS = [
    "TOTAL POPULATION 1980",
    "TOTAL POPULATION 1970",
    "PERCENT CHANGE IN POPULATION 1970-80",
    "LAND AREA IN SQUARE MILES",
    "PERSONS PER SQUARE MILE 1980",
    "HOUSEHOLDS 1980",
    "PERSONS PER HOUSEHOLD 1980",
    "MEDIAN AGE 1980",
    "PERSONS 65 YEARS AND OVER 1980",
    "HOUSING UNITS 1980",
    "OWNER OCCUPIED HOUSING UNITS 1980",
    "MEDIAN FAMILY INCOME 1979 (DOLLARS)",
]

# Flags: 0 as published; 1 estimated (medians of totals, worked out from
# the county figures); 2 revised after publication. Item numbers from 1.
COUNTY_REVISED = {("04001", 2), ("08005", 4), ("42003", 9)}

# Cities: code (state code and city code), name, population 1980 and 1970,
# households, median age, housing units.
CITIES = [
    ("010700", "BIRMINGHAM", 284413, 300910, 106196, 30.9, 116247),
    ("013700", "HUNTSVILLE", 142513, 137802, 53407, 29.0, 57851),
    ("015000", "MOBILE", 200452, 190026, 72451, 29.5, 78309),
    ("015100", "MONTGOMERY", 177857, 133386, 64312, 29.6, 69143),
    ("042350", "FLAGSTAFF", 34743, 26117, 11306, 23.5, 12288),
    ("044600", "MESA", 152453, 63049, 57114, 29.1, 67425),
    ("045500", "PHOENIX", 789704, 581562, 297306, 29.0, 320839),
    ("047700", "TUCSON", 330537, 262933, 129609, 28.0, 143158),
    ("080400", "AURORA", 158588, 74974, 60993, 27.0, 66781),
    ("080700", "BOULDER", 76685, 66870, 29035, 25.0, 30895),
    ("081600", "COLORADO SPRINGS", 215150, 135060, 80659, 27.6, 86872),
    ("082000", "DENVER", 492365, 514678, 216431, 30.4, 239420),
    ("191200", "CEDAR RAPIDS", 110243, 110642, 42271, 30.0, 44711),
    ("191900", "DAVENPORT", 103264, 98469, 38659, 28.8, 40931),
    ("192100", "DES MOINES", 191003, 200587, 77564, 30.4, 81640),
    ("197300", "SIOUX CITY", 82003, 85925, 31201, 30.6, 32970),
    ("420200", "ALLENTOWN", 103758, 109871, 41370, 33.2, 43716),
    ("422400", "ERIE", 119123, 129265, 44340, 29.8, 47158),
    ("426000", "PHILADELPHIA", 1688210, 1948609, 619814, 31.7, 685131),
    ("426100", "PITTSBURGH", 423938, 520117, 170159, 32.0, 186163),
]

CITY_ITEMS = [
    "TOTAL POPULATION 1980",
    "TOTAL POPULATION 1970",
    "PERCENT CHANGE IN POPULATION 1970-80",
    "HOUSEHOLDS 1980",
    "PERSONS PER HOUSEHOLD 1980",
    "MEDIAN AGE 1980",
    "HOUSING UNITS 1980",
]

# City boundaries that changed by annexation during the decade: the 1970
# figure is for the old boundary (flag 2).
CITY_ANNEXED = {"044600", "080400"}


def number(value):
    """A value in the standard number form: sign position, digits, blank."""
    if value == int(value):
        digits = str(abs(int(value)))
    else:
        digits = repr(abs(float(value)))
        if digits.startswith("0."):
            digits = digits[1:]
    return ("-" if value < 0 else " ") + digits + " "


def record(code, pairs):
    return code + "," + ",".join(number(f) + "," + number(v) for f, v in pairs)


def change(p80, p70):
    return round((p80 - p70) * 100 / p70, 1)


def county_pairs(code, pop80, pop70, area, hh, age, old, hu, owner, income, estimated):
    values = [pop80, pop70, change(pop80, pop70), area, round(pop80 / area, 1), hh,
              round(pop80 / hh, 2), age, old, hu, owner, income]
    flags = [0] * len(values)
    if estimated:
        flags[7] = flags[11] = 1
    for k in range(len(values)):
        if (code, k + 1) in COUNTY_REVISED:
            flags[k] = 2
    return list(zip(flags, values))


def total(code, rows):
    """A total record over `rows`: sums, with ratios and medians worked out
    from them (medians weighted by population or households)."""
    pop80 = sum(r[2] for r in rows)
    hh = sum(r[5] for r in rows)
    age = round(sum(r[2] * r[6] for r in rows) / pop80, 1)
    income = round(sum(r[5] * r[10] for r in rows) / hh)
    return county_pairs(code, pop80, sum(r[3] for r in rows), sum(r[4] for r in rows), hh,
                        age, sum(r[7] for r in rows), sum(r[8] for r in rows),
                        sum(r[9] for r in rows), income, True)


def county_lines():
    lines = [record("00000", total("00000", COUNTIES))]
    for state in sorted({r[0][:2] for r in COUNTIES}):
        rows = [r for r in COUNTIES if r[0][:2] == state]
        lines.append(record(state + "000", total(state + "000", rows)))
        for r in rows:
            lines.append(record(r[0], county_pairs(r[0], *r[2:], False)))
    return lines


def city_lines():
    lines = []
    for code, _name, pop80, pop70, hh, age, hu in CITIES:
        values = [pop80, pop70, change(pop80, pop70), hh, round(pop80 / hh, 2), age, hu]
        flags = [0] * len(values)
        if code in CITY_ANNEXED:
            flags[1] = flags[2] = 2
        lines.append(record(code, zip(flags, values)))
    return lines


def as_written(lines):
    data = "".join(line + "\r\n" for line in lines).encode("ascii") + b"\x1a"
    return data + b"\x1a" * (-len(data) % 128)


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(as_written(lines))


def main():
    codes = [r[0] for r in COUNTIES]
    assert codes == sorted(codes) and [c[0] for c in CITIES] == sorted(c[0] for c in CITIES)
    write(os.path.join(HERE, "A", "CNTY80.TXT"), county_lines())
    write(os.path.join(HERE, "A", "CNTY80.DCT"), COUNTY_ITEMS)
    write(os.path.join(HERE, "B", "CITY80.TXT"), city_lines())
    write(os.path.join(HERE, "B", "CITY80.DCT"), CITY_ITEMS)


if __name__ == "__main__":
    main()
