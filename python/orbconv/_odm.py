"""Orbit data messages (CCSDS 502.0 OPM, OMM and OEM, issues 2 and 3) in
the orbconv module: reading them in KVN or XML, their values as text and
their numbers as numpy arrays, writing them back, an ephemeris made from
arrays, an OMM's mean elements as an element set for SGP4.

Units are the standard's, as the file writes them, never converted:
positions in km, velocities in km/s, accelerations in km/s**2, covariances
in km**2, km**2/s and km**2/s**2, angles in degrees. Epochs are in the
message's own TIME_SYSTEM (no time system is converted either).
"""

import collections.abc as _abc
import datetime as _datetime
import io as _io
import os as _os
import types as _types

import numpy as _np

from . import _core
from ._tle import Satellites

__all__ = [
    "OdmError",
    "OdmBlock",
    "OdmSegment",
    "OdmMessage",
    "read_odm",
    "parse_odm",
    "write_odm",
    "oem_from_arrays",
    "satellites_from_omm",
]

# datetime64 units written as they are; coarser ones are written in seconds.
_EPOCH_UNITS = ("s", "ms", "us", "ns")
_OEM_VERSION = "3.0"


class OdmError(ValueError):
    """A message the reader refuses, or an OMM SGP4 cannot take.

    The text is ``FILE:LINE: reason`` (``FILE: reason`` for the whole file).

    Attributes
    ----------
    file : str
        The path read, the file object's name, or ``"<text>"``.
    line : int
        The line, from 1; 0 for the whole file.
    keyword : str
        The keyword (or the XML element) it names, ``""`` for none.
    code : str
        What failed, as a name: ``"wrong_unit"``, ``"missing_keyword"``,
        ``"not_an_epoch"``, ``"frame_not_teme"`` ... (docs/python.md lists them).
    reason : str
        The reason in English, without the file and the line:
        ``"X: the unit [m] is not the standard's [km]"``.
    """

    def __init__(self, message, file, line, keyword, code, reason):
        super().__init__(message)
        self.file = file
        self.line = line
        self.keyword = keyword
        self.code = code
        self.reason = reason

    def __reduce__(self):
        return (type(self), (self.args[0], self.file, self.line, self.keyword, self.code, self.reason))


def _checked(got):
    if isinstance(got, tuple):
        raise OdmError(*got)
    return got


class OdmBlock(_abc.Mapping):
    """One block of a message: its keywords' values as the file writes them.

    A read-only mapping keyword -> value text (``block["X"] == "6503.514000"``,
    in the standard's unit: km, km/s, deg ...), without the comments.

    Attributes
    ----------
    name : str
        ``"header"``, ``"metadata"``, ``"state_vector"``, ``"keplerian"``,
        ``"spacecraft"``, ``"covariance"``, ``"maneuver"``,
        ``"user_defined"``, ``"mean_elements"`` or ``"tle_parameters"``.
    comments : tuple of str
        The block's COMMENT lines, in their order.
    units : mapping of str to str
        The unit of each keyword the file gives one, as written (``"km"``).
    line : int
        The line the block starts at, from 1 (0 for a message made from arrays).
    """

    def __init__(self, name, entries, line=0):
        values, units, comments = {}, {}, []
        for keyword, value, unit, at in entries:
            line = line or at
            if keyword == "COMMENT":
                comments.append(value)
                continue
            values[keyword] = value
            if unit is not None:
                units[keyword] = unit
        self.name = name
        self.line = line
        self.comments = tuple(comments)
        self.units = _types.MappingProxyType(units)
        self._values = values

    def __getitem__(self, keyword):
        return self._values[keyword]

    def __iter__(self):
        return iter(self._values)

    def __len__(self):
        return len(self._values)

    def number(self, keyword):
        """The value of `keyword` as a float, in its unit (``units`` or the
        standard's: km, km/s, deg ...), read as the reader reads numbers.

        Raises KeyError for a keyword the block has not, ValueError for a
        value that is not a number.
        """
        value = _core.odm_number(self[keyword])
        if value is None:
            raise ValueError(f"{keyword}: {self[keyword]!r} is not a number")
        return value

    def __repr__(self):
        return f"<OdmBlock {self.name}: {dict(self._values)!r}>"


class OdmSegment:
    """One segment of a message (an OPM and an OMM have one, an OEM one or more).

    Attributes
    ----------
    metadata : OdmBlock
        OBJECT_NAME, OBJECT_ID, CENTER_NAME, REF_FRAME, TIME_SYSTEM, ... as text.
    blocks : tuple of OdmBlock
        An OPM's or an OMM's data blocks in the file's order (empty for an OEM).
    epochs : ndarray of datetime64[us], shape (n,)
        The epochs of ``states`` in the segment's TIME_SYSTEM, not converted,
        rounded to the microsecond (a leap second 23:59:60 shows as the next
        day's first second: ``julian_dates`` keep it). An OEM's ephemeris
        lines; an OPM's state vector; an OMM's mean elements (with no state).
    julian_dates : ndarray, shape (n, 2), float64
        The same epochs as Julian dates in two parts: the day's 0h and the
        fraction of the day, all the digits the file gives.
    states : ndarray, shape (n, 6), float64
        x, y, z (km), vx, vy, vz (km/s) as the file writes them, in REF_FRAME
        (an OMM: shape (0, 6)).
    accelerations : ndarray, shape (n, 3), float64, or None
        ax, ay, az (km/s**2) of an OEM's lines that give them, NaN on the
        lines that do not; None when no line does.
    covariances : ndarray, shape (m, 6, 6), float64
        The covariance matrices, whole (from the lower triangle the file
        writes), of x, y, z, vx, vy, vz: km**2, km**2/s, km**2/s**2.
    covariance_epochs : ndarray of datetime64[us], shape (m,)
        Their epochs (an OPM's and an OMM's: the state's or the elements').
    covariance_frames : tuple of str
        Their COV_REF_FRAME, ``""`` where the file gives none (REF_FRAME then).
    ephemeris_comments : tuple of str
        An OEM's comments before the segment's first ephemeris line.

    The arrays are read-only views of the message's own numbers, made
    without a Python object per line; ``.copy()`` one to change it.
    """

    def __init__(self, core, k):
        self.metadata = OdmBlock("metadata", core.metadata(k))
        self.blocks = tuple(OdmBlock(name, entries, line) for name, entries, line in core.blocks(k))
        self.ephemeris_comments = tuple(value for keyword, value, _, _ in core.ephemeris_comments(k)
                                        if keyword == "COMMENT")
        arrays = core.arrays(k)
        self.epochs = arrays["epochs"].view("M8[us]")
        self.julian_dates = arrays["julian_dates"]
        self.states = arrays["states"]
        self.accelerations = arrays["accelerations"]
        self.covariances = arrays["covariances"]
        self.covariance_epochs = arrays["covariance_epochs"].view("M8[us]")
        self.covariance_frames = tuple(arrays["covariance_frames"])
        for a in (self.epochs, self.julian_dates, self.states, self.accelerations, self.covariances,
                  self.covariance_epochs):
            if a is not None:
                a.setflags(write=False)

    def block(self, name):
        """The first data block called `name` (see OdmBlock.name), or None."""
        return next((b for b in self.blocks if b.name == name), None)

    @property
    def state_vector(self):
        """An OPM's state vector: EPOCH, X, Y, Z (km), X_DOT, Y_DOT, Z_DOT (km/s)."""
        return self.block("state_vector")

    @property
    def keplerian(self):
        """An OPM's osculating Keplerian elements (km, deg, km**3/s**2), or None."""
        return self.block("keplerian")

    @property
    def spacecraft(self):
        """The spacecraft parameters (MASS kg, areas m**2, coefficients), or None."""
        return self.block("spacecraft")

    @property
    def covariance(self):
        """An OPM's or an OMM's covariance block as text (km**2, km**2/s, km**2/s**2), or None."""
        return self.block("covariance")

    @property
    def maneuvers(self):
        """An OPM's maneuvers, one block each (MAN_DURATION s, MAN_DELTA_MASS kg, MAN_DV_1..3 km/s)."""
        return tuple(b for b in self.blocks if b.name == "maneuver")

    @property
    def user_defined(self):
        """The USER_DEFINED_x parameters (the keywords with their prefix), or None."""
        return self.block("user_defined")

    @property
    def mean_elements(self):
        """An OMM's mean elements (EPOCH, MEAN_MOTION rev/day or SEMI_MAJOR_AXIS km, deg), or None."""
        return self.block("mean_elements")

    @property
    def tle_parameters(self):
        """An OMM's TLE parameters (NORAD_CAT_ID, BSTAR 1/ER, MEAN_MOTION_DOT ...), or None."""
        return self.block("tle_parameters")

    def __repr__(self):
        name = self.metadata.get("OBJECT_NAME", "")
        return f"<OdmSegment {name!r}: {len(self.states)} states, {len(self.covariances)} covariances>"


class OdmMessage:
    """An orbit data message, read (read_odm, parse_odm) or made from arrays
    (oem_from_arrays), every block and comment kept: write_odm gives back
    the text odm's writer gives for it.

    Attributes
    ----------
    type : str
        ``"OPM"``, ``"OMM"`` or ``"OEM"``.
    version : str
        ``"2.0"`` or ``"3.0"``.
    form : str
        ``"kvn"`` or ``"xml"``: the form it was read in.
    file : str
        What errors name it by: the path, ``"<text>"``, ``"<arrays>"``.
    header : OdmBlock
        CCSDS_xxx_VERS, CLASSIFICATION, CREATION_DATE, ORIGINATOR,
        MESSAGE_ID as text, and the header's comments.
    segments : tuple of OdmSegment
        One for an OPM and an OMM; one or more for an OEM.

    A message pickles as its text, in the form it was read in, and reads
    back the same.
    """

    def __init__(self, core):
        self._core = core
        self.type = core.type
        self.form = "xml" if core.xml else "kvn"
        self.file = core.file
        self.header = OdmBlock("header", core.header())
        self.version = self.header.get(f"CCSDS_{self.type}_VERS", "")
        self.segments = tuple(OdmSegment(core, k) for k in range(core.segment_count()))

    @property
    def metadata(self):
        """The first segment's metadata (an OPM's and an OMM's only)."""
        return self.segments[0].metadata

    def sgp4(self):
        """An OMM's mean elements as a Satellites of one, for propagate and
        the tle_to_* functions (TEME states, km and km/s); see
        satellites_from_omm."""
        return satellites_from_omm(self)

    def __repr__(self):
        return f"<OdmMessage {self.type} {self.version} from {self.file!r}: {len(self.segments)} segments>"

    def __reduce__(self):
        return (_from_text, (self._core.write(self._core.xml), self.file))


def _from_text(data, file):
    return OdmMessage(_checked(_core.odm_read_text(data, file)))


def _is_path(source):
    return isinstance(source, (str, bytes, _os.PathLike))


def read_odm(source):
    """An orbit data message (OPM, OMM or OEM; KVN or XML) from a file.

    Parameters
    ----------
    source : str, bytes or path-like, or a file object
        A path (always a path, even a str: a message's text goes to
        :func:`parse_odm`, and a str of several lines is refused), or a
        binary or text file object open for reading.

    Returns
    -------
    OdmMessage
        Values as text and numbers in the file's units (km, km/s, deg),
        epochs in its TIME_SYSTEM. An OEM's lines are read in C++ with the
        GIL released into arrays, without a Python object per line.

    Raises
    ------
    OdmError
        A message the reader refuses, naming the file, the line and the keyword.
    OSError
        A file that cannot be opened or read.
    """
    if _is_path(source):
        path = _os.fsdecode(source)
        if "\n" in path:
            raise ValueError("source: a text of several lines is no path: orbconv.parse_odm reads a message's text")
        with open(path, "rb"):  # OSError as Python words it
            pass
        return OdmMessage(_checked(_core.odm_read_file(_os.fsencode(path))))
    if hasattr(source, "read"):
        data = source.read()
        name = getattr(source, "name", None)
        return parse_odm(data, name if isinstance(name, str) else "<file>")
    raise TypeError(f"source: a path or a file object expected, got {type(source).__name__}")


def parse_odm(text, file="<text>"):
    """An orbit data message (OPM, OMM or OEM; KVN or XML) from its text.

    Parameters
    ----------
    text : str or bytes
        The message (UTF-8 when bytes; a byte order mark and blank lines
        before it are allowed; ``<`` first means XML).
    file : str, optional
        What errors name the text by.

    Returns
    -------
    OdmMessage
        As :func:`read_odm`: km, km/s, deg as written; epochs in the
        message's TIME_SYSTEM.

    Raises
    ------
    OdmError
    """
    if isinstance(text, str):
        text = text.encode("utf-8", "surrogateescape")
    elif not isinstance(text, (bytes, bytearray, memoryview)):
        raise TypeError(f"text: str or bytes expected, got {type(text).__name__}")
    return OdmMessage(_checked(_core.odm_read_text(bytes(text), file)))


def write_odm(message, target=None, *, xml=False):
    """A message's text, as odm's writer lays it out (KVN, or XML with ``xml=True``).

    Every value, unit and comment is written as it was read (km, km/s, deg
    ...: nothing converted), so a message read and written in its own form
    gives the writer's text of it again.

    Parameters
    ----------
    message : OdmMessage
    target : None, str, bytes or path-like, or a file object
        None: the text is returned. A path: the file is replaced whole or
        not at all (a temporary file beside it, then renamed). A file
        object: the text is written to it (str to a text file, UTF-8 bytes
        to a binary one).
    xml : bool, optional
        The XML form instead of KVN.

    Returns
    -------
    str or None
        The text when `target` is None.

    Raises
    ------
    OSError
        A file that cannot be written (the old file is then left as it was).
    """
    if not isinstance(message, OdmMessage):
        raise TypeError(f"message: an OdmMessage expected, got {type(message).__name__}")
    data = message._core.write(bool(xml))
    if target is None:
        return data.decode("utf-8", "surrogateescape")
    if _is_path(target):
        _core.odm_write_file(_os.fsencode(target), data)
        return None
    if hasattr(target, "write"):
        target.write(data.decode("utf-8", "surrogateescape") if isinstance(target, _io.TextIOBase) else data)
        return None
    raise TypeError(f"target: None, a path or a file object expected, got {type(target).__name__}")


def _word(name, value, optional=False):
    """A text value of the metadata or the header, as one KVN value holds it."""
    if value is None and optional:
        return None
    if not isinstance(value, str):
        raise TypeError(f"{name}: str expected, got {type(value).__name__}")
    if not value or value != value.strip() or not value.isprintable():
        raise ValueError(f"{name}: {value!r}: one line of printable text, without blanks at its ends, expected")
    return value


def _epoch_text(name, value):
    if value is None:
        return None
    if isinstance(value, str):
        return _word(name, value)
    try:
        return _np.datetime_as_string(_np.datetime64(value))
    except (ValueError, TypeError):
        raise TypeError(f"{name}: an epoch (str, datetime64 or datetime) expected") from None


def _epoch_ticks(epochs, name="epochs", forward=True):
    """(int64 ticks, unit) of `epochs`: datetime64 in s, ms, us or ns."""
    a = _np.asarray(epochs)
    if a.dtype.kind != "M":
        try:
            a = a.astype("datetime64")
        except (ValueError, TypeError):
            raise TypeError(f"{name}: datetime64 or ISO 8601 text expected") from None
    if a.ndim != 1:
        raise ValueError(f"{name}: shape (n,) expected, got {a.shape}")
    unit, count = _np.datetime_data(a.dtype)
    if unit == "generic" or _np.isnat(a).any():
        raise ValueError(f"{name}: NaT is no epoch")
    target = unit if unit in _EPOCH_UNITS else "s" if unit in ("Y", "M", "W", "D", "h", "m") else "ns"
    b = a.astype(f"M8[{target}]")
    if (b.astype(a.dtype) != a).any():
        raise ValueError(f"{name}: below the nanosecond: an epoch is written to the nanosecond at most")
    ticks = _np.ascontiguousarray(b.view(_np.int64))
    if forward and ticks.size > 1 and (_np.diff(ticks) <= 0).any():
        k = int(_np.flatnonzero(_np.diff(ticks) <= 0)[0])
        raise ValueError(f"{name}: index {k + 1} is not after index {k}: an ephemeris goes forward in time")
    return ticks, target


def _values(name, a, shape):
    try:
        a = _np.asarray(a, dtype=_np.float64)
    except (ValueError, TypeError):
        raise TypeError(f"{name}: numbers expected") from None
    if a.shape != shape:
        raise ValueError(f"{name}: shape {shape} expected, got {a.shape}")
    if not _np.isfinite(a).all():
        raise ValueError(f"{name}: finite numbers expected")
    return _np.ascontiguousarray(a)


# A matrix's upper triangle may differ from its lower one, which is what is
# written, by rounding only: this much of its largest element.
_SYMMETRY = 1e-12


def _covariances(covariances, epochs, frames):
    """(ticks, unit, matrices, frames) of the covariance arguments, or Nones."""
    if covariances is None:
        if epochs is not None or frames is not None:
            raise ValueError("covariance_epochs, covariance_frames: given without covariances")
        return None, "s", None, []
    if epochs is None:
        raise ValueError("covariance_epochs: one epoch per covariance matrix expected")
    ticks, unit = _epoch_ticks(epochs, "covariance_epochs", forward=False)
    m = ticks.shape[0]
    matrices = _values("covariances", covariances, (m, 6, 6))
    largest = _np.abs(matrices).max(axis=(1, 2), initial=0.0)
    asymmetric = (_np.abs(matrices - matrices.transpose(0, 2, 1)).max(axis=(1, 2), initial=0.0) >
                  _SYMMETRY * largest)
    if asymmetric.any():
        raise ValueError(f"covariances: index {int(_np.flatnonzero(asymmetric)[0])} is not symmetric")
    if frames is None:
        frames = []
    elif isinstance(frames, str):
        frames = [_word("covariance_frames", frames)] * m
    else:
        frames = [_word("covariance_frames", f) for f in frames]
    return ticks, unit, matrices, frames


def oem_from_arrays(epochs, states, *, object_name, object_id, ref_frame, time_system, center_name="EARTH",
                    accelerations=None, covariances=None, covariance_epochs=None, covariance_frames=None,
                    originator="ORBCONV", creation_date=None, message_id=None, interpolation=None,
                    interpolation_degree=None, useable_start_time=None, useable_stop_time=None):
    """An OEM (version 3.0) of one segment, made from arrays.

    Parameters
    ----------
    epochs : datetime64 array_like, shape (n,)
        Increasing epochs in `time_system` (datetime64 of any unit, or ISO
        8601 text), written with the decimals of their unit (none for
        seconds, 3, 6 or 9).
    states : array_like, shape (n, 6)
        x, y, z in km and vx, vy, vz in km/s, in `ref_frame`, written as the
        shortest texts that read back to the same doubles.
    object_name, object_id : str
        OBJECT_NAME, OBJECT_ID (the international designator, ``"1998-067A"``).
    ref_frame : str
        A frame the module maps: EME2000, GCRF, ICRF, ITRF2000, ITRF-93,
        ITRF-97, ITRF2005, ITRF2008, ITRF2014, ITRF2020, TEME, TOD, MOD.
    time_system : str
        UTC, TAI, TT, GPS or UT1.
    center_name : str, optional
        EARTH, the only centre the module takes.
    accelerations : array_like, shape (n, 3), optional
        ax, ay, az in km/s**2.
    covariances : array_like, shape (m, 6, 6), optional
        Covariance matrices of x, y, z, vx, vy, vz (km**2, km**2/s,
        km**2/s**2), symmetric; their lower triangle is written.
    covariance_epochs : datetime64 array_like, shape (m,)
        Their epochs, with covariances.
    covariance_frames : str or sequence of str, optional
        Their COV_REF_FRAME (``"RTN"`` ...), one for all or one each; none
        given: the segment's REF_FRAME.
    originator, creation_date, message_id : optional
        The header's ORIGINATOR, CREATION_DATE (default: now, UTC, to the
        second) and MESSAGE_ID.
    interpolation, interpolation_degree, useable_start_time, useable_stop_time : optional
        The metadata's INTERPOLATION (``"HERMITE"``, ``"LAGRANGE"`` ...),
        INTERPOLATION_DEGREE, USEABLE_START_TIME and USEABLE_STOP_TIME.

    Returns
    -------
    OdmMessage
        The message as reading its KVN text gives it; START_TIME and
        STOP_TIME are the first and the last epoch.

    Raises
    ------
    ValueError
        An argument out of place, naming it: a frame or time system the
        module does not map, a centre other than EARTH, epochs that do not
        go forward, numbers that are not finite, text a message cannot hold.
    """
    ticks, unit = _epoch_ticks(epochs)
    n = ticks.shape[0]
    states = _values("states", states, (n, 6))
    if accelerations is not None:
        accelerations = _values("accelerations", accelerations, (n, 3))
    covariance = _covariances(covariances, covariance_epochs, covariance_frames)
    if creation_date is None:
        creation_date = _datetime.datetime.now(_datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S")
    header = [("CCSDS_OEM_VERS", _OEM_VERSION), ("CREATION_DATE", _epoch_text("creation_date", creation_date)),
              ("ORIGINATOR", _word("originator", originator))]
    if message_id is not None:
        header.append(("MESSAGE_ID", _word("message_id", message_id)))
    metadata = [("OBJECT_NAME", _word("object_name", object_name)), ("OBJECT_ID", _word("object_id", object_id)),
                ("CENTER_NAME", _word("center_name", center_name)), ("REF_FRAME", _word("ref_frame", ref_frame)),
                ("TIME_SYSTEM", _word("time_system", time_system))]
    trailing = [("USEABLE_START_TIME", _epoch_text("useable_start_time", useable_start_time)),
                ("USEABLE_STOP_TIME", _epoch_text("useable_stop_time", useable_stop_time)),
                ("INTERPOLATION", _word("interpolation", interpolation, optional=True))]
    if interpolation_degree is not None:
        if isinstance(interpolation_degree, bool) or not isinstance(interpolation_degree, (int, _np.integer)):
            raise TypeError(f"interpolation_degree: an int expected, got {type(interpolation_degree).__name__}")
        trailing.append(("INTERPOLATION_DEGREE", str(int(interpolation_degree))))
    trailing = [(k, v) for k, v in trailing if v is not None]
    core = _core.odm_from_arrays(ticks, unit, states, accelerations, *covariance, header, metadata, trailing)
    return OdmMessage(core)


def satellites_from_omm(messages):
    """The mean elements of OMMs as element sets for SGP4.

    Parameters
    ----------
    messages : OdmMessage or iterable of OdmMessage
        OMMs of MEAN_ELEMENT_THEORY SGP4 with MEAN_MOTION and BSTAR, of
        REF_FRAME TEME and TIME_SYSTEM UTC (SGP4's own frame and time), as
        the catalogues serve them.

    Returns
    -------
    Satellites
        One per message, for :func:`propagate` (TEME states in km and km/s)
        and the tle_to_* functions; ``numbers`` are NORAD_CAT_ID, ``names``
        OBJECT_NAME, ``epochs`` the elements' EPOCH (UTC, datetime64[us]).
        It pickles as the messages' KVN text.

    Raises
    ------
    OdmError
        An OMM SGP4 cannot take, naming its file, line and keyword
        (``code`` ``"not_sgp4_elements"``, ``"no_mean_motion"``,
        ``"no_bstar"``, ``"frame_not_teme"``, ``"time_system_not_utc"`` ...).
    """
    if isinstance(messages, OdmMessage):
        messages = [messages]
    messages = list(messages)
    if not messages:
        raise ValueError("messages: no OMM given")
    for k, m in enumerate(messages):
        if not isinstance(m, OdmMessage):
            raise TypeError(f"messages: index {k}: an OdmMessage expected, got {type(m).__name__}")
        if m.type != "OMM":
            raise ValueError(f"messages: index {k}: an {m.type}, not an OMM")
    file = messages[0].file if len(messages) == 1 else "<messages>"
    return Satellites(_checked(_core.tle_of_omms([m._core for m in messages], file)))


def _satellites_of_texts(texts, file):
    """Satellites of OMMs given as their KVN texts, as they pickle."""
    return satellites_from_omm([_from_text(t.encode("utf-8", "surrogateescape"), file) for t in texts])
