"""Every conversion of the module against orbconv-batch on random rows, bit
for bit, with the same rows failing for the same reasons."""
import datetime
import warnings
import zlib

import numpy as np
import pytest

import orbconv
from conftest import text_of

ROWS = 1500
# Rows made to fail: a position beyond the double range once in metres, and
# for the conversions that divide by it, the zero vector.
HUGE = 1e305


def random_states(rng, n):
    r = rng.uniform(6500.0, 45000.0, n)[:, None] * unit_vectors(rng, n)
    v = rng.uniform(1000.0, 11000.0, n)[:, None] * unit_vectors(rng, n)
    states = np.hstack([r, v])
    states[::97, 0] = HUGE
    states[5::211] = 0.0
    return states


def unit_vectors(rng, n):
    u = rng.normal(size=(n, 3))
    return u / np.linalg.norm(u, axis=1)[:, None]


def random_elements(rng, n, size, anomaly, from_node):
    A = rng.uniform(6600.0, 42000.0, n)
    e = rng.uniform(0.0, 0.9, n)
    first = [A, e] if size == "axis" else [A * (1 + e) - 6371.0, A * (1 - e) - 6371.0]
    angles = [rng.uniform(0.0, 180.0, n), rng.uniform(-360.0, 360.0, n), rng.uniform(-360.0, 360.0, n),
              rng.uniform(0.0, 360.0, n)]
    elements = np.column_stack(first + angles)
    if size == "axis":
        elements[::89, 1] = 1.0  # e of exactly 1: no orbit
    return elements


def random_dates(rng, n):
    """Instants from 1990 to 2060, to the nanosecond, a few at whole seconds
    and whole days; many rows share a day."""
    start = np.datetime64("1990-01-01T00:00:00", "ns").astype(np.int64)
    span = 70 * 365 * 86400 * 10**9
    ticks = start + rng.integers(0, span, n)
    ticks[::3] = ticks[::3] // 10**9 * 10**9
    ticks[::7] = ticks[::7] // (86400 * 10**9) * (86400 * 10**9)
    ticks[n // 2:] = ticks[n // 2] + np.arange(n - n // 2) * 60 * 10**9  # one-minute steps
    return ticks.view("M8[ns]")


def date_forms(dates):
    """The same dates as datetime64, ISO text and the date panel's fields."""
    text = np.datetime_as_string(dates, unit="ns")
    days = dates.astype("M8[D]")
    year = days.astype("M8[Y]").astype(np.int64) + 1970
    month = days.astype("M8[M]").astype(np.int64) % 12 + 1
    day = (days - days.astype("M8[M]")).astype(np.int64) + 1
    of_day = (dates - days).astype(np.int64)
    hour, minute = of_day // 3_600_000_000_000, of_day // 60_000_000_000 % 60
    # The second as the text's decimals read: Python's float() rounds once, correctly.
    second = np.array([float(t[17:]) for t in text])
    panel = np.column_stack([year, month, day, hour, minute, second]).astype(float)
    return {"datetime64": dates, "iso": text, "panel": panel}


def assert_same(rows, results, failed, got, mask):
    assert set(np.flatnonzero(mask)) == set(failed), "failed rows differ"
    for k in range(rows):
        if k in results:
            want = np.array(results[k])
            if got[k].view(np.uint64).tolist() != want.view(np.uint64).tolist():
                pytest.fail(f"row {k}: {[float.hex(x) for x in got[k]]} != {[float.hex(x) for x in want]}")
        else:
            assert np.isnan(got[k]).all()


def check_first_failure(call, failed):
    if not failed:
        return
    first = min(failed)
    with pytest.raises(orbconv.ConversionError) as caught:
        call()
    assert (caught.value.row, caught.value.reason) == (first, failed[first])


FRAMES = [
    ("ask-to-j2000", orbconv.ask_to_j2000, {}, []),
    ("j2000-to-ask", orbconv.j2000_to_ask, {}, []),
    ("ask-to-gvsk", orbconv.ask_to_gvsk, {"earth_radius": 6371.0}, ["--earth-radius", "6371"]),
    ("gvsk-to-ask", orbconv.gvsk_to_ask, {}, []),
]


@pytest.mark.parametrize("form", ["datetime64", "iso", "panel"])
@pytest.mark.parametrize("name, function, options, flags", FRAMES, ids=[f[0] for f in FRAMES])
def test_frames(batch, tmp_path, name, function, options, flags, form):
    rng = np.random.default_rng(zlib.crc32((name + form).encode()))
    states = random_states(rng, ROWS)
    dates = date_forms(random_dates(rng, ROWS))
    lines = [d + " " + " ".join(map(text_of, s)) for d, s in zip(dates["iso"], states)]
    results, failed = batch.run(tmp_path, name, lines, *flags, leading=1)
    got, mask = function(dates[form], states, errors="mask", **options)
    assert_same(ROWS, results, failed, got, mask)
    check_first_failure(lambda: function(dates[form], states, **options), failed)


@pytest.mark.parametrize("name, function", [("ask-to-gisk", orbconv.ask_to_gisk),
                                            ("gisk-to-ask", orbconv.gisk_to_ask)])
def test_frozen_frame(batch, tmp_path, name, function):
    rng = np.random.default_rng(7)
    states = random_states(rng, ROWS)
    dates = date_forms(random_dates(rng, ROWS))
    since = rng.uniform(-86400.0, 86400.0, ROWS)
    lines = [f"{d} {text_of(t)} " + " ".join(map(text_of, s)) for d, t, s in zip(dates["iso"], since, states)]
    results, failed = batch.run(tmp_path, name, lines, leading=2)
    got, mask = function(dates["datetime64"], states, since_freeze=since, errors="mask")
    assert_same(ROWS, results, failed, got, mask)
    # One time since freezing for every row, as --since-freeze gives it.
    lines = [d + " " + " ".join(map(text_of, s)) for d, s in zip(dates["iso"], states)]
    results, failed = batch.run(tmp_path, name, lines, "--since-freeze", "1800.25", leading=1)
    got, mask = function(dates["iso"], states, since_freeze=1800.25, errors="mask")
    assert_same(ROWS, results, failed, got, mask)


def test_one_date_for_every_row(batch, tmp_path):
    rng = np.random.default_rng(3)
    states = random_states(rng, ROWS)
    lines = [" ".join(map(text_of, s)) for s in states]
    results, failed = batch.run(tmp_path, "ask-to-gvsk", lines, "--date", "2031-07-15T06:30:12.5")
    got, mask = orbconv.ask_to_gvsk(np.datetime64("2031-07-15T06:30:12.500"), states, errors="mask")
    assert_same(ROWS, results, failed, got, mask)


def test_state_to_elements(batch, tmp_path):
    rng = np.random.default_rng(11)
    states = random_states(rng, ROWS)
    lines = [" ".join(map(text_of, s)) for s in states]
    results, failed = batch.run(tmp_path, "state-to-elements", lines, "--earth-radius", "6378.137")
    got, mask = orbconv.state_to_elements(states, earth_radius=6378.137, errors="mask")
    assert_same(ROWS, results, failed, got, mask)
    check_first_failure(lambda: orbconv.state_to_elements(states, earth_radius=6378.137), failed)


@pytest.mark.parametrize("size, anomaly, from_node", [("axis", "true", "perigee"), ("heights", "eccentric", "latitude"),
                                                      ("axis", "eccentric", "perigee"), ("heights", "true", "latitude")])
def test_elements_to_state(batch, tmp_path, size, anomaly, from_node):
    rng = np.random.default_rng(len(size + anomaly + from_node))
    elements = random_elements(rng, ROWS, size, anomaly, from_node)
    lines = [" ".join(map(text_of, e)) for e in elements]
    flags = ["--size", size, "--anomaly", anomaly, "--from-node", from_node, "--earth-radius", "6371"]
    results, failed = batch.run(tmp_path, "elements-to-state", lines, *flags)
    options = {"size": size, "anomaly": anomaly, "from_node": from_node, "earth_radius": 6371.0}
    got, mask = orbconv.elements_to_state(elements, errors="mask", **options)
    assert_same(ROWS, results, failed, got, mask)
    check_first_failure(lambda: orbconv.elements_to_state(elements, **options), failed)


def test_julian_date(batch, tmp_path):
    rng = np.random.default_rng(5)
    dates = date_forms(random_dates(rng, ROWS))
    results, failed = batch.run(tmp_path, "julian-date", list(dates["iso"]), leading=1)
    for form in dates.values():
        got, mask = orbconv.julian_date(form, errors="mask")
        assert_same(ROWS, results, failed, got, mask)


@pytest.mark.parametrize("unit, first, last", [(u, "0001-01-01", "9999-12-31") for u in ("D", "s", "ms", "us")] +
                         [("ns", "1678-01-01", "2261-12-31")])
def test_datetime64_reads_as_its_iso_text(unit, first, last):
    """The date panel's six values of a datetime64 are those the batch
    converter's reader gives for its ISO text, to the bit."""
    rng = np.random.default_rng(len(unit))
    lo, hi = (np.datetime64(d, unit).astype(np.int64) for d in (first, last))
    ticks = rng.integers(lo, hi, 500)
    ticks[:4] = [-1, 0, 1, np.datetime64("-4713-11-24T12:00", unit).astype(np.int64) if unit != "ns" else 2]
    if unit == "ns":  # the first and last instants of the unit's range
        ticks[4:6] = [np.iinfo(np.int64).min + 1, np.iinfo(np.int64).max]
    for t, text in zip(ticks, np.datetime_as_string(ticks.view(f"M8[{unit}]"))):
        from_ticks = orbconv._core.one_date("ticks", np.array([t]), unit)
        from_text = orbconv._core.one_date("text", np.array([text]), "")
        assert [float.hex(x) for x in from_ticks] == [float.hex(x) for x in from_text], text


# The IAU frames, with Earth orientation values typed for every row,
# from an IERS file, or none (zero assumed): the same numbers, the same
# failed rows, and the notes orbconv-batch writes given as warnings.
IAU_FRAMES = [("gcrs-to-itrs", orbconv.gcrs_to_itrs), ("itrs-to-gcrs", orbconv.itrs_to_gcrs),
              ("j2000-to-gcrs", orbconv.j2000_to_gcrs), ("gcrs-to-j2000", orbconv.gcrs_to_j2000),
              ("j2000-to-itrs", orbconv.j2000_to_itrs), ("itrs-to-j2000", orbconv.itrs_to_j2000),
              ("teme-to-itrs", orbconv.teme_to_itrs), ("itrs-to-teme", orbconv.itrs_to_teme),
              ("teme-to-gcrs", orbconv.teme_to_gcrs), ("gcrs-to-teme", orbconv.gcrs_to_teme),
              ("j2000-model-difference", orbconv.j2000_model_difference)]
IAU_FRAMES += [(n, getattr(orbconv, n.replace("-", "_"))) for n in (
    "gcrs-to-cirs", "cirs-to-gcrs", "gcrs-to-tirs", "tirs-to-gcrs", "itrs-to-cirs", "cirs-to-itrs", "itrs-to-tirs", "tirs-to-itrs", "gcrs-to-tod", "tod-to-gcrs", "itrs-to-tod", "tod-to-itrs", "gcrs-to-mod", "mod-to-gcrs", "itrs-to-mod", "mod-to-itrs")]
CONSTANT = ("j2000-to-gcrs", "gcrs-to-j2000")
TYPED_EOP = {"dut1": -0.1234, "xp": 0.123, "yp": 0.321, "dx": 0.25, "dy": -0.125}
# The days of the Earth orientation file: from 2020-01-01, MJD 58849.
EOP_FIRST_MJD, EOP_DAYS = 58849, 70


def finals_line(day):
    """A finals2000A line of Bulletin A values (the columns of IERS
    readme.finals2000A), slowly varying with the day."""
    date = np.datetime64("2020-01-01") + np.timedelta64(day, "D")
    year, month, dom = (int(x) for x in str(date).split("-"))
    xp, yp, dut1 = 0.08 + 1e-3 * day, 0.26 - 5e-4 * day, -0.18 - 2e-4 * day
    dx, dy = 0.1 + 0.01 * day, -0.05 + 0.005 * day
    return (f"{year % 100:2d}{month:2d}{dom:2d} {EOP_FIRST_MJD + day:8.2f} I {xp:9.6f}{1e-4:9.6f} "
            f"{yp:9.6f}{1e-4:9.6f}  I{dut1:10.7f}{1e-5:10.7f} {0.0:7.4f}{0.0:7.4f}  I "
            f"{dx:9.3f}{0.1:9.3f} {dy:9.3f}{0.1:9.3f}\n")


@pytest.fixture(scope="module")
def eop_file(tmp_path_factory):
    path = tmp_path_factory.mktemp("eop") / "finals2000A.data"
    path.write_text("".join(finals_line(d) for d in range(EOP_DAYS)))
    return str(path)


def dates_within_the_file(rng, n):
    """Instants over the file's days, a few just outside them (rows that fail)."""
    start = np.datetime64("2019-12-30T00:00:00", "ns").astype(np.int64)
    ticks = start + rng.integers(0, (EOP_DAYS + 4) * 86400 * 10**9, n)
    ticks[n // 2:] = ticks[n // 2] + np.arange(n - n // 2) * 60 * 10**9
    return ticks.view("M8[ns]")


@pytest.mark.parametrize("eop", ["values", "file", "none"])
@pytest.mark.parametrize("name, function", IAU_FRAMES, ids=[f[0] for f in IAU_FRAMES])
def test_iau_frames(batch, tmp_path, eop_file, name, function, eop):
    if name in CONSTANT and eop != "none":
        pytest.skip("the frame bias takes no Earth orientation")
    rng = np.random.default_rng(zlib.crc32((name + eop).encode()))
    states = random_states(rng, ROWS)
    dates = date_forms(dates_within_the_file(rng, ROWS) if eop == "file" else random_dates(rng, ROWS))
    flags, options = [], {}
    if eop == "values":
        options = TYPED_EOP
        flags = [w for k, v in TYPED_EOP.items() for w in (f"--{k}", text_of(v))]
    elif eop == "file":
        flags, options = ["--eop", eop_file], {"eop": eop_file}
    elif name not in CONSTANT:
        flags, options = ["--eop", "none"], {"eop": "none"}  # zero asked for: no search for the user's data
    lines = [d + " " + " ".join(map(text_of, s)) for d, s in zip(dates["iso"], states)]
    results, failed = batch.run(tmp_path, name, lines, *flags, leading=1)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        got, mask = function(dates["datetime64"], states, errors="mask", **options)
    assert_same(ROWS, results, failed, got, mask)
    said = [str(w.message) for w in caught if issubclass(w.category, orbconv.EarthOrientationWarning)]
    notes = [n.replace("(--eop, or --dut1, --xp, --yp, --dx, --dy)", "(eop=, or dut1=, xp=, yp=, dx=, dy=)")
             .replace("--eop none", 'eop="none"') for n in batch.notes]
    assert sorted(said) == sorted(notes)
    # Dates outside the file fail where the results rest on it: not the
    # bias-precession of UTC dates.
    if eop == "file":
        outside = any("no Earth orientation data for MJD" in r for r in failed.values())
        assert outside == orbconv._core.earth_orientation_applies(name, "utc")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", orbconv.EarthOrientationWarning)
        check_first_failure(lambda: function(dates["iso"], states, **options), failed)


@pytest.mark.parametrize("scale", ["utc", "tt", "tai", "gps", "ut1"])
@pytest.mark.parametrize("name", ["gcrs-to-itrs", "itrs-to-tod", "mod-to-gcrs"])
def test_iau_time_scales(batch, tmp_path, name, scale):
    """time_scale= reads the dates as --time-scale does, to the bit."""
    function = getattr(orbconv, name.replace("-", "_"))
    rng = np.random.default_rng(zlib.crc32((name + scale).encode()))
    states = random_states(rng, ROWS)
    dates = date_forms(random_dates(rng, ROWS))
    flags = ["--time-scale", scale] + [w for k, v in TYPED_EOP.items() for w in (f"--{k}", text_of(v))]
    lines = [d + " " + " ".join(map(text_of, s)) for d, s in zip(dates["iso"], states)]
    results, failed = batch.run(tmp_path, name, lines, *flags, leading=1)
    got, mask = function(dates["datetime64"], states, errors="mask", time_scale=scale, **TYPED_EOP)
    assert_same(ROWS, results, failed, got, mask)


def test_iau_time_scale_refused():
    with pytest.raises(ValueError, match="time_scale"):
        orbconv.gcrs_to_itrs("2024-03-01", [7000.0, 0, 0, 0, 7546.0, 0], time_scale="tdb")
    aware = datetime.datetime(2024, 3, 1, tzinfo=datetime.timezone.utc)
    with pytest.raises(ValueError, match="time zone"):
        orbconv.gcrs_to_itrs(aware, [7000.0, 0, 0, 0, 7546.0, 0], dut1=0.0, time_scale="tt")
