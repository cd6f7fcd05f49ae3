"""The iau library against astropy (Debian's python3-astropy), an independent
front end over ERFA, with the same Earth orientation file and the same leap
seconds, and no downloads.

The EOP file (linear_eop.py) changes linearly from day to day, so that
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
import warnings

import numpy as np
import pytest

astropy = pytest.importorskip("astropy")
from astropy import units as u  # noqa: E402
from astropy.coordinates import GCRS, ITRS, TEME, CartesianDifferential, CartesianRepresentation  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402
from linear_eop import INSTANTS, ORBITS, dut1, iso, library, write_finals  # noqa: E402


@pytest.fixture(scope="module")
def eop_file(tmp_path_factory):
    path = write_finals(tmp_path_factory.mktemp("eop") / "finals2000A.all")
    iers.conf.auto_download = False
    iers.conf.auto_max_age = None
    iers.earth_orientation_table.set(iers.IERS_A.open(str(path)))
    return path


FRAMES = {"gcrs": GCRS, "itrs": ITRS, "teme": TEME}


def astropy_convert(conversion, instant, state):
    source, target = conversion.split("-to-")
    t = Time(iso(instant), scale="utc")
    rep = CartesianRepresentation(state[:3] * u.m, differentials=CartesianDifferential(state[3:] * u.m / u.s))
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        out = FRAMES[source](rep, obstime=t).transform_to(FRAMES[target](obstime=t))
    r = out.cartesian.xyz.to_value(u.m)
    v = out.cartesian.differentials["s"].d_xyz.to_value(u.m / u.s)
    return np.concatenate([r, v])


VELOCITY_TOLERANCE = {"teme-to-itrs": 1e-5, "itrs-to-teme": 1e-5}


@pytest.mark.parametrize("conversion", ["gcrs-to-itrs", "itrs-to-gcrs", "teme-to-itrs", "itrs-to-teme",
                                        "teme-to-gcrs", "gcrs-to-teme"])
def test_conversion_matches_astropy(eop_file, conversion):
    rows = [(conversion, instant, state) for instant in INSTANTS for state in ORBITS.values()]
    ours = library(eop_file, rows)
    for (c, instant, state), mine in zip(rows, ours):
        theirs = astropy_convert(c, instant, state)
        where = f"{c} at {iso(instant)} from {state[:3]}"
        assert np.linalg.norm(mine[:3] - theirs[:3]) <= 1e-4, where
        assert np.linalg.norm(mine[3:] - theirs[3:]) <= VELOCITY_TOLERANCE.get(c, 5e-4), where


def test_the_eop_reach_both_sides(eop_file):
    """Astropy reads the file's values (not its own tables): its UT1 - UTC at
    an instant between two rows is the file's line."""
    t = Time("2024-01-17T12:00:00", scale="utc")
    assert float(t.delta_ut1_utc) == pytest.approx(dut1(16.5), abs=1e-9)
