"""The iau library against skyfield (Debian's python3-skyfield), an
implementation of its own: the equinox-based IAU 2006/2000A chain
(W R3(-GAST) N P B) where the library takes the CIO-based one, its own
series, its own TEME. Both read the same Earth orientation file
(linear_eop.py; skyfield interpolates linearly, which the file makes
equal to the library's Lagrange interpolation) and the same leap seconds;
no downloads.

Tolerances, at LEO and GEO:
- GCRS <-> ITRS positions 5 mm: the equinox-based and CIO-based chains
  agree to some 1e-10 rad (series truncation, TDB for TT in skyfield);
- TEME <-> ITRS positions 5 mm: skyfield's polar motion carries s', which
  TEME's (Vallado et al. 2006) does not: 5.5e-11 rad in 2024, 2.3 mm at GEO;
- velocities 5e-4 m/s: skyfield turns at a constant rate, without LOD (4e-5
  m/s at GEO for this file), and treats TEME <-> GCRS as a plain rotation,
  where the library goes through the ITRS and so carries the difference of
  the rates of GMST82 and ERA (7e-12 rad/s, 3e-4 m/s at GEO). Skyfield's own
  ITRS velocities take w x r about the ITRS Z axis instead of the CIP, which
  is off by the pole's angle (4.6 mm/s at GEO for a pole at 0.3"); the test
  builds them from skyfield's matrices with the turn in the intermediate
  frame (TIRS, PEF), as the IERS conventions have it.

Run by CTest with IAU_CONVERT set to the path of tests/iau/iau_convert.
"""
import numpy as np
import pytest

skyfield = pytest.importorskip("skyfield")
from skyfield.constants import ANGVEL, DAY_S  # noqa: E402
from skyfield.data import iers as skyfield_iers  # noqa: E402
from skyfield.framelib import tirs  # noqa: E402
from skyfield.functions import load_bundled_npy  # noqa: E402
from skyfield.sgp4lib import TEME  # noqa: E402
from skyfield.timelib import Timescale  # noqa: E402

from linear_eop import DAYS, FIRST_MJD, INSTANTS, ORBITS, dut1, library, write_finals  # noqa: E402

TT_MINUS_UTC = 69.184  # s, from 2017-01-01 on (TAI - UTC = 37 s)


@pytest.fixture(scope="module")
def setup(tmp_path_factory):
    path = write_finals(tmp_path_factory.mktemp("eop") / "finals2000A.all")
    # Skyfield's own leap-second table; Delta T = TT - UT1 from the file.
    arrays = load_bundled_npy("iers.npz")
    days = np.arange(DAYS)
    daily_tt = 2400000.5 + FIRST_MJD + days + TT_MINUS_UTC / DAY_S
    daily_delta_t = TT_MINUS_UTC - np.array([dut1(d) for d in days])
    ts = Timescale((daily_tt, daily_delta_t), arrays["leap_dates"], arrays["leap_offsets"])
    with open(path, "rb") as f:
        skyfield_iers.install_polar_motion_table(ts, skyfield_iers.parse_x_y_dut1_from_finals_all(f))
    return path, ts


# The rate skyfield turns the Earth at, per second.
SPIN = np.array([[0.0, ANGVEL, 0.0], [-ANGVEL, 0.0, 0.0], [0.0, 0.0, 0.0]])


def skyfield_convert(ts, conversion, instant, state):
    t = ts.utc(*instant)
    to_tirs = tirs.rotation_at(t)  # from the GCRS: R3(-GAST) N P B
    pole = t.polar_motion_matrix()  # TIRS to ITRS
    to_teme = TEME.rotation_at(t)  # from the GCRS
    r, v = state[:3], state[3:]

    def gcrs_to_itrs(r, v):
        rt = to_tirs @ r
        return np.concatenate([pole @ rt, pole @ (to_tirs @ v + SPIN @ rt)])

    if conversion == "gcrs-to-itrs":
        return gcrs_to_itrs(r, v)
    if conversion == "itrs-to-gcrs":
        rt = pole.T @ r
        return np.concatenate([to_tirs.T @ rt, to_tirs.T @ (pole.T @ v - SPIN @ rt)])
    if conversion == "teme-to-itrs":
        return gcrs_to_itrs(to_teme.T @ r, to_teme.T @ v)
    if conversion == "teme-to-gcrs":
        return np.concatenate([to_teme.T @ r, to_teme.T @ v])
    raise ValueError(conversion)


@pytest.mark.parametrize("conversion", ["gcrs-to-itrs", "itrs-to-gcrs", "teme-to-itrs", "teme-to-gcrs"])
def test_conversion_matches_skyfield(setup, conversion):
    path, ts = setup
    rows = [(conversion, instant, state) for instant in INSTANTS for state in ORBITS.values()]
    for (c, instant, state), mine in zip(rows, library(path, rows)):
        theirs = skyfield_convert(ts, c, instant, state)
        where = f"{c} at {instant} from {state[:3]}"
        assert np.linalg.norm(mine[:3] - theirs[:3]) <= 5e-3, where
        assert np.linalg.norm(mine[3:] - theirs[3:]) <= 5e-4, where


def test_skyfield_reads_the_file(setup):
    """Skyfield's UT1 and pole are the file's lines, not its own tables."""
    _, ts = setup
    t = ts.utc(2024, 1, 17, 12)
    assert float(t.dut1) == pytest.approx(dut1(16.5), abs=1e-7)
    _, x, _ = t.polar_motion_angles()
    assert x == pytest.approx(0.05 + 0.0012 * 16.5, abs=1e-9)
