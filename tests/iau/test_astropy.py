"""The iau library against astropy (Debian's python3-astropy), an independent
front end over ERFA, with the same Earth orientation file and the same leap
seconds, and no downloads.

The EOP file written here changes linearly from day to day, so that
astropy's linear interpolation of the daily values and the library's
4-point Lagrange interpolation give the same values at every instant; dX,
dY are zero because astropy does not apply them.

Tolerances, at LEO and GEO:
- positions 0.1 mm (the aim is 1 mm at GEO): the two apply the same IAU
  2006/2000A chain; astropy evaluates the CIP series at every instant, the
  library interpolates it to 1e-12 rad, 0.04 mm at GEO (they agree to about
  1 um);
- TEME <-> ITRS velocities 1e-5 m/s: both turn at the rate of GMST82 of UT1;
- velocities between a celestial frame and the ITRS 5e-4 m/s: astropy's
  finite differences also carry the slow turn of the CIP (a few 1e-12 rad/s,
  up to 2e-4 m/s at GEO), which the library's velocity leaves out, as usual.

Run by CTest with IAU_CONVERT set to the path of tests/iau/iau_convert.
"""
import os
import subprocess
import warnings

import numpy as np
import pytest

astropy = pytest.importorskip("astropy")
from astropy import units as u  # noqa: E402
from astropy.coordinates import GCRS, ITRS, TEME, CartesianDifferential, CartesianRepresentation  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

FIRST_MJD = 60310  # 2024-01-01
DAYS = 60
PREDICTED_DAYS = 10  # the last days

# Linear daily values: pole in arcsec, UT1 - UTC in s.
def pole_x(day): return 0.05 + 0.0012 * day
def pole_y(day): return 0.30 - 0.0008 * day
def dut1(day): return -0.02 - 0.0011 * day


def finals_line(mjd, day, predicted):
    """A finals2000A line: Bulletin A and B columns with the same values, or
    a prediction, flagged P, with Bulletin A values only (astropy expects
    predictions at the end of a finals file)."""
    ymdhms = Time(mjd, format="mjd").ymdhms
    y, m, d = int(ymdhms["year"]), int(ymdhms["month"]), int(ymdhms["day"])
    f = "P" if predicted else "I"
    a = (f"{y % 100:2d}{m:2d}{d:2d} {mjd:8.2f} {f} {pole_x(day):9.6f}{0.0001:9.6f} {pole_y(day):9.6f}{0.0001:9.6f}"
         f"  {f}{dut1(day):10.7f}{0.00001:10.7f} {0.0:7.4f}{0.0:7.4f}  {f} {0.0:9.3f}{0.1:9.3f} {0.0:9.3f}{0.1:9.3f}")
    b = f"{pole_x(day):10.6f}{pole_y(day):10.6f}{dut1(day):11.7f}{0.0:10.3f}{0.0:10.3f}"
    assert len(a) == 134
    return a if predicted else a + b


@pytest.fixture(scope="module")
def eop_file(tmp_path_factory):
    path = tmp_path_factory.mktemp("eop") / "finals2000A.all"
    path.write_text("".join(finals_line(FIRST_MJD + day, day, day >= DAYS - PREDICTED_DAYS) + "\n"
                            for day in range(DAYS)))
    iers.conf.auto_download = False
    iers.conf.auto_max_age = None
    iers.earth_orientation_table.set(iers.IERS_A.open(str(path)))
    return path


def library(eop_file, rows):
    """Rows (conversion, iso, state) through the C++ library."""
    text = "".join(f"{c} {t} " + " ".join(repr(float(v)) for v in s) + "\n" for c, t, s in rows)
    out = subprocess.run([os.environ["IAU_CONVERT"], str(eop_file), "finals2000A"], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [np.array([float(v) for v in line.split()]) for line in out.splitlines()]


FRAMES = {"gcrs": GCRS, "itrs": ITRS, "teme": TEME}


def astropy_convert(conversion, iso, state):
    source, target = conversion.split("-to-")
    t = Time(iso, scale="utc")
    rep = CartesianRepresentation(state[:3] * u.m, differentials=CartesianDifferential(state[3:] * u.m / u.s))
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        out = FRAMES[source](rep, obstime=t).transform_to(FRAMES[target](obstime=t))
    r = out.cartesian.xyz.to_value(u.m)
    v = out.cartesian.differentials["s"].d_xyz.to_value(u.m / u.s)
    return np.concatenate([r, v])


ORBITS = {
    "LEO": np.array([6778137.0, 0.0, 0.0, 0.0, 5422.5, 5422.5]),
    "GEO": np.array([-30000000.0, 29628000.0, 0.0, -2161.0, -2188.0, 0.0]),
}
INSTANTS = ["2024-01-05T00:00:00", "2024-01-17T07:31:12.5", "2024-02-03T13:00:59.999", "2024-02-26T23:59:00"]
VELOCITY_TOLERANCE = {"teme-to-itrs": 1e-5, "itrs-to-teme": 1e-5}


@pytest.mark.parametrize("conversion", ["gcrs-to-itrs", "itrs-to-gcrs", "teme-to-itrs", "itrs-to-teme",
                                        "teme-to-gcrs", "gcrs-to-teme"])
def test_conversion_matches_astropy(eop_file, conversion):
    rows = [(conversion, iso, state) for iso in INSTANTS for state in ORBITS.values()]
    ours = library(eop_file, rows)
    for (c, iso, state), mine in zip(rows, ours):
        theirs = astropy_convert(c, iso, state)
        where = f"{c} at {iso} from {state[:3]}"
        assert np.linalg.norm(mine[:3] - theirs[:3]) <= 1e-4, where
        assert np.linalg.norm(mine[3:] - theirs[3:]) <= VELOCITY_TOLERANCE.get(c, 5e-4), where


def test_the_eop_reach_both_sides(eop_file):
    """Astropy reads the file's values (not its own tables): its UT1 - UTC at
    an instant between two rows is the file's line."""
    t = Time("2024-01-17T12:00:00", scale="utc")
    assert float(t.delta_ut1_utc) == pytest.approx(dut1(16.5), abs=1e-9)
