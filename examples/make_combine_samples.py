#!/usr/bin/env python3
"""Writes the sample files for combining and for adding area names, next to
the county data set A/CNTY80 of make_samples.py:

- A/HOUS80: a second county data set with housing items for the same areas
  in the same order (U.S. total, state totals, counties), so that it
  combines with A/CNTY80 record by record;
- A/GEO80.TXT: a geographic reference file: one record per area, in code
  order, the code followed by the area's name, state abbreviation, census
  region and division; it holds every area of A/CNTY80 and some areas that
  no sample data set holds.

Files are written as datautil writes them: CR LF lines, an end-of-file mark
(26) and 26-filler up to a whole 128-byte block.

Run from anywhere: python3 examples/make_combine_samples.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_samples as samples  # noqa: E402

# Counties: median value of owner occupied units and median contract rent
# (dollars), units lacking complete plumbing; in the order of the counties
# of make_samples.py.
HOUSING = {
    "01001": (39100, 119, 873), "01003": (42300, 142, 1608), "01005": (27600, 84, 1052),
    "01007": (26700, 78, 689), "01009": (33500, 100, 870), "04001": (29100, 98, 6890),
    "04003": (43200, 175, 1009), "04005": (58300, 220, 2211), "04007": (37800, 149, 402),
    "08001": (63300, 252, 698), "08003": (41200, 155, 322), "08005": (84700, 318, 537),
    "08007": (57300, 146, 154), "19001": (36600, 124, 166), "19003": (33200, 109, 133),
    "19005": (40100, 124, 319), "19007": (26100, 107, 338), "19009": (36700, 117, 90),
    "42001": (46300, 174, 659), "42003": (43900, 189, 6247), "42005": (34200, 132, 1193),
}

HOUSING_ITEMS = [
    "YEAR-ROUND HOUSING UNITS 1980",
    "VACANT YEAR-ROUND UNITS 1980",
    "RENTER OCCUPIED UNITS 1980",
    "PERCENT OWNER OCCUPIED 1980",
    "MEDIAN VALUE OWNER OCCUPIED (DOLLARS)",
    "MEDIAN CONTRACT RENT (DOLLARS)",
    "UNITS LACKING COMPLETE PLUMBING",
]

STATES = {
    "01": ("ALABAMA", "AL", 3, 6), "02": ("ALASKA", "AK", 4, 9), "04": ("ARIZONA", "AZ", 4, 8),
    "05": ("ARKANSAS", "AR", 3, 7), "08": ("COLORADO", "CO", 4, 8), "19": ("IOWA", "IA", 2, 4),
    "42": ("PENNSYLVANIA", "PA", 1, 2),
}

# Counties that no sample data set holds; the reference file names them too.
OTHER_COUNTIES = [
    ("01011", "BULLOCK"), ("02013", "ALEUTIANS EAST"), ("04009", "GRAHAM"), ("05001", "ARKANSAS"),
    ("08009", "BACA"), ("19011", "BENTON"), ("42007", "BEAVER"),
]


def housing_values(hu, hh, owner, value, rent, plumbing):
    year_round = hu - round(hu * 0.02)
    return [year_round, year_round - hh, hh - owner, round(owner * 100 / hh, 1), value, rent, plumbing]


def county_pairs(row):
    code, hh, hu, owner = row[0], row[5], row[8], row[9]
    return [(0, v) for v in housing_values(hu, hh, owner, *HOUSING[code])]


def total_pairs(rows):
    """Sums of the counties in `rows`; the percentage and the medians worked
    out from them, the medians weighted by owner and renter units (flag 1:
    estimated)."""
    counties = [county_pairs(r) for r in rows]
    year_round, vacant, renters, _, _, _, plumbing = (sum(c[k][1] for c in counties) for k in range(7))
    owners = sum(r[9] for r in rows)
    value = round(sum(r[9] * HOUSING[r[0]][0] for r in rows) / owners)
    rent = round(sum((r[5] - r[9]) * HOUSING[r[0]][1] for r in rows) / renters)
    percent = round(owners * 100 / (owners + renters), 1)
    values = [year_round, vacant, renters, percent, value, rent, plumbing]
    return list(zip([0, 0, 0, 0, 1, 1, 0], values))


def housing_lines():
    counties = samples.COUNTIES
    lines = [samples.record("00000", total_pairs(counties))]
    for state in sorted({r[0][:2] for r in counties}):
        rows = [r for r in counties if r[0][:2] == state]
        lines.append(samples.record(state + "000", total_pairs(rows)))
        for r in rows:
            lines.append(samples.record(r[0], county_pairs(r)))
    return lines


def reference_lines():
    areas = [("00000", "UNITED STATES", "US", 0, 0)]
    for state, (name, abbreviation, region, division) in STATES.items():
        areas.append((state + "000", name, abbreviation, region, division))
    for code, name in [(r[0], r[1]) for r in samples.COUNTIES] + OTHER_COUNTIES:
        _, abbreviation, region, division = STATES[code[:2]]
        areas.append((code, name + " COUNTY", abbreviation, region, division))
    areas.sort()
    return ["%s,%-22s,%s,REGION %d,DIVISION %d" % area for area in areas]


def main():
    write = samples.write
    write(os.path.join(HERE, "A", "HOUS80.TXT"), housing_lines())
    write(os.path.join(HERE, "A", "HOUS80.DCT"), HOUSING_ITEMS)
    write(os.path.join(HERE, "A", "GEO80.TXT"), reference_lines())


if __name__ == "__main__":
    main()
