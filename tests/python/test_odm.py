"""Orbit data messages in the module: each message and form read from a
path, a text and a file object, its values and arrays against the file's
own numbers, written back unchanged, an OEM made from arrays, an OMM for
SGP4 against the element set it was written from, the errors with their
line and keyword, and a large ephemeris read without a Python object per
line."""
import io
import pathlib
import pickle
import sys

import numpy as np
import pytest

import orbconv

DATA = pathlib.Path(__file__).resolve().parents[1] / "odm" / "data"
FIXTURES = [f"{name}.{form}" for name in ("opm_full", "omm_full", "oem_full") for form in ("kvn", "xml")]

# A valid OPM; each error case below changes one line of it.
OPM = """CCSDS_OPM_VERS = 3.0
CREATION_DATE = 2000-01-01T00:00:00
ORIGINATOR = ME
OBJECT_NAME = SAT
OBJECT_ID = 2000-001A
CENTER_NAME = EARTH
REF_FRAME = GCRF
TIME_SYSTEM = UTC
EPOCH = 2000-01-01T00:00:00
X = 1 [km]
Y = 2
Z = 3
X_DOT = 4
Y_DOT = 5
Z_DOT = 6
"""

OEM = """CCSDS_OEM_VERS = 2.0
CREATION_DATE = 2000-01-01T00:00:00
ORIGINATOR = ME
META_START
OBJECT_NAME = SAT
OBJECT_ID = 2000-001A
CENTER_NAME = EARTH
REF_FRAME = EME2000
TIME_SYSTEM = UTC
START_TIME = 2000-01-01T00:00:00
STOP_TIME = 2000-01-01T00:02:00
META_STOP
2000-01-01T00:00:00 7000 0 0 0 7.5 0
2000-01-01T00:01:00 6999 450 0 -0.05 7.5 0
"""

# The set 00005 of the verification file of Vallado et al. 2006
# (SGP4-VER.TLE), and the same elements as a catalogue writes an OMM.
TLE = """1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753
2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667
"""
OMM = """CCSDS_OMM_VERS = 2.0
CREATION_DATE = 2000-06-28T00:00:00
ORIGINATOR = CATALOGUE
OBJECT_NAME = VANGUARD 1
OBJECT_ID = 1958-002B
CENTER_NAME = EARTH
REF_FRAME = TEME
TIME_SYSTEM = UTC
MEAN_ELEMENT_THEORY = SGP4
EPOCH = 2000-06-27T18:50:19.733568
MEAN_MOTION = 10.82419157
ECCENTRICITY = .1859667
INCLINATION = 34.2682
RA_OF_ASC_NODE = 348.7242
ARG_OF_PERICENTER = 331.7664
MEAN_ANOMALY = 19.3264
EPHEMERIS_TYPE = 0
CLASSIFICATION_TYPE = U
NORAD_CAT_ID = 5
ELEMENT_SET_NO = 475
REV_AT_EPOCH = 41366
BSTAR = .28098E-4
MEAN_MOTION_DOT = .00000023
MEAN_MOTION_DDOT = 0
"""


def fixture_text(name):
    return (DATA / name).read_text(encoding="utf-8")


def oem_lines(text):
    """The ephemeris lines of a KVN OEM as (epoch texts, numbers), read here
    by Python alone."""
    epochs, numbers = [], []
    for line in text.splitlines():
        fields = line.split()
        if len(fields) in (7, 10) and fields[0][:1].isdigit() and "=" not in line:
            epochs.append(fields[0])
            numbers.append([float(x) for x in fields[1:]])
    return epochs, numbers


def epoch64(text):
    """An epoch text (calendar or day of year) as datetime64[us]."""
    date, time = text.split("T")
    if len(date) == 8:  # YYYY-DDD
        day = np.datetime64(date[:4] + "-01-01") + np.timedelta64(int(date[5:]) - 1, "D")
        date = str(day)
    return np.datetime64(f"{date}T{time}", "us")


@pytest.mark.parametrize("name", FIXTURES)
@pytest.mark.parametrize("how", ["path", "pathlib", "text", "bytes", "binary_file", "text_file"])
def test_each_fixture_read_every_way_and_written_back_unchanged(name, how):
    path = DATA / name
    text = fixture_text(name)
    if how == "path":
        message = orbconv.read_odm(str(path))
    elif how == "pathlib":
        message = orbconv.read_odm(path)
    elif how == "text":
        message = orbconv.parse_odm(text)
    elif how == "bytes":
        message = orbconv.parse_odm(text.encode())
    elif how == "binary_file":
        with open(path, "rb") as f:
            message = orbconv.read_odm(f)
    else:
        with open(path, encoding="utf-8") as f:
            message = orbconv.read_odm(f)
    assert message.type == name[:3].upper()
    assert message.form == name[-3:]
    assert message.file == {"path": str(path), "pathlib": str(path), "text": "<text>", "bytes": "<text>"}.get(
        how, str(path))
    assert orbconv.write_odm(message, xml=message.form == "xml") == text
    # Through the other form and back.
    other = orbconv.parse_odm(orbconv.write_odm(message, xml=message.form != "xml"))
    assert orbconv.write_odm(other, xml=message.form == "xml") == text
    again = pickle.loads(pickle.dumps(message))
    assert again.form == message.form and orbconv.write_odm(again, xml=message.form == "xml") == text


def test_what_only_xml_says_is_written_back():
    # The root's schema attributes and the units on an ephemeris' elements.
    text = fixture_text("oem_state_units.xml")
    assert 'units="km"' in text and "xmlns:xsi" in text
    for message in (orbconv.read_odm(DATA / "oem_state_units.xml"), orbconv.parse_odm(text)):
        assert orbconv.write_odm(message, xml=True) == text


def test_loose_text_reads_as_the_canonical():
    # A byte order mark, blank lines first, CR LF ends, keywords not aligned.
    loose = "\ufeff\n\n" + OPM.replace(" = ", "=").replace("\n", "\r\n")
    canonical = orbconv.write_odm(orbconv.parse_odm(OPM))
    assert orbconv.write_odm(orbconv.parse_odm(loose)) == canonical
    assert orbconv.write_odm(orbconv.read_odm(io.BytesIO(loose.encode()))) == canonical
    with pytest.raises(orbconv.OdmError) as e:
        orbconv.parse_odm("\ufeff\n\n" + OPM.replace("Y = 2", "Y = 2 [m]"))
    assert e.value.line == 13 and e.value.keyword == "Y"  # lines counted from the top, blank ones too


@pytest.mark.parametrize("form", ["kvn", "xml"])
def test_oem_arrays_are_the_files_numbers(form):
    message = orbconv.read_odm(DATA / f"oem_full.{form}")
    epochs, numbers = oem_lines(fixture_text("oem_full.kvn"))
    assert [s.states.shape[0] for s in message.segments] == [3, 2]
    first, second = message.segments
    assert first.metadata["OBJECT_NAME"] == "MARS GLOBAL SURVEYOR" and first.metadata["INTERPOLATION_DEGREE"] == "7"
    assert first.metadata.comments == ("Before the maneuver",)
    assert first.ephemeris_comments == ("The states of the first arc",)
    states = np.concatenate([first.states, second.states])
    assert states.tolist() == [row[:6] for row in numbers]
    assert first.accelerations is None
    assert second.accelerations.tolist() == [row[6:] for row in numbers[3:]]
    got = np.concatenate([first.epochs, second.epochs])
    assert got.dtype == np.dtype("M8[us]")
    assert got.tolist() == [epoch64(t).tolist() for t in epochs]  # 1996-363 is 28 December
    # Julian dates in two parts: 1996-12-18 0h is JD 2450435.5.
    assert first.julian_dates[0, 0] == 2450435.5
    assert first.julian_dates[0, 1] == pytest.approx((12 * 3600 + 0.331) / 86400, abs=1e-15)
    # The covariance matrices whole, from the lower triangle, with their epochs and frames.
    assert first.covariances.shape == (2, 6, 6)
    c = first.covariances[0]
    assert (c == c.T).all()
    assert c[0, 0] == 3.331349476038534e-04 and c[5, 0] == -3.041346050686871e-07 and c[5, 4] == 1.008862586240695e-10
    assert first.covariance_frames == ("EME2000", "")
    assert first.covariance_epochs.tolist() == [epoch64("1996-12-18T12:00:00.331").tolist(),
                                                epoch64("1996-12-18T12:01:00.331").tolist()]
    assert second.covariances.shape == (0, 6, 6)
    with pytest.raises(ValueError):
        first.states[0, 0] = 0.0  # the message's own numbers: read only


@pytest.mark.parametrize("form", ["kvn", "xml"])
def test_opm_state_and_its_blocks(form):
    message = orbconv.read_odm(DATA / f"opm_full.{form}")
    s = message.segments[0]
    assert message.version == "3.0" and message.header["ORIGINATOR"] == "JAXA"
    assert message.header.comments == ("Geostationary satellite, state after the orbit determination of day 352",)
    assert message.metadata["REF_FRAME"] == "ITRF2000"
    assert s.epochs.tolist() == [epoch64("1998-12-18T14:28:15.1172").tolist()]
    assert s.states.tolist() == [[6503.514, 1239.647, -717.49, -0.87316, 8.74042, -4.191076]]
    assert s.state_vector["X"] == "6503.514000" and s.state_vector.units["X"] == "km"
    assert s.state_vector.comments == ("State vector",)
    assert s.keplerian.number("SEMI_MAJOR_AXIS") == 41399.5123 and s.keplerian["TRUE_ANOMALY"] == "41.922339"
    assert "ECCENTRICITY" not in s.keplerian.units
    assert s.spacecraft.number("MASS") == 3000.0
    assert [m["MAN_REF_FRAME"] for m in s.maneuvers] == ["EME2000", "RTN"]
    assert s.maneuvers[1]["MAN_EPOCH_IGNITION"] == "2000-157T14:12:10"
    assert dict(s.user_defined) == {"USER_DEFINED_EARTH_MODEL": "WGS-84", "USER_DEFINED_OPERATOR": "Flight dynamics team B"}
    assert s.covariance["COV_REF_FRAME"] == "RTN" and s.covariance_frames == ("RTN",)
    assert s.covariances[0, 1, 0] == s.covariances[0, 0, 1] == 4.618927349220216e-04
    assert s.covariance_epochs.tolist() == s.epochs.tolist()
    assert s.accelerations is None and s.mean_elements is None
    assert [b.name for b in s.blocks] == ["state_vector", "keplerian", "spacecraft", "covariance", "maneuver",
                                          "maneuver", "user_defined"]


def test_omm_mean_elements_for_sgp4_match_the_element_set():
    omm = orbconv.parse_odm(OMM, "vanguard.omm")
    s = omm.segments[0]
    assert s.mean_elements["MEAN_MOTION"] == "10.82419157" and s.tle_parameters["NORAD_CAT_ID"] == "5"
    assert s.states.shape == (0, 6) and s.epochs.tolist() == [epoch64("2000-06-27T18:50:19.733568").tolist()]
    sats = omm.sgp4()
    tle = orbconv.parse_tle(TLE)
    assert sats.numbers.tolist() == ["5"] and sats.names.tolist() == ["VANGUARD 1"]
    assert sats.epochs.tolist() == tle.epochs.tolist()
    minutes = [0.0, 360.0, 1440.0, 4320.0]
    got, faults = orbconv.propagate(sats, minutes)
    want, _ = orbconv.propagate(tle, minutes)
    assert faults.tolist() == [[0, 0, 0, 0]]
    # The epoch as a calendar text and as a day of the year differ in the
    # last bits of the Julian date's fraction only.
    np.testing.assert_allclose(got[..., :3], want[..., :3], rtol=0, atol=1e-6)
    np.testing.assert_allclose(got[..., 3:], want[..., 3:], rtol=0, atol=1e-9)
    again = pickle.loads(pickle.dumps(sats))
    assert orbconv.propagate(again, minutes)[0].tobytes() == got.tobytes()
    both = orbconv.satellites_from_omm([omm, orbconv.read_odm(DATA / "omm_catalogue.xml")])
    assert both.numbers.tolist() == ["5", "25544"] and both[1:].names.tolist() == ["ISS (ZARYA)"]


@pytest.mark.parametrize("change, line, keyword, code", [
    (("REF_FRAME = TEME", "REF_FRAME = EME2000"), 7, "REF_FRAME", "frame_not_teme"),
    (("TIME_SYSTEM = UTC", "TIME_SYSTEM = TAI"), 8, "TIME_SYSTEM", "time_system_not_utc"),
    (("MEAN_ELEMENT_THEORY = SGP4", "MEAN_ELEMENT_THEORY = SGP4-XP"), 9, "MEAN_ELEMENT_THEORY", "not_sgp4_elements"),
    (("REF_FRAME = TEME", "REF_FRAME = B1950"), 7, "REF_FRAME", "frame_not_supported"),
])
def test_omm_sgp4_cannot_take_is_refused(change, line, keyword, code):
    omm = orbconv.parse_odm(OMM.replace(*change), "bad.omm")
    with pytest.raises(orbconv.OdmError) as e:
        omm.sgp4()
    assert (e.value.file, e.value.line, e.value.keyword, e.value.code) == ("bad.omm", line, keyword, code)
    assert str(e.value) == f"bad.omm:{line}: {e.value.reason}" and e.value.reason.startswith(keyword + ": ")
    with pytest.raises(ValueError, match="not an OMM"):
        orbconv.satellites_from_omm(orbconv.parse_odm(OPM))


def replaced(text, old, new):
    assert old in text
    return text.replace(old, new, 1)


@pytest.mark.parametrize("text, line, keyword, code, reason", [
    (replaced(OPM, "X = 1 [km]", "X = 1 [m]"), 10, "X", "wrong_unit", "X: the unit [m] is not the standard's [km]"),
    (replaced(OPM, "ORIGINATOR = ME\n", ""), 3, "ORIGINATOR", "missing_keyword", "ORIGINATOR: missing in the header"),
    (replaced(OPM, "Y = 2", "Y = 2,5"), 11, "Y", "not_a_number", 'Y: not a number: "2,5"'),
    (replaced(OPM, "EPOCH = 2000-01-01T00:00:00", "EPOCH = 2000-02-30T00:00:00"), 9, "EPOCH", "not_an_epoch",
     'EPOCH: not an epoch YYYY-MM-DDThh:mm:ss or YYYY-DDDThh:mm:ss: "2000-02-30T00:00:00"'),
    (replaced(OPM, "Z = 3", "Z = 3\nZ = 3"), 13, "Z", "duplicate_keyword", "Z: given twice"),
    (replaced(OPM, "3.0", "1.0"), 1, "CCSDS_OPM_VERS", "unsupported_version",
     "CCSDS_OPM_VERS: version 1.0 is not read; versions 2.0 and 3.0 are"),
    ("hello\n", 1, "", "not_a_message",
     'not a CCSDS orbit data message (OPM, OMM or OEM): it starts with "hello"'),
    (replaced(OEM, "6999 450 0 -0.05 7.5 0", "6999 450 0 -0.05 7.5"), 14, "", "data_line_field_count",
     "an ephemeris line has an epoch and 6 or 9 numbers; this one has 6 fields"),
    (replaced(OEM, "2000-01-01T00:01:00 ", "COMMENT late\n2000-01-01T00:01:00 "), 14, "COMMENT",
     "comment_out_of_place", "COMMENT between the ephemeris lines: comments come before the first line"),
    ('<?xml version="1.0"?>\n<opm id="CCSDS_OPM_VERS" version="3.0">\n<header>\n</opm>\n', 4, "", "xml_syntax",
     "not well-formed XML: mismatched tag"),
])
def test_errors_name_the_line_and_the_keyword(tmp_path, text, line, keyword, code, reason):
    with pytest.raises(orbconv.OdmError) as e:
        orbconv.parse_odm(text)
    got = e.value
    assert isinstance(got, ValueError)
    assert (got.file, got.line, got.keyword, got.code, got.reason) == ("<text>", line, keyword, code, reason)
    assert str(got) == f"<text>:{line}: {reason}"
    # A file is named by its path; a file object by its name.
    path = tmp_path / "bad.odm"
    path.write_text(text, encoding="utf-8")
    with pytest.raises(orbconv.OdmError, match=f"^{path}:{line}: ") as e:
        orbconv.read_odm(path)
    with open(path, "rb") as f, pytest.raises(orbconv.OdmError) as e:
        orbconv.read_odm(f)
    assert e.value.file == str(path)
    assert pickle.loads(pickle.dumps(e.value)).reason == reason
    with pytest.raises(orbconv.OdmError) as e:
        orbconv.read_odm(io.BytesIO(text.encode()))
    assert e.value.file == "<file>"


def test_files_that_cannot_be_read_or_written(tmp_path):
    with pytest.raises(FileNotFoundError):
        orbconv.read_odm(tmp_path / "missing.oem")
    with pytest.raises(IsADirectoryError):
        orbconv.read_odm(tmp_path)
    message = orbconv.parse_odm(OEM)
    with pytest.raises(FileNotFoundError):
        orbconv.write_odm(message, tmp_path / "no" / "such" / "folder.oem")
    assert not (tmp_path / "no").exists()
    with pytest.raises(TypeError):
        orbconv.read_odm(42)
    with pytest.raises(ValueError, match="parse_odm"):
        orbconv.read_odm(OPM)  # a text given for a path


def test_write_to_a_path_replaces_the_file_whole_and_to_file_objects(tmp_path):
    message = orbconv.read_odm(DATA / "oem_full.kvn")
    kvn, xml = fixture_text("oem_full.kvn"), fixture_text("oem_full.xml")
    path = tmp_path / "out.oem"
    path.write_text("an older, longer content\n" * 1000)
    assert orbconv.write_odm(message, path) is None
    assert path.read_text(encoding="utf-8") == kvn
    orbconv.write_odm(message, str(path), xml=True)
    assert path.read_text(encoding="utf-8") == xml
    assert sorted(p.name for p in tmp_path.iterdir()) == ["out.oem"]  # no temporary file left
    binary, text = io.BytesIO(), io.StringIO()
    orbconv.write_odm(message, binary)
    orbconv.write_odm(message, text, xml=True)
    assert binary.getvalue().decode() == kvn and text.getvalue() == xml


@pytest.mark.parametrize("unit, decimals", [("s", 0), ("ms", 3), ("us", 6), ("ns", 9), ("m", 0)])
def test_oem_from_arrays_reads_back_to_the_same_numbers(unit, decimals):
    rng = np.random.default_rng(5)
    epochs = np.datetime64("2024-03-01T00:00", unit) + np.arange(4) * np.timedelta64(7, unit)
    states = rng.normal(size=(4, 6)) * [7000, 7000, 7000, 7.5, 7.5, 7.5]
    accelerations = rng.normal(size=(4, 3)) * 1e-3
    message = orbconv.oem_from_arrays(epochs, states, object_name="SAT 1", object_id="2024-001A",
                                      ref_frame="EME2000", time_system="TT", accelerations=accelerations,
                                      creation_date="2024-03-02T00:00:00", interpolation="HERMITE",
                                      interpolation_degree=7, message_id="OEM 7")
    s = message.segments[0]
    assert message.type == "OEM" and message.version == "3.0" and message.header["MESSAGE_ID"] == "OEM 7"
    assert s.states.tobytes() == states.tobytes() and s.accelerations.tobytes() == accelerations.tobytes()
    assert s.epochs.tolist() == epochs.astype("M8[us]").tolist()
    assert s.metadata["START_TIME"] == str(epochs[0].astype(f"M8[{'s' if unit == 'm' else unit}]"))
    assert len(s.metadata["STOP_TIME"]) == 19 + (decimals and decimals + 1)
    assert s.metadata["TIME_SYSTEM"] == "TT" and s.metadata["INTERPOLATION_DEGREE"] == "7"
    text = orbconv.write_odm(message)
    again = orbconv.parse_odm(text)
    assert again.segments[0].states.tobytes() == states.tobytes()
    assert orbconv.write_odm(again) == text


def test_oem_from_arrays_with_covariances():
    rng = np.random.default_rng(7)
    a = rng.normal(size=(2, 6, 6)) * 1e-3
    matrices = a @ a.transpose(0, 2, 1)
    matrices[1] = (matrices[1] + matrices[1].T) / 2  # symmetric to the bit
    epochs = np.array(["2024-03-01T00:00", "2024-03-01T00:01", "2024-03-01T00:02"], "M8[s]")
    message = orbconv.oem_from_arrays(epochs, [[7000.0, 0, 0, 0, 7.5, 0]] * 3, object_name="SAT",
                                      object_id="2024-001A", ref_frame="GCRF", time_system="UTC",
                                      covariances=matrices, covariance_epochs=epochs[[2, 0]],
                                      covariance_frames=["RTN", "GCRF"])
    s = message.segments[0]
    lower = np.tril(np.ones((6, 6), bool))
    assert s.covariances.shape == (2, 6, 6)
    assert (s.covariances[:, lower] == matrices[:, lower]).all()  # the lower triangle, written and read back
    assert (s.covariances == s.covariances.transpose(0, 2, 1)).all()
    assert s.covariance_epochs.tolist() == epochs[[2, 0]].astype("M8[us]").tolist()
    assert s.covariance_frames == ("RTN", "GCRF")
    text = orbconv.write_odm(message)
    assert "COVARIANCE_START\nEPOCH                = 2024-03-01T00:02:00\nCOV_REF_FRAME        = RTN\n" in text
    assert orbconv.write_odm(orbconv.parse_odm(text, "again.oem")) == text
    skew = matrices.copy()
    skew[0, 0, 1] += 1e-6
    arguments = dict(object_name="SAT", object_id="2024-001A", ref_frame="GCRF", time_system="UTC")
    with pytest.raises(ValueError, match="covariances: index 0 is not symmetric"):
        orbconv.oem_from_arrays(epochs, [[7000.0, 0, 0, 0, 7.5, 0]] * 3, covariances=skew,
                                covariance_epochs=epochs[:2], **arguments)
    with pytest.raises(ValueError, match="covariance_epochs: one epoch per covariance"):
        orbconv.oem_from_arrays(epochs, [[7000.0, 0, 0, 0, 7.5, 0]] * 3, covariances=matrices, **arguments)
    with pytest.raises(ValueError, match=r"covariances: shape \(3, 6, 6\)"):
        orbconv.oem_from_arrays(epochs, [[7000.0, 0, 0, 0, 7.5, 0]] * 3, covariances=matrices,
                                covariance_epochs=epochs, **arguments)


@pytest.mark.parametrize("change, error, words", [
    ({"ref_frame": "B1950"}, ValueError, 'ref_frame: the frame "B1950" is not one of the program\'s'),
    ({"time_system": "TDB"}, ValueError, 'time_system: the time system "TDB" is not one of the program\'s'),
    ({"center_name": "MOON"}, ValueError, 'center_name: the centre "MOON" is not the Earth'),
    ({"object_name": "A\nB"}, ValueError, "object_name: "),
    ({"object_id": " 1998-067A"}, ValueError, "object_id: "),
    ({"creation_date": "yesterday"}, ValueError, "creation_date: not an epoch"),
    ({"epochs": ["2024-01-01T00:01", "2024-01-01T00:00"]}, ValueError, "epochs: index 1 is not after index 0"),
    ({"epochs": np.array(["NaT", "2024-01-01"], "M8[s]")}, ValueError, "epochs: NaT"),
    ({"epochs": np.array([0, 1], "M8[ps]")}, ValueError, "epochs: below the nanosecond"),
    ({"epochs": np.array(["10000-01-01", "10000-01-02"], "M8[s]")}, ValueError, "epochs: index 0: a year beyond"),
    ({"states": [[7000.0, 0, 0, 0, 7.5, np.nan]] * 2}, ValueError, "states: finite numbers"),
    ({"states": [[7000.0, 0, 0, 0, 7.5]] * 2}, ValueError, r"states: shape \(2, 6\)"),
    ({"object_name": 5}, TypeError, "object_name: str expected"),
])
def test_oem_from_arrays_refuses_what_a_message_cannot_hold(change, error, words):
    arguments = dict(epochs=["2024-01-01T00:00", "2024-01-01T00:01"], states=[[7000.0, 0, 0, 0, 7.5, 0]] * 2,
                     object_name="SAT", object_id="2024-001A", ref_frame="GCRF", time_system="UTC")
    arguments.update(change)
    with pytest.raises(error, match=words):
        orbconv.oem_from_arrays(**arguments)


def test_leap_second_keeps_its_julian_date():
    message = orbconv.parse_odm(OEM.replace("2000-01-01T00:01:00 ", "2016-12-31T23:59:60.5 ")
                                .replace("2000-01-01T00:00:00 ", "2016-12-31T23:59:59 "))
    s = message.segments[0]
    assert s.epochs.tolist()[1] == np.datetime64("2017-01-01T00:00:00.5", "us").tolist()
    assert s.julian_dates[1, 0] == 2457753.5 and s.julian_dates[1, 1] == pytest.approx(1 + 0.5 / 86400, abs=1e-15)


def test_large_ephemeris_reads_into_arrays_without_an_object_per_line(tmp_path):
    n = 200_000
    minutes = np.arange(n)
    epochs = np.datetime64("2024-01-01T00:00", "s") + minutes * np.timedelta64(60, "s")
    angle = minutes * 2 * np.pi / 92.0
    states = np.column_stack([6778.137 * np.cos(angle), 6778.137 * np.sin(angle), np.zeros(n),
                              -7.669 * np.sin(angle), 7.669 * np.cos(angle), np.full(n, 0.001)])
    made = orbconv.oem_from_arrays(epochs, states, object_name="SAT", object_id="2024-001A", ref_frame="GCRF",
                                   time_system="UTC", creation_date="2024-01-01T00:00:00")
    path = tmp_path / "large.oem"
    orbconv.write_odm(made, path)
    blocks = sys.getallocatedblocks()
    message = orbconv.read_odm(path)
    # Python objects made for the message, not for its lines.
    assert sys.getallocatedblocks() - blocks < 2000
    s = message.segments[0]
    assert s.states.shape == (n, 6) and s.states.tobytes() == states.tobytes()
    assert s.epochs.tolist()[-1] == epochs[-1].astype("M8[us]").tolist()
    assert orbconv.write_odm(message) == path.read_text(encoding="utf-8")
