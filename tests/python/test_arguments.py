"""The forms the module takes its arguments in give the same numbers, and
the examples of its docstrings hold."""
import datetime
import doctest

import numpy as np
import pytest

import orbconv

STATES = np.array([[7000.0, 10.0, -20.0, 1.5, 7546.0, 3.25], [-42164.0, 5.5, 0.0, 0.0, -3074.0, 0.125]])
DATES = np.array(["2024-03-01T12:00:00.25", "1999-12-31T23:59:59.999"], "M8[ms]")


def test_forms_of_dates_agree():
    panel = [[2024, 3, 1, 12, 0, 0.25], [1999, 12, 31, 23, 59, 59.999]]
    forms = [DATES, DATES.astype("M8[ns]"), DATES.astype("M8[us]").astype(object), list(DATES.astype(str)),
             np.array(DATES.astype(str), "S"), panel]
    want = orbconv.ask_to_gvsk(DATES, STATES, earth_radius=6371.0)
    for form in forms:
        assert orbconv.ask_to_gvsk(form, STATES, earth_radius=6371.0).tolist() == want.tolist()
    # Coarser units than a second are whole days and minutes.
    minutes = np.array(["2024-03-01T12:07", "2024-03-02T00:00"], "M8[m]")
    assert (orbconv.ask_to_gvsk(minutes, STATES).tolist() ==
            orbconv.ask_to_gvsk(["2024-03-01T12:07", "2024-03-02"], STATES).tolist())
    assert (orbconv.ask_to_j2000(np.datetime64("2024-03", "M"), STATES).tolist() ==
            orbconv.ask_to_j2000(datetime.date(2024, 3, 1), STATES).tolist())


def test_one_date_for_every_row_and_one_state_at_every_date():
    one = orbconv.gvsk_to_ask("2024-03-01T06:00", STATES)
    assert one.tolist() == orbconv.gvsk_to_ask(["2024-03-01T06:00"] * 2, STATES).tolist()
    track = orbconv.gvsk_to_ask(DATES, STATES[0])
    assert track.tolist() == orbconv.gvsk_to_ask(DATES, np.vstack([STATES[0]] * 2)).tolist()
    assert orbconv.gvsk_to_ask(DATES[0], STATES[0]).tolist() == track[0].tolist()


def test_structured_rows():
    typed, results = orbconv.columns("state-to-elements")
    records = np.zeros(2, [(name, np.float64) for name in reversed(typed)] + [("id", np.int32)])
    for k, name in enumerate(typed):
        records[name] = STATES[:, k]
    got = orbconv.state_to_elements(records, earth_radius=6371.0)
    want = orbconv.state_to_elements(STATES, earth_radius=6371.0)
    assert got.dtype.names == tuple(results)
    assert [got[name].tolist() for name in results] == want.T.tolist()
    assert orbconv.columns("elements-to-state", size="heights", anomaly="eccentric", from_node="latitude")[0] == [
        "Ha", "Hp", "i", "omega", "Eniu", "u"]


def test_docstring_examples():
    result = doctest.testmod(orbconv, extraglobs={"orbconv": orbconv, "np": np},
                             optionflags=doctest.NORMALIZE_WHITESPACE)
    assert result.attempted > 0 and result.failed == 0


def test_results_into_a_given_array():
    out = np.full((3, 9), 7.0)
    got = orbconv.ask_to_gvsk(DATES[0], STATES, out=out[1:], earth_radius=6371.0)
    assert got is not None and np.shares_memory(got, out)
    assert out[1:].tolist() == orbconv.ask_to_gvsk(DATES[0], STATES, earth_radius=6371.0).tolist()
    assert out[0].tolist() == [7.0] * 9
    row = np.empty(6)
    assert orbconv.j2000_to_ask(DATES[1], STATES[1], out=row) is row
    assert row.tolist() == orbconv.j2000_to_ask(DATES[1], STATES[1]).tolist()


def test_unaligned_arrays():
    # Arrays that came through pickle, as Dask sends partitions, may start
    # at any byte; the sanitizer build tells a misaligned read.
    def unaligned(a):
        raw = np.frombuffer(b"\0" + a.tobytes(), np.uint8)[1:]
        b = raw.view(a.dtype).reshape(a.shape)
        assert not b.flags.aligned
        return b

    want = orbconv.ask_to_gisk(DATES, STATES, since_freeze=np.array([1.0, 2.0]))
    got = orbconv.ask_to_gisk(unaligned(DATES), unaligned(STATES), since_freeze=unaligned(np.array([1.0, 2.0])))
    assert got.tolist() == want.tolist()


def test_jobs_give_the_results_of_one():
    rows = 5 * orbconv._core.ROWS_PER_JOB + 3
    rng = np.random.default_rng(9)
    states = np.hstack([rng.uniform(-42000.0, 42000.0, (rows, 3)), rng.uniform(-8000.0, 8000.0, (rows, 3))])
    states[[7, 3 * orbconv._core.ROWS_PER_JOB + 1]] = 0.0  # no elements for the zero vector
    dates = np.datetime64("2024-01-01", "s") + rng.integers(0, 86400 * 366, rows).astype("m8[s]")
    want, failed = orbconv.state_to_elements(states, errors="mask")
    for jobs in (0, 2, 7):
        got, got_failed = orbconv.state_to_elements(states, errors="mask", jobs=jobs)
        assert got.tobytes() == want.tobytes() and got_failed.tolist() == failed.tolist()
        assert (orbconv.ask_to_j2000(dates, states, jobs=jobs).tobytes() ==
                orbconv.ask_to_j2000(dates, states).tobytes())
    # The first failed row is raised, whichever thread met it: a zero
    # position has no latitude.
    states[7] = states[8]
    for jobs in (1, 5):
        with pytest.raises(orbconv.ConversionError) as caught:
            orbconv.ask_to_gvsk(dates, states, jobs=jobs)
        assert caught.value.row == 3 * orbconv._core.ROWS_PER_JOB + 1


def test_every_conversion_of_the_table_is_a_function():
    # One entry in the table of conversions gives the module its function,
    # named as orbconv-batch names the conversion, listed in __all__.
    for name, description, iau, uses_eop, typed, results in orbconv._core.conversions():
        function = name.replace("-", "_")
        assert function in orbconv.__all__, name
        assert callable(getattr(orbconv, function)), name
        assert description
        assert len(results) > 0
    constant = [name for name, _, iau, uses_eop, _, _ in orbconv._core.conversions() if iau and not uses_eop]
    assert constant == ["j2000-to-gcrs", "gcrs-to-j2000"]


# Arrays in the other byte order, as FITS, HDF5 and the network give them:
# the same numbers as in native order.
SWAPPED = [
    ("datetime64 [s]", lambda: DATES.astype("M8[s]")),
    ("datetime64 [ms]", lambda: DATES),
    ("datetime64 [ns]", lambda: DATES.astype("M8[ns]")),
    ("datetime64 [m]", lambda: DATES.astype("M8[m]")),
    ("datetime64 [ps]", lambda: DATES.astype("M8[ps]")),
    ("str", lambda: DATES.astype(str)),
    ("date panel", lambda: np.array([[2024, 3, 1, 12, 0, 0.25], [1999, 12, 31, 23, 59, 59.999]])),
]


def swapped(a):
    """`a` with the same values in the other byte order."""
    other = a.astype(a.dtype.newbyteorder("S"))
    assert other.dtype.byteorder != a.dtype.byteorder and other.tolist() == a.tolist()
    return other


@pytest.mark.parametrize("form", [s[1] for s in SWAPPED], ids=[s[0] for s in SWAPPED])
def test_dates_in_the_other_byte_order(form):
    want = orbconv.ask_to_gvsk(form(), STATES, earth_radius=6371.0)
    assert orbconv.ask_to_gvsk(swapped(form()), STATES, earth_radius=6371.0).tolist() == want.tolist()
    assert orbconv.ask_to_gvsk(swapped(form())[1], STATES[1]).tolist() == orbconv.ask_to_gvsk(form()[1],
                                                                                              STATES[1]).tolist()


def test_rows_in_the_other_byte_order():
    since = np.array([60.0, -0.5])
    want = orbconv.ask_to_gisk(DATES, STATES, since_freeze=since)
    assert orbconv.ask_to_gisk(DATES, swapped(STATES), since_freeze=swapped(since)).tolist() == want.tolist()
    typed = orbconv.columns("ask-to-gisk")[0]
    records = np.zeros(2, [(name, ">f8") for name in typed])
    for k, name in enumerate(typed):
        records[name] = STATES[:, k]
    assert orbconv.ask_to_gisk(DATES, records, since_freeze=since).tolist() == [tuple(r) for r in want.tolist()]
