"""Values of astropy's and pandas' types: Quantities converted by their
units or refused naming the argument, astropy Time at its UTC instant (its
scale honoured), time-zone aware dates at the UTC instant they name; and the
module starts without either package."""
import datetime
import os
import subprocess
import sys
import warnings

import numpy as np
import pytest

import orbconv

STATE = np.array([7000.0, 10.0, -20.0, 1.5, 7546.0, 3.25])
STATES = np.array([STATE, STATE * 1.01])
ELEMENTS = np.array([7000.0, 0.001, 51.6, 30.0, 10.0, 90.0])
# A date's error of a microsecond moves the Greenwich results by
# 7000 km x 7.3e-5 rad/s x 1e-6 s = 5e-7 km: well beyond this.
WITHIN = 1e-8


def utc(text):
    return np.array(text, "M8[ns]")


def zone(hours, minutes=0):
    return datetime.timezone(datetime.timedelta(hours=hours, minutes=minutes))


def pandas():
    return pytest.importorskip("pandas")


# Time-zone aware dates, at the UTC instant they name: (make, that instant).
AWARE = [
    ("datetime in UTC", lambda: datetime.datetime(2024, 3, 1, 15, 0, tzinfo=datetime.timezone.utc),
     "2024-03-01T15:00"),
    ("datetime at +03:00", lambda: datetime.datetime(2024, 3, 1, 15, 0, tzinfo=zone(3)), "2024-03-01T12:00"),
    ("datetime at -05:30, the day before",
     lambda: datetime.datetime(2024, 2, 29, 20, 0, 0, 250000, tzinfo=zone(-5, -30)), "2024-03-01T01:30:00.25"),
    ("aware datetimes in an array",
     lambda: np.array([datetime.datetime(2024, 3, 1, 0, 0, tzinfo=zone(1)),
                       datetime.datetime(1999, 12, 31, 23, 0, tzinfo=zone(-2))], object),
     ["2024-02-29T23:00", "2000-01-01T01:00"]),
    ("aware and naive datetimes in a list",
     lambda: [datetime.datetime(2024, 3, 1, 0, 0, tzinfo=zone(1)), datetime.datetime(2024, 3, 1, 0, 0)],
     ["2024-02-29T23:00", "2024-03-01T00:00"]),
    ("pandas DatetimeIndex in UTC",
     lambda: pandas().DatetimeIndex(["2024-03-01T12:00", "2024-03-01T12:00:00.000000001"], tz="UTC"),
     ["2024-03-01T12:00", "2024-03-01T12:00:00.000000001"]),
    ("pandas DatetimeIndex in Moscow",
     lambda: pandas().date_range("2024-03-01T03:00", periods=3, freq="7H", tz="Europe/Moscow"),
     ["2024-03-01T00:00", "2024-03-01T07:00", "2024-03-01T14:00"]),
    ("pandas Series in New York, over a change of the clock",
     lambda: pandas().Series(pandas().date_range("2024-03-10T00:00", periods=2, freq="4H", tz="America/New_York")),
     ["2024-03-10T05:00", "2024-03-10T09:00"]),
    ("pandas Timestamp with nanoseconds",
     lambda: pandas().Timestamp("2024-03-01T07:00:00.000000001", tz="America/New_York"),
     "2024-03-01T12:00:00.000000001"),
    ("pandas Timestamps in an array",
     lambda: np.asarray(pandas().DatetimeIndex(["2024-03-01T12:00:00.000000001"], tz="Asia/Tokyo")),
     ["2024-03-01T03:00:00.000000001"]),
    ("naive pandas DatetimeIndex", lambda: pandas().DatetimeIndex(["2024-03-01T12:00"]), ["2024-03-01T12:00"]),
]


@pytest.mark.parametrize("make, instant", [a[1:] for a in AWARE], ids=[a[0] for a in AWARE])
def test_aware_dates_at_their_utc_instant(make, instant):
    dates = make()
    want = orbconv.ask_to_gvsk(utc(instant), STATE, earth_radius=6371.0)
    assert orbconv.ask_to_gvsk(dates, STATE, earth_radius=6371.0).tolist() == want.tolist()
    with pytest.warns(orbconv.EarthOrientationWarning):
        assert orbconv.gcrs_to_itrs(dates, STATE).tolist() == orbconv.gcrs_to_itrs(utc(instant), STATE).tolist()


def astropy_time():
    return pytest.importorskip("astropy.time").Time


# astropy Time, read in UTC whatever its scale: (make, the UTC instant,
# exact or within WITHIN).
TIMES = [
    ("utc", lambda: astropy_time()("2024-03-01T12:00:00.25", scale="utc"), "2024-03-01T12:00:00.25", True),
    ("utc, as a Julian date", lambda: astropy_time()(2460371.0, format="jd", scale="utc"), "2024-03-01T12:00", True),
    ("utc, an array", lambda: astropy_time()(["2024-03-01T12:00", "1999-12-31T23:59:59.999999999"], scale="utc"),
     ["2024-03-01T12:00", "1999-12-31T23:59:59.999999999"], True),
    ("tt", lambda: astropy_time()("2024-03-01T12:01:09.434", scale="tt"), "2024-03-01T12:00:00.25", False),
    ("tai", lambda: astropy_time()(["2017-01-01T00:00:37", "2016-12-31T23:59:36"], scale="tai"),
     ["2017-01-01T00:00", "2016-12-31T23:59:00"], False),
]


@pytest.mark.parametrize("make, instant, exact", [t[1:] for t in TIMES], ids=[t[0] for t in TIMES])
def test_astropy_time_in_utc(make, instant, exact):
    time = make()
    precision = time.precision
    states = STATES[:len(np.atleast_1d(instant))]
    want = orbconv.ask_to_gvsk(utc(instant), states, earth_radius=6371.0)
    got = orbconv.ask_to_gvsk(time, states, earth_radius=6371.0)
    if exact:
        assert got.tolist() == want.tolist()
    else:
        np.testing.assert_allclose(got, want, rtol=0, atol=WITHIN)
    assert time.precision == precision


def test_astropy_time_keeps_a_leap_second():
    Time = astropy_time()
    leap = Time(["2016-12-31T23:59:60.5", "2017-01-01T00:00:00"], scale="utc")
    want = orbconv.gcrs_to_itrs(["2016-12-31T23:59:60.5", "2017-01-01T00:00:00"], STATES, dut1=0.4)
    assert orbconv.gcrs_to_itrs(leap, STATES, dut1=0.4).tolist() == want.tolist()
    with pytest.raises(ValueError) as caught:
        orbconv.ask_to_j2000(Time("2024-03-01T12:00", scale="local"), STATE)
    assert str(caught.value).startswith("dates: a Time of scale 'local' has no UTC")


def units():
    return pytest.importorskip("astropy.units")


def structured_quantity(values, columns, unit_names):
    u = units()
    record = np.zeros(values.shape[:-1], [(c, np.float64) for c in columns])
    for k, c in enumerate(columns):
        record[c] = values[..., k]
    return u.Quantity(record, u.StructuredUnit(tuple(u.Unit(n) for n in unit_names), names=tuple(columns)))


STATE_COLUMNS = orbconv.columns("ask-to-gvsk")[0]
ELEMENT_COLUMNS = orbconv.columns("elements-to-state")[0]
SCALE_M = np.array([1000.0] * 3 + [1.0] * 3)
SCALE_KM = np.array([1.0] * 3 + [0.001] * 3)
# Quantities converted by their units: (call with the Quantities, the same
# call with the numbers in the module's units).
CONVERTED = [
    ("earth_radius in m", lambda u: orbconv.ask_to_gvsk("2024-03-01", STATES, earth_radius=6_371_000 * u.m),
     lambda: orbconv.ask_to_gvsk("2024-03-01", STATES, earth_radius=6371.0)),
    ("since_freeze in h", lambda u: orbconv.ask_to_gisk("2024-03-01", STATES, since_freeze=1.5 * u.h),
     lambda: orbconv.ask_to_gisk("2024-03-01", STATES, since_freeze=5400.0)),
    ("since_freeze per row in min",
     lambda u: orbconv.gisk_to_ask("2024-03-01", STATES, since_freeze=[1.0, -2.0] * u.min),
     lambda: orbconv.gisk_to_ask("2024-03-01", STATES, since_freeze=[60.0, -120.0])),
    ("the Earth orientation in ms, mas, uas",
     lambda u: orbconv.gcrs_to_itrs("2024-03-01", STATES, dut1=-12.3 * u.ms, xp=150 * u.mas, yp=0.35 * u.arcsec,
                                    dx=100 * u.uas, dy=-0.2 * u.mas),
     lambda: orbconv.gcrs_to_itrs("2024-03-01", STATES, dut1=-0.0123, xp=0.15, yp=0.35, dx=0.1, dy=-0.2)),
    ("states in m and m/s",
     lambda u: orbconv.state_to_elements(structured_quantity(STATES * SCALE_M, STATE_COLUMNS, ["m"] * 3 + ["m/s"] * 3)),
     lambda: orbconv.state_to_elements(structured_quantity(STATES, STATE_COLUMNS, ["km"] * 3 + ["m/s"] * 3))),
    ("states in km and km/s",
     lambda u: orbconv.ask_to_j2000("2024-03-01", structured_quantity(STATES * SCALE_KM, STATE_COLUMNS,
                                                                      ["km"] * 3 + ["km/s"] * 3)),
     lambda: orbconv.ask_to_j2000("2024-03-01", STATES)),
    ("elements with angles in rad",
     lambda u: orbconv.elements_to_state(structured_quantity(
         np.r_[ELEMENTS[:2], np.radians(ELEMENTS[2:])], ELEMENT_COLUMNS, ["km", ""] + ["rad"] * 4)),
     lambda: orbconv.elements_to_state(ELEMENTS)),
]


def plain(a):
    return np.asarray(a.tolist() if a.dtype.names else a, float)


@pytest.mark.parametrize("given, numbers", [c[1:] for c in CONVERTED], ids=[c[0] for c in CONVERTED])
def test_quantities_converted_by_their_units(given, numbers):
    u = units()
    got, want = given(u), numbers()
    np.testing.assert_allclose(plain(got), plain(want), rtol=1e-13, atol=1e-9)


# Quantities that cannot be taken, refused naming the argument.
REFUSED = [
    (lambda u: orbconv.ask_to_j2000("2024-03-01", STATES * u.m), TypeError,
     "states: a Quantity has one unit for all columns, and the columns have theirs (X Y Z in km, Vx Vy Vz in m/s)"),
    (lambda u: orbconv.elements_to_state(ELEMENTS * u.km), TypeError,
     "elements: a Quantity has one unit for all columns, and the columns have theirs (A in km, e without unit, "
     "i omega niu w in deg)"),
    (lambda u: orbconv.state_to_elements(structured_quantity(STATES, STATE_COLUMNS, ["km"] * 3 + ["s"] * 3)),
     ValueError, "states['Vx']: a Quantity in m/s expected, got one in s"),
    (lambda u: orbconv.ask_to_gvsk("2024-03-01", STATE, earth_radius=6371 * u.s), ValueError,
     "earth_radius: a Quantity in km expected, got one in s"),
    (lambda u: orbconv.ask_to_gisk("2024-03-01", STATE, since_freeze=[1.0] * u.m), ValueError,
     "since_freeze: a Quantity in s expected, got one in m"),
    (lambda u: orbconv.gcrs_to_itrs("2024-03-01", STATE, xp=0.1 * u.dimensionless_unscaled), ValueError,
     "xp: a Quantity in arcsec expected, got one in no unit"),
    (lambda u: orbconv.ask_to_j2000(2024 * u.yr, STATE), TypeError, "dates: a Quantity is no date"),
    (lambda u: orbconv.ask_to_j2000("2024-03-01", STATE, out=np.zeros(6) * u.km), TypeError,
     "out: a float64 numpy array expected, got a Quantity"),
]


@pytest.mark.parametrize("call, error, words", REFUSED, ids=[r[2][:50] for r in REFUSED])
def test_quantities_refused(call, error, words):
    u = units()
    with pytest.raises(error) as caught:
        call(u)
    assert words in str(caught.value)


def test_the_module_starts_without_astropy_and_pandas():
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    done = subprocess.run([sys.executable, "-c", "import sys, orbconv; "
                           "print(sorted(m for m in sys.modules if m.split('.')[0] in ('astropy', 'pandas')))"],
                          capture_output=True, text=True, env=env)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == "[]"


# pandas' NaT among the dates fails its row as numpy's NaT does.
NOT_A_TIME = [
    ("in an aware DatetimeIndex", lambda: pandas().DatetimeIndex(["2024-03-01", None, "2024-03-02"], tz="UTC")),
    ("among aware Timestamps", lambda: np.array([pandas().Timestamp("2024-03-01", tz="UTC"), pandas().NaT,
                                                 pandas().Timestamp("2024-03-02", tz="Asia/Tokyo")], object)),
    ("among naive ones, in a list", lambda: [pandas().Timestamp("2024-03-01"), pandas().NaT, datetime.date(2024, 3, 2)]),
]


@pytest.mark.parametrize("make", [n[1] for n in NOT_A_TIME], ids=[n[0] for n in NOT_A_TIME])
def test_pandas_not_a_time_fails_its_row(make):
    results, failed = orbconv.ask_to_j2000(make(), STATE, errors="mask")
    assert failed.tolist() == [False, True, False] and np.isnan(results[1]).all()
    with pytest.raises(orbconv.ConversionError) as caught:
        orbconv.ask_to_j2000(make(), STATE)
    assert (caught.value.row, caught.value.reason) == (1, "bad date: not a time: NaT")
