"""The Earth orientation data the module takes when a call names none: the
data folder of orbconv-batch eop-update ($XDG_DATA_HOME/orbconv), else
python3-astropy's file, else zero, each said by an EarthOrientationWarning
once for the files read, with the data's age when it is old."""
import os
import pathlib
import shutil
import warnings

import numpy as np
import pytest

import orbconv

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "docs" / "examples"
FINALS = EXAMPLES / "finals2000A.data"  # 2017-01-01 to 04, observed
DATE = "2017-01-02T06:00"
STATE = [6778.137, 0.0, 0.0, 0.0, 4763.2, 5994.6]


def said(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = call()
    return result, [str(w.message) for w in caught if issubclass(w.category, orbconv.EarthOrientationWarning)]


@pytest.fixture
def places(tmp_path, monkeypatch):
    data = tmp_path / "data"
    monkeypatch.setenv("XDG_DATA_HOME", str(data))
    monkeypatch.setenv("ORBCONV_ASTROPY_EOP", "")
    folder = data / "orbconv"
    folder.mkdir(parents=True)
    return folder


def test_the_folder_then_astropy_then_zero(places, tmp_path, monkeypatch):
    named = orbconv.gcrs_to_itrs(DATE, STATE, eop=FINALS)
    zero, _ = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE, eop="none"))

    nothing, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(nothing, zero)
    assert texts[0] == (f"no Earth orientation data in {places} nor python3-astropy's file; "
                        "'orbconv-batch eop-update' fetches the IERS files")
    assert any("taken as zero" in t for t in texts[1:])

    astropy = tmp_path / "eopc04_IAU2000.62-now"
    # astropy's file is C04; the published C04 rows of the same days.
    astropy.write_text("".join(
        f"2017   1   {d}  {57753 + d}   0.08040{d}   0.263110   0.5912977   0.0010160  -0.000041  -0.000127"
        + "   0.000060" * 6 + "\n" for d in range(1, 5)))
    monkeypatch.setenv("ORBCONV_ASTROPY_EOP", str(astropy))
    fallback, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    assert texts[0] == (f"no Earth orientation data in {places}; python3-astropy's EOP 14 C04 file serves: "
                        f"{astropy}, 2017-01-01 to 2017-01-04")
    assert not np.array_equal(fallback, zero)

    finals = places / "finals2000A.all"
    shutil.copy(FINALS, finals)
    found, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(found, named)
    assert texts[0] == f"Earth orientation data from {finals}: 2017-01-01 to 2017-01-04, observed to 2017-01-04"
    assert texts[1].startswith("the Earth orientation data was last observed on 2017-01-04, ")
    # Said once for the files read: the next call says nothing, a change of
    # the file reads it again.
    again, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(again, named)
    assert texts == []
    finals.write_text(FINALS.read_text().replace("0.080285", "0.08x285"))
    with pytest.raises(ValueError, match=f"eop: {finals}:2: columns 19-27"):
        orbconv.gcrs_to_itrs(DATE, STATE)


def test_said_only_where_the_data_apply(places):
    # The bias-precession of UTC dates rests on no Earth orientation: no
    # search, no note, and a file's days do not bound its dates.
    for call in (lambda: orbconv.gcrs_to_mod("2024-03-01T12:00", STATE),
                 lambda: orbconv.mod_to_gcrs("2024-03-01T12:00", STATE, eop="none"),
                 lambda: orbconv.gcrs_to_mod("2024-03-01T12:00", STATE, eop=FINALS)):
        got, texts = said(call)
        assert texts == []
        assert np.isfinite(got).all()
    # Its UT1 dates take UT1 - UTC: the search and zero are said.
    _, texts = said(lambda: orbconv.gcrs_to_mod(DATE, STATE, time_scale="ut1"))
    assert texts[0].startswith(f"no Earth orientation data in {places} nor")
    assert texts[1].endswith("are taken as zero")
    # Zero asked for is said as the choice it is, once per call.
    _, texts = said(lambda: orbconv.gcrs_to_tod(DATE, STATE, eop="none"))
    assert texts == ['Earth orientation zero, as eop="none" asks: UT1 - UTC, polar motion and the celestial pole '
                     'offsets are 0']


def test_none_takes_no_values(places):
    with pytest.raises(ValueError, match="'none' asks for zero"):
        orbconv.gcrs_to_itrs(DATE, STATE, eop="none", dut1=0.1)
    with pytest.raises(ValueError, match="'none' asks for zero"):
        orbconv.gcrs_to_itrs(DATE, STATE, eop="none", eop_format="c04")
    # The frame bias takes no Earth orientation and searches for none.
    _, texts = said(lambda: orbconv.j2000_to_gcrs(DATE, STATE))
    assert texts == []


def test_every_change_is_taken_by_the_next_call(tmp_path, monkeypatch):
    # The data folder made after the first call, a file put there as
    # eop-update puts it (written aside, renamed into place), the file
    # removed: each is seen by the call right after it.
    data = tmp_path / "data"
    data.mkdir()
    monkeypatch.setenv("XDG_DATA_HOME", str(data))
    monkeypatch.setenv("ORBCONV_ASTROPY_EOP", "")
    named = orbconv.gcrs_to_itrs(DATE, STATE, eop=FINALS)
    zero, _ = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE, eop="none"))
    nothing, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(nothing, zero)
    assert texts[0].startswith("no Earth orientation data in ")

    folder = data / "orbconv"
    folder.mkdir()
    aside = folder / "finals2000A.all.part"
    shutil.copy(FINALS, aside)
    os.replace(aside, folder / "finals2000A.all")
    found, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(found, named)
    assert texts[0].startswith("Earth orientation data from ")

    (folder / "finals2000A.all").unlink()
    gone, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(gone, zero)
    assert texts[0].startswith("no Earth orientation data in ")

    # Another data folder named by the environment: taken at once too.
    other = tmp_path / "other"
    (other / "orbconv").mkdir(parents=True)
    shutil.copy(FINALS, other / "orbconv" / "finals2000A.all")
    monkeypatch.setenv("XDG_DATA_HOME", str(other))
    moved, texts = said(lambda: orbconv.gcrs_to_itrs(DATE, STATE))
    np.testing.assert_array_equal(moved, named)
    assert texts[0].startswith(f"Earth orientation data from {other}")
