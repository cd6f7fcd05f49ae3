"""What the comparisons with other implementations share: one Earth
orientation file whose values change linearly from day to day (so that any
interpolation between the daily rows, linear or Lagrange, gives the same
values), the orbits and instants compared, and the library's answers through
tests/iau/iau_convert (path in IAU_CONVERT)."""
import os
import subprocess

import numpy as np

FIRST_MJD = 60310  # 2024-01-01
DAYS = 60
PREDICTED_DAYS = 10  # the last days, flagged P as in a real finals file


# Linear daily values: pole in arcsec, UT1 - UTC in s; dX = dY = 0.
def pole_x(day): return 0.05 + 0.0012 * day
def pole_y(day): return 0.30 - 0.0008 * day
def dut1(day): return -0.02 - 0.0011 * day


def civil_date(mjd):
    """Year, month, day of an MJD (Fliegel and Van Flandern)."""
    j = mjd + 2400001 + 68569
    n = 4 * j // 146097
    j -= (146097 * n + 3) // 4
    y = 4000 * (j + 1) // 1461001
    j -= 1461 * y // 4 - 31
    m = 80 * j // 2447
    d = j - 2447 * m // 80
    j = m // 11
    return 100 * (n - 49) + y + j, m + 2 - 12 * j, d


def finals_line(day):
    """A finals2000A line: Bulletin A and B columns with the same values, or
    for the last days a prediction with Bulletin A values only."""
    mjd = FIRST_MJD + day
    y, m, d = civil_date(mjd)
    f = "P" if day >= DAYS - PREDICTED_DAYS else "I"
    a = (f"{y % 100:2d}{m:2d}{d:2d} {mjd:8.2f} {f} {pole_x(day):9.6f}{0.0001:9.6f} {pole_y(day):9.6f}{0.0001:9.6f}"
         f"  {f}{dut1(day):10.7f}{0.00001:10.7f} {0.0:7.4f}{0.0:7.4f}  {f} {0.0:9.3f}{0.1:9.3f} {0.0:9.3f}{0.1:9.3f}")
    assert len(a) == 134
    if f == "P":
        return a
    return a + f"{pole_x(day):10.6f}{pole_y(day):10.6f}{dut1(day):11.7f}{0.0:10.3f}{0.0:10.3f}"


def write_finals(path):
    path.write_text("".join(finals_line(day) + "\n" for day in range(DAYS)))
    return path


ORBITS = {
    "LEO": np.array([6778137.0, 0.0, 0.0, 0.0, 5422.5, 5422.5]),
    "GEO": np.array([-30000000.0, 29628000.0, 0.0, -2161.0, -2188.0, 0.0]),
}
# (year, month, day, hour, minute, second), inside the file's days.
INSTANTS = [(2024, 1, 5, 0, 0, 0.0), (2024, 1, 17, 7, 31, 12.5), (2024, 2, 3, 13, 0, 59.999),
            (2024, 2, 26, 23, 59, 0.0)]


def iso(instant):
    y, mo, d, h, mi, s = instant
    return f"{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}:{s:06.3f}"


def library(eop_file, rows):
    """Rows (conversion, instant, state) through the C++ library."""
    text = "".join(f"{c} {iso(t)} " + " ".join(repr(float(v)) for v in s) + "\n" for c, t, s in rows)
    out = subprocess.run([os.environ["IAU_CONVERT"], str(eop_file), "finals2000A"], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [np.array([float(v) for v in line.split()]) for line in out.splitlines()]
