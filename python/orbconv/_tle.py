"""Element sets (TLE) in the orbconv module: reading them, propagating them
by SGP4, and their states in every frame the module converts to."""

import datetime as _datetime
import os as _os

import numpy as _np

from . import _core, _foreign

__all__ = [
    "TleError",
    "Satellites",
    "read_tle",
    "parse_tle",
    "propagate",
    "tle_to_teme",
    "tle_to_gcrs",
    "tle_to_itrs",
    "tle_to_ask",
    "tle_to_j2000",
    "tle_to_gvsk",
    "tle_to_gisk",
]

# datetime64 units taken as they are; the others are brought to one of these.
_TICK_UNITS = ("D", "s", "ms", "us", "ns")
_TO_DAYS = ("Y", "M", "W")
_TO_SECONDS = ("h", "m")
_MAX_JOBS = _core.MAX_JOBS


class TleError(ValueError):
    """A text the element set reader refuses.

    Attributes
    ----------
    file : str
        The file, as given to :func:`read_tle`, or ``"<text>"``.
    line, column : int
        Where, from 1; 0 for the whole text or the whole line.
    reason : str
        Why, in English: ``"checksum: checksum 4 does not match the line,
        whose digits and minus signs give 2"``.
    """

    def __init__(self, message, file, line, column, reason):
        super().__init__(message)
        self.file = file
        self.line = line
        self.column = column
        self.reason = reason

    def __reduce__(self):
        return (type(self), (self.args[0], self.file, self.line, self.column, self.reason))


class Satellites:
    """Element sets read and made ready for SGP4.

    Attributes
    ----------
    numbers : ndarray of str
        The catalogue numbers as the file gives them (``"25544"``,
        ``"A0001"`` in the alpha-5 form).
    names : ndarray of str
        The name lines of three-line sets, ``""`` for two-line sets.
    epochs : ndarray of datetime64[us]
        The sets' epochs, UTC.

    ``len()`` counts the sets, and ``satellites[a:b]`` (or one index) is a
    part of them: Dask's workers take parts by satellites. A Satellites
    pickles as the lines it was read from (or the OMMs it was made from,
    orbconv.satellites_from_omm), and reads back the same.
    """

    def __init__(self, core):
        self._core = core

    def __len__(self):
        return len(self._core)

    def __getitem__(self, key):
        n = len(self)
        if isinstance(key, slice):
            start, stop, step = key.indices(n)
            if step != 1:
                raise ValueError("satellites: only a slice of step 1 is taken")
            return Satellites(self._core.take(start, max(start, stop)))
        k = int(key)
        if not -n <= k < n:
            raise IndexError(f"satellites: index {key} out of range for {n} sets")
        k %= n
        return Satellites(self._core.take(k, k + 1))

    @property
    def numbers(self):
        return _np.array(self._core.numbers(), dtype=str)

    @property
    def names(self):
        return _np.array(self._core.names(), dtype=str)

    @property
    def epochs(self):
        return self._core.epochs_us().view("M8[us]")

    def __repr__(self):
        return f"<Satellites: {len(self)} element sets from {self._core.file!r}>"

    def __reduce__(self):
        if self._core.from_omm:
            from ._odm import _satellites_of_texts  # noqa: PLC0415
            return (_satellites_of_texts, (self._core.texts(), self._core.file))
        return (_from_texts, ("".join(self._core.texts()), self._core.file))


def _from_texts(text, file):
    return _parse(text, file)


def _parse(text, file):
    got = _core.read_tle(text, file)
    if isinstance(got, tuple):
        message, where, line, column, _reason = got
        raise TleError(message, where, line, column, message.split(": ", 1)[-1] if where or line else message)
    return Satellites(got)


def read_tle(path):
    """The element sets of a file of two- and three-line sets.

    Parameters
    ----------
    path : str or path-like

    Returns
    -------
    Satellites

    Raises
    ------
    TleError
        A line the reader refuses: names the file, the line, the column and
        the reason (a checksum that does not match, a field out of format).
    OSError
        A file that cannot be read.

    Examples
    --------
    >>> sats = orbconv.read_tle("sets.tle")            # doctest: +SKIP
    >>> sats.numbers                                   # doctest: +SKIP
    array(['00005', '06251', '09880', '28129'], dtype='<U5')
    """
    path = _os.fsdecode(path)
    with open(path, "rb") as f:
        data = f.read()
    return _parse(data.decode("utf-8", "surrogateescape"), path)


def parse_tle(text, file="<text>"):
    """The element sets of a text, or of an iterable of lines.

    Parameters
    ----------
    text : str or iterable of str
    file : str, optional
        What errors name the text by.

    Returns
    -------
    Satellites
    """
    if not isinstance(text, str):
        text = "".join(line if line.endswith("\n") else line + "\n" for line in text)
    return _parse(text, file)


def _jobs(jobs):
    if isinstance(jobs, bool) or not isinstance(jobs, (int, _np.integer)):
        raise TypeError(f"jobs: an int expected, got {type(jobs).__name__}")
    if not 0 <= jobs <= _MAX_JOBS:
        raise ValueError(f"jobs: 0 (one per core) to {_MAX_JOBS} expected, got {jobs}")
    return int(jobs)


def _satellites(satellites):
    if not isinstance(satellites, Satellites):
        raise TypeError(f"satellites: a Satellites (orbconv.read_tle) expected, got {type(satellites).__name__}")
    return satellites


def _times(satellites, times):
    """(kind, array, unit, m): datetime64 ticks common to every set, or
    minutes since each set's epoch as an (n, m) array."""
    if _foreign.is_quantity(times):
        times = _foreign.in_unit("times", times, "min")  # a Quantity of time: minutes since the epoch
    else:
        times = _foreign.dates_of(times)  # astropy Time, pandas dates, an aware datetime
    if isinstance(times, _datetime.date):
        times = [times]
    a = _np.asarray(times)
    if a.dtype.kind == "O" and a.size and all(isinstance(x, _datetime.date) for x in a.flat):
        # datetime objects, aware ones at their UTC instant.
        a = _np.array([_foreign.instant(x) for x in a.flat]).reshape(a.shape)
    if a.dtype.kind in "OUS":
        try:
            a = a.astype("M8[us]")
        except (ValueError, TypeError):
            raise TypeError("times: datetime64, ISO 8601 str or minutes since the epoch (float) expected") from None
    if a.dtype.kind == "M":
        if a.ndim > 1:
            raise ValueError(f"times: dates of shape (times,) expected, got {a.shape}")
        a = a.reshape(-1)
        unit, count = _np.datetime_data(a.dtype)
        if unit == "generic":
            raise ValueError("times: NaT is no time")
        if unit in _TO_DAYS or (unit == "D" and count != 1):
            a = a.astype("M8[D]")
        elif unit in _TO_SECONDS or (unit in _TICK_UNITS and count != 1):
            a = a.astype("M8[s]" if unit in _TO_SECONDS else f"M8[{unit}]")
        elif unit not in _TICK_UNITS:
            a = a.astype("M8[ns]")  # below a nanosecond: the span of such units is within that of ns
        if _np.isnat(a).any():
            raise ValueError(f"times: NaT at index {int(_np.flatnonzero(_np.isnat(a))[0])}")
        unit = _np.datetime_data(a.dtype)[0]
        return "ticks", _np.ascontiguousarray(a.view(_np.int64)), unit, a.shape[0]
    if a.dtype.kind in "iuf":
        a = a.astype(_np.float64)
        n = len(satellites)
        if a.ndim == 0:
            a = a.reshape(1)
        if a.ndim == 1:
            a = _np.broadcast_to(a, (n, a.shape[0]))
        elif a.ndim != 2 or a.shape[0] != n:
            raise ValueError(f"times: minutes of shape (times,) or ({n}, times) expected, got {a.shape}")
        if not _np.isfinite(a).all():
            raise ValueError("times: minutes since the epoch must be finite numbers")
        return "minutes", _np.ascontiguousarray(a), "", a.shape[1]
    raise TypeError(f"times: datetime64 or minutes since the epoch expected, got dtype {a.dtype}")


def propagate(satellites, times, *, jobs=1):
    """Each satellite by SGP4 at each time: TEME states and the theory's faults.

    Parameters
    ----------
    satellites : Satellites
    times : datetime64 array_like, shape (m,), or float array_like
        UTC dates common to every satellite (numpy datetime64 of any unit,
        years past 2262 included, or ISO 8601 text); or minutes since each
        satellite's epoch, shape (m,) for all or (satellites, m).
    jobs : int, optional
        Threads to propagate on, by parts of the satellites (0: one per
        core); the results are the same for any number.

    Returns
    -------
    states : ndarray, shape (satellites, m, 6), float64
        x, y, z (km), vx, vy, vz (km/s) in TEME; zeros where it failed.
    faults : ndarray, shape (satellites, m), int32
        0, or the theory's fault code: 1 mean eccentricity out of range,
        2 mean motion below zero, 3 perturbed eccentricity out of range,
        4 semi-latus rectum below zero, 6 decayed, 7 a time beyond the
        theory's reach (more than 1e8 minutes from the epoch).

    The GIL is released while it propagates.
    """
    satellites = _satellites(satellites)
    kind, payload, unit, _ = _times(satellites, times)
    return _core.tle_propagate(satellites._core, kind, payload, unit, _jobs(jobs))


def _tle_convert(frame, satellites, times, *, errors, jobs, since_freeze=None, earth_radius=0.0, eop=None):
    # Imported here: the package imports this module.
    from . import ConversionError, EarthOrientationWarning, _notice_words, _real  # noqa: PLC0415
    import warnings  # noqa: PLC0415

    satellites = _satellites(satellites)
    if errors not in ("raise", "mask"):
        raise ValueError(f"errors: 'raise' or 'mask' expected, got {errors!r}")
    kind, payload, unit, _ = _times(satellites, times)
    earth_radius = _real("earth_radius", earth_radius, "km")
    if since_freeze is not None:
        since_freeze = _real("since_freeze", since_freeze, "s")
    got, failed, first, notices = _core.tle_convert(satellites._core, f"tle-to-{frame}", kind, payload, unit,
                                                    since_freeze, earth_radius, eop, errors == "mask", _jobs(jobs))
    for text in notices:
        warnings.warn(_notice_words(text, eop), EarthOrientationWarning, stacklevel=3)
    if first is not None and errors == "raise":
        s, t, reason, code = first
        raise ConversionError((s, t), f"set {satellites.numbers[s]}: {reason}", code, "")
    return (got, failed) if errors == "mask" else got


_COMMON = """satellites : Satellites
    times : datetime64 array_like, shape (m,), or float array_like
        UTC dates common to every satellite (datetime64 of any unit, or ISO
        8601 text), or minutes since each satellite's epoch, (m,) or
        (satellites, m).{extra}
    errors : {{"raise", "mask"}}, optional
        ``"raise"``: a time SGP4 cannot reach (a fault of the theory) or
        that the conversion refuses raises ConversionError, its ``row`` the
        (satellite, time) index; ``"mask"``: its results are NaN and the
        function returns ``(results, failed)``.
    jobs : int, optional
        Threads, by parts of the satellites (0: one per core); the same
        results for any number.

    Returns
    -------
    ndarray, shape (satellites, m, {columns})
        {columns_text}"""


def _doc(title, frame_text, columns, columns_text, extra=""):
    return (f"{title}\n\n    {frame_text}\n\n    Parameters\n    ----------\n    "
            + _COMMON.format(extra=extra, columns=columns, columns_text=columns_text))


_STATE = "X, Y, Z (km), Vx, Vy, Vz (m/s)."


def tle_to_teme(satellites, times, *, errors="raise", jobs=1):
    return _tle_convert("teme", satellites, times, errors=errors, jobs=jobs)


def tle_to_ask(satellites, times, *, errors="raise", jobs=1):
    return _tle_convert("ask", satellites, times, errors=errors, jobs=jobs)


def tle_to_j2000(satellites, times, *, errors="raise", jobs=1):
    return _tle_convert("j2000", satellites, times, errors=errors, jobs=jobs)


def tle_to_gvsk(satellites, times, *, earth_radius=0.0, errors="raise", jobs=1):
    return _tle_convert("gvsk", satellites, times, errors=errors, jobs=jobs, earth_radius=earth_radius)


def tle_to_gisk(satellites, times, *, since_freeze, errors="raise", jobs=1):
    return _tle_convert("gisk", satellites, times, errors=errors, jobs=jobs, since_freeze=since_freeze)


def tle_to_gcrs(satellites, times, *, eop=None, eop_format=None, dut1=None, xp=None, yp=None, dx=None, dy=None,
                errors="raise", jobs=1):
    from ._iau import _earth_orientation  # noqa: PLC0415
    return _tle_convert("gcrs", satellites, times, errors=errors, jobs=jobs,
                        eop=_earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy))


def tle_to_itrs(satellites, times, *, eop=None, eop_format=None, dut1=None, xp=None, yp=None, dx=None, dy=None,
                errors="raise", jobs=1):
    from ._iau import _earth_orientation  # noqa: PLC0415
    return _tle_convert("itrs", satellites, times, errors=errors, jobs=jobs,
                        eop=_earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy))


_EOP_EXTRA = """
    eop, eop_format, dut1, xp, yp, dx, dy : optional
        Earth orientation data, as :func:`teme_to_gcrs` takes them."""

tle_to_teme.__doc__ = _doc("Element sets by SGP4 in TEME, the theory's own frame.",
                           "The states SGP4 gives, velocities in m/s as the module's rows.", 6, _STATE)
tle_to_ask.__doc__ = _doc("Element sets by SGP4 in the absolute frame (АСК).",
                          "TEME turned by the equation of the equinoxes of the program's IAU 1980 nutation at "
                          "each instant, as the windows turn an element set's state.", 6, _STATE)
tle_to_j2000.__doc__ = _doc("Element sets by SGP4 in J2000, through the absolute frame (ask_to_j2000).",
                            "As tle_to_ask, then ask_to_j2000.", 6, _STATE)
tle_to_gvsk.__doc__ = _doc("Element sets by SGP4 in the Greenwich rotating frame (ГВСК).",
                           "As tle_to_ask, then ask_to_gvsk.", 9,
                           _STATE + " Then latitude, longitude (deg) and height (km) over a sphere of "
                           "earth_radius.", "\n    earth_radius : float, optional\n        km, as ask_to_gvsk.")
tle_to_gisk.__doc__ = _doc("Element sets by SGP4 in the Greenwich frozen frame (ГИСК).",
                           "As tle_to_ask, then ask_to_gisk.", 6, _STATE,
                           "\n    since_freeze : float\n        s, the time since freezing, as ask_to_gisk.")
tle_to_gcrs.__doc__ = _doc("Element sets by SGP4 in the GCRS (teme_to_gcrs, UTC).",
                           "The IAU 2006/2000A chain of teme_to_gcrs at each row's UTC instant.", 6, _STATE,
                           _EOP_EXTRA)
tle_to_itrs.__doc__ = _doc("Element sets by SGP4 in the ITRS (teme_to_itrs, UTC).",
                           "The IAU 2006/2000A chain of teme_to_itrs at each row's UTC instant.", 6, _STATE,
                           _EOP_EXTRA)
