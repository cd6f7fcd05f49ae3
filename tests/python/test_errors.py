"""The module's errors: arguments it refuses, naming them, and rows that
fail, by index and reason, raised or masked."""
import datetime
import pickle

import numpy as np
import pytest

import orbconv

STATE = [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0]
ELEMENTS = [7000.0, 0.001, 51.6, 30.0, 10.0, 90.0]
HEIGHTS = [800.0, 600.0, 51.6, 30.0, 10.0, 90.0]
DAY = "2024-03-01"

REFUSED = [
    # (call, exception, words of the message)
    (lambda: orbconv.state_to_elements(np.zeros((3, 5))), ValueError, "states: shape (..., 6)"),
    (lambda: orbconv.state_to_elements(5.0), ValueError, "states: shape (..., 6) expected (X Y Z Vx Vy Vz), got ()"),
    (lambda: orbconv.state_to_elements(np.zeros((3, 6), complex)), TypeError, "states: real numbers"),
    (lambda: orbconv.state_to_elements([["1"] * 6]), TypeError, "states: real numbers"),
    (lambda: orbconv.state_to_elements(np.zeros((3, 6), np.longdouble)), TypeError, "states: dtype"),
    (lambda: orbconv.state_to_elements(np.zeros(3, [("X", float), ("Y", float)])), ValueError, "field 'Z'"),
    (lambda: orbconv.elements_to_state(np.zeros((2, 7))), ValueError, "elements: shape (..., 6)"),
    (lambda: orbconv.ask_to_j2000([DAY] * 3, [STATE] * 2), ValueError,
     "dates: shape (3,) does not broadcast against the shape (2,) of states"),
    (lambda: orbconv.ask_to_j2000([[DAY] * 3] * 2, np.zeros((2, 2, 6))), ValueError,
     "dates: shape (2, 3) does not broadcast against the shape (2, 2) of states"),
    (lambda: orbconv.ask_to_j2000(None, STATE), TypeError, "dates:"),
    (lambda: orbconv.ask_to_j2000(True, STATE), TypeError, "dates:"),
    (lambda: orbconv.ask_to_j2000(np.zeros((2, 5)), [STATE] * 2), ValueError, "dates: date panel fields"),
    (lambda: orbconv.ask_to_j2000("2024-13-01", STATE), ValueError, "dates: bad date: month out of range"),
    (lambda: orbconv.ask_to_j2000(np.datetime64("NaT"), STATE), ValueError, "dates: bad date: not a time"),
    (lambda: orbconv.state_to_elements(STATE, earth_radius="6371"), TypeError, "earth_radius"),
    (lambda: orbconv.state_to_elements(STATE, earth_radius=True), TypeError, "earth_radius"),
    (lambda: orbconv.state_to_elements(STATE, earth_radius=float("nan")), ValueError, "earth_radius"),
    (lambda: orbconv.elements_to_state(STATE, size="axes"), ValueError, "size: 'axis' or 'heights'"),
    (lambda: orbconv.elements_to_state(STATE, anomaly=1), TypeError, "anomaly: a str"),
    (lambda: orbconv.elements_to_state(STATE, from_node="node"), ValueError, "from_node"),
    (lambda: orbconv.state_to_elements(STATE, errors="ignore"), ValueError, "errors: 'raise' or 'mask'"),
    (lambda: orbconv.ask_to_gisk(DAY, STATE), TypeError, "since_freeze"),
    (lambda: orbconv.ask_to_gisk(DAY, [STATE] * 2, since_freeze=[1.0] * 3), ValueError,
     "since_freeze: shape (3,) does not broadcast against the shape (2,) of states and dates"),
    (lambda: orbconv.ask_to_gisk(DAY, STATE, since_freeze="60"), TypeError, "since_freeze"),
    (lambda: orbconv.columns("ask-to-moon"), ValueError, "conversion: no conversion named"),
    (lambda: orbconv.state_to_elements(STATE, jobs=-1), ValueError, "jobs: 0 (one per core) to"),
    (lambda: orbconv.state_to_elements(STATE, jobs=2.0), TypeError, "jobs: an int"),
    (lambda: orbconv.state_to_elements([STATE] * 2, out=np.zeros((2, 6))), ValueError, "out: shape (2, 10)"),
    (lambda: orbconv.state_to_elements([STATE] * 2, out=np.zeros((2, 10), np.float32)), TypeError, "out: a float64"),
    (lambda: orbconv.state_to_elements([STATE] * 2, out=np.zeros((10, 2)).T), ValueError, "out: a C-contiguous"),
]


@pytest.mark.parametrize("call, error, words", REFUSED, ids=[r[2] for r in REFUSED])
def test_refused_arguments(call, error, words):
    with pytest.raises(error) as caught:
        call()
    assert words in str(caught.value)
    assert not isinstance(caught.value, orbconv.ConversionError)


NAN, INF = float("nan"), float("inf")
FAILING = [
    # (call with the failing row at index 2, reason, code, detail)
    (lambda **o: orbconv.state_to_elements([STATE, STATE, [0.0] * 6], **o),
     "conversion failed: division by zero: the distance from the Earth's centre is zero", "conversion_failed", "fault"),
    (lambda **o: orbconv.state_to_elements([STATE, STATE, [7000.0, 0, 0, NAN, 7546.0, 0]], **o),
     "Vx: not a finite number: nan", "not_finite", ""),
    (lambda **o: orbconv.elements_to_state([ELEMENTS, ELEMENTS, [7000.0, -0.1, 10, 10, 10, 10]], **o),
     "conversion failed: the eccentricity is negative: -0.1", "conversion_failed", "refused"),
    (lambda **o: orbconv.elements_to_state([ELEMENTS, ELEMENTS, [7000.0, 1.5, 10, 10, 10, 10]], **o),
     "conversion failed: sqrt: DOMAIN error", "conversion_failed", "domain_error"),
    (lambda **o: orbconv.elements_to_state([HEIGHTS, HEIGHTS, [INF, 600.0, 10, 10, 10, 10]], size="heights",
                                               earth_radius=6371.0, **o),
     "Ha: not a finite number: inf", "not_finite", ""),
    (lambda **o: orbconv.ask_to_j2000(np.array([DAY, DAY, "NaT"], "M8[s]"), [STATE] * 3, **o),
     "bad date: not a time: NaT", "bad_date", "not_a_time"),
    (lambda **o: orbconv.ask_to_gvsk([DAY, DAY, "2024-02-30"], STATE, **o),
     'bad date: day out of range for 2024-02: "2024-02-30"', "bad_date", "day_out_of_range"),
    (lambda **o: orbconv.ask_to_j2000(np.array([DAY, DAY, b"2024-03-01\xff"], "S"), [STATE] * 3, **o),
     'bad date: expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]: "2024-03-01\\xFF"', "bad_date", "not_iso_form"),
    (lambda **o: orbconv.ask_to_gisk(DAY, [STATE] * 3, since_freeze=[0.0, 1.0, -INF], **o),
     "T: not a finite number: -inf", "not_finite", ""),
    (lambda **o: orbconv.julian_date([[2024, 3, 1, 0, 0, 0]] * 2 + [[3e9, 1, 1, 0, 0, 0]], **o),
     "conversion failed: floating-point invalid operation: the year and month must lie from", "conversion_failed", "fault"),
]


@pytest.mark.parametrize("call, reason, code, detail", FAILING, ids=[f[1][:40] for f in FAILING])
def test_failed_row(call, reason, code, detail):
    with pytest.raises(orbconv.ConversionError) as caught:
        call()
    assert caught.value.row == 2 and caught.value.reason.startswith(reason)
    assert (caught.value.code, caught.value.detail) == (code, detail)
    assert str(caught.value).startswith("row 2: " + reason)
    results, failed = call(errors="mask")
    assert failed.tolist() == [False, False, True]
    assert np.isnan(results[2]).all() and np.isfinite(results[:2]).all()
    assert results[:2].tolist() == call(errors="mask")[0][:2].tolist()


def test_conversion_error_crosses_processes():
    # Dask and multiprocessing send a worker's exception back pickled.
    error = pickle.loads(pickle.dumps(orbconv.ConversionError(7, "bad date: not a time: NaT", "bad_date", "not_a_time")))
    assert (error.row, error.reason, str(error)) == (7, "bad date: not a time: NaT", "row 7: bad date: not a time: NaT")
    assert (error.code, error.detail) == ("bad_date", "not_a_time")
    assert isinstance(error, ValueError)


# The Earth orientation arguments of the IAU conversions, refused as the
# others are; an EOP file that cannot be read names its line and reason.
EOP_REFUSED = [
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, eop=f, dut1=0.1), ValueError, "eop: give the Earth orientation as"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, eop=f, eop_format="bulletin"), ValueError, "eop_format: 'finals2000a'"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, eop_format="c04"), ValueError, "eop_format: no eop file"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, eop=5), TypeError, "eop: a path"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, xp="0.1"), TypeError, "xp: a real number"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, dut1=float("inf")), ValueError, "dut1: a finite number"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, eop=f + ".missing"), FileNotFoundError, ".missing"),
    (lambda f: orbconv.teme_to_itrs(DAY, STATE, eop=f), ValueError, "eop: "),
    # Values beyond their physical range: the argument, the value, the bound in its unit.
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, dut1=5), ValueError, "dut1: 5 is larger in magnitude than 1 s"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, xp=1e300), ValueError,
     "xp: 1e+300 is larger in magnitude than 1 arcsec"),
    (lambda f: orbconv.gcrs_to_itrs(DAY, STATE, yp=-1.5), ValueError, "yp: -1.5 is larger in magnitude than 1 arcsec"),
    (lambda f: orbconv.itrs_to_gcrs(DAY, STATE, dx=150), ValueError, "dx: 150 is larger in magnitude than 100 mas"),
    (lambda f: orbconv.itrs_to_gcrs(DAY, STATE, dy=-1e4), ValueError, "dy: -10000 is larger in magnitude than 100 mas"),
]


@pytest.mark.parametrize("call, error, words", EOP_REFUSED, ids=[r[2] for r in EOP_REFUSED])
def test_refused_earth_orientation(tmp_path, call, error, words):
    bad = tmp_path / "finals2000A.all"
    bad.write_text("20 1 1 58849.00 I  0.0x0000 0.000100  0.260000 0.000100  I-0.1800000 0.0000100\n")
    with pytest.raises(error) as caught:
        call(str(bad))
    assert words in str(caught.value)
    assert not isinstance(caught.value, orbconv.ConversionError)


def test_an_unreadable_eop_file_names_its_line(tmp_path):
    bad = tmp_path / "finals2000A.all"
    bad.write_text("20 1 1 58849.00 I  0.0x0000 0.000100  0.260000 0.000100  I-0.1800000 0.0000100\n")
    with pytest.raises(ValueError) as caught:
        orbconv.gcrs_to_itrs(DAY, STATE, eop=bad)
    assert str(caught.value).startswith(f"eop: {bad}:1: columns 19-27 (Bulletin A PM-x): not a number")


def test_iau_rows_that_fail_and_the_zero_eop_warning():
    with pytest.warns(orbconv.EarthOrientationWarning, match="taken as zero"):
        got, failed = orbconv.gcrs_to_itrs(["1959-12-31", "2024-03-01T23:59:60", DAY], STATE, errors="mask")
    assert failed.tolist() == [True, True, False]
    with pytest.raises(orbconv.ConversionError) as caught:
        orbconv.itrs_to_gcrs("1959-12-31", STATE, dut1=0.0)
    assert caught.value.reason == "conversion failed: UTC is defined from 1960 on; the date is in 1959"


def test_a_bad_date_in_an_array_of_one_fails_its_rows():
    # A partition of one row (as Dask sends them) keeps its row in place.
    results, failed = orbconv.ask_to_j2000(np.array(["NaT"], "M8[s]"), [STATE], errors="mask")
    assert failed.tolist() == [True] and np.isnan(results).all()
    results, failed = orbconv.ask_to_j2000(["2024-02-30"], [STATE] * 3, errors="mask")
    assert failed.tolist() == [True] * 3
    with pytest.raises(ValueError, match="dates: bad date: not a time"):
        orbconv.ask_to_j2000(np.datetime64("NaT"), [STATE] * 3, errors="mask")
