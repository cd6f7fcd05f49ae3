"""The ask-to-j2000 conversion as a Python pipeline with Debian's
python3-erfa and numpy, for comparison with orbconv-batch: load the text,
convert, write.

    /usr/bin/python3 python_ask_to_j2000.py rows.txt out.txt
"""
import sys

import erfa
import numpy as np


def main(source, target):
    dates = np.loadtxt(source, dtype=str, usecols=0)
    values = np.loadtxt(source, usecols=range(1, 7))
    days = np.char.partition(dates, "T")[:, 0]
    unique, index = np.unique(days, return_inverse=True)
    ymd = np.char.split(unique, "-")
    y = np.array([int(p[0]) for p in ymd])
    m = np.array([int(p[1]) for p in ymd])
    d = np.array([int(p[2]) for p in ymd])
    djm0, djm = erfa.cal2jd(y, m, d)
    pn = erfa.pnm80(djm0, djm)[index]  # one matrix per row, the date's
    r = values[:, 0:3] * 1000.0
    v = values[:, 3:6]
    rj = np.einsum("nji,nj->ni", pn, r) * 0.001  # the transpose: back to J2000
    vj = np.einsum("nji,nj->ni", pn, v)
    out = np.column_stack([rj, vj])
    with open(target, "w") as f:
        for date, row in zip(dates, out):
            f.write(date + " " + " ".join(repr(float(x)) for x in row) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
