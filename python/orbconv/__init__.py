"""orbconv: the conversions of orbconv-batch over numpy arrays.

Each function converts an array of rows in one call, with the GIL released
while it converts, and gives to the bit the numbers ``orbconv-batch`` writes
for the same rows: both run the same per-row converter.

Units are the screen's: positions in km, velocities in m/s, angles in
degrees, heights in km, the time since freezing in seconds. Dates are UT:

* ``numpy.datetime64`` values (any unit), or an array of them;
* ISO 8601 strings, as ``orbconv-batch`` reads them
  (``"2024-03-01"``, ``"2024-03-01T12:00:00.25Z"``);
* the date panel's six fields per row, an ``(..., 6)`` array of year,
  month, day, hour, minute, second (a single date: six numbers);
* ``datetime`` objects, pandas dates and astropy ``Time``: a time-zone aware
  date at the UTC instant it names, a ``Time`` in UTC (its scale honoured).

The rows, the dates and the time since freezing broadcast against each
other as numpy broadcasts arrays: a single date applies to every row, as
``--date`` does, and a single state to every date. Rows may have any
leading shape; the results keep it. astropy Quantities are converted by
their units.

A row that cannot be converted raises :class:`ConversionError` naming its
index and the reason; with ``errors="mask"`` its results are NaN instead and
the function returns ``(results, failed)``, ``failed`` a boolean array.
"""

import datetime as _datetime
import math as _math
import numbers as _numbers
import warnings as _warnings

import numpy as _np

from . import _core, _foreign

# The project's version, compiled into the core from CMakeLists.txt's
# project(); the package's metadata is read from the same line.
__version__ = _core.__version__

__all__ = [
    "ConversionError",
    "columns",
    "julian_date",
    "elements_to_state",
    "state_to_elements",
    "ask_to_j2000",
    "j2000_to_ask",
    "ask_to_gvsk",
    "gvsk_to_ask",
    "ask_to_gisk",
    "gisk_to_ask",
]


class ConversionError(ValueError):
    """A row that could not be converted.

    Attributes
    ----------
    row : int or tuple of int
        Index of the row in the result: a tuple for rows of more than one
        axis.
    reason : str
        Why, in the words of ``orbconv-batch``'s messages, in English
        (``"conversion failed: ..."``, ``"bad date: ..."``).
    code : str or None
        Why, as a code for a program to read: ``"bad_date"``,
        ``"not_finite"``, ``"conversion_failed"``, ...
    detail : str or None
        The code below it where there is one: the date's
        (``"day_out_of_range"``), the failure's (``"fault"``,
        ``"domain_error"``, ``"result_not_finite"``, ``"refused"``); ``""``
        where there is none.
    """

    def __init__(self, row, reason, code=None, detail=None):
        super().__init__(f"row {row}: {reason}")
        self.row = row
        self.reason = reason
        self.code = code
        self.detail = detail

    def __reduce__(self):
        return (type(self), (self.row, self.reason, self.code, self.detail))


class EarthOrientationWarning(UserWarning):
    """What the results of an IAU conversion rest on besides their inputs:
    zero Earth orientation data assumed, a date past the reach of ERFA's
    leap-second table, an Earth orientation file without dX, dY for a date;
    and, when a call names no data, the data found (the data folder of
    ``orbconv-batch eop-update``, python3-astropy's file, or none) with its
    days, and its age when its last observed day is more than 30 days ago.
    The same notices ``orbconv-batch`` writes on standard error."""


# The input modes of the orbit panel, as orbconv-batch's options name them.
_SIZE = {"axis": True, "heights": False}
_ANOMALY = {"true": True, "eccentric": False}
_FROM_NODE = {"perigee": True, "latitude": False}
_ERRORS = ("raise", "mask")
_MAX_JOBS = _core.MAX_JOBS  # as orbconv-batch's --jobs

# Values of a date panel row: year, month, day, hour, minute, second.
_PANEL = 6
# datetime64 units taken as they are; others are brought to one of these, or
# for units below a nanosecond, written as text for the date reader.
_TICK_UNITS = ("D", "s", "ms", "us", "ns")
_TO_DAYS = ("Y", "M", "W")
_TO_SECONDS = ("h", "m")
# Each column's unit, by its name, as astropy spells it ("" for none).
_UNITS = _core.column_units()


def _contiguous(a, dtype=None):
    # C order and aligned: an array that came through pickle (as Dask sends
    # partitions) may start at any byte. Unlike ascontiguousarray, keeps a
    # single value 0-d.
    return _np.require(_np.asarray(a, dtype=dtype), requirements=("C", "A"))


def _native(a):
    """`a` in the byte order the core reads: datetime64 ticks as the
    machine's integers, str code points little-endian (as numpy holds them
    here). FITS, HDF5 and the network give big-endian arrays."""
    want = a.dtype.newbyteorder("<" if a.dtype.kind == "U" else "=")
    return a if a.dtype == want else a.astype(want)


def _choice(name, value, choices):
    if not isinstance(value, str):
        raise TypeError(f"{name}: a str expected, got {type(value).__name__}")
    if value not in choices:
        words = " or ".join(repr(c) for c in choices)
        raise ValueError(f"{name}: {words} expected, got {value!r}")
    return value


def _real(name, value, unit=None):
    """A finite real number given as an option; a Quantity in `unit`."""
    if unit is not None:
        value = _foreign.in_unit(name, value, unit)
    if isinstance(value, (bool, _np.bool_)) or not isinstance(value, _numbers.Real):
        raise TypeError(f"{name}: a real number expected, got {type(value).__name__}")
    x = float(value)
    if not _np.isfinite(x):
        raise ValueError(f"{name}: a finite number expected, got {x!r}")
    return x


def _real_array(name, a):
    """`a` as float64, refusing what is not a real number or would lose digits."""
    kind = a.dtype.kind
    if kind in "iu" or (kind == "f" and a.dtype.itemsize <= 8):
        return _contiguous(a, _np.float64)
    if kind == "f":
        raise TypeError(f"{name}: dtype {a.dtype} would lose digits as float64")
    raise TypeError(f"{name}: real numbers expected, got dtype {a.dtype}")


def _column_words(typed):
    """The columns with their units: "X Y Z in km, Vx Vy Vz in m/s"."""
    groups = []
    for c in typed:
        unit = _UNITS[c]
        if groups and groups[-1][1] == unit:
            groups[-1][0].append(c)
        else:
            groups.append(([c], unit))
    return ", ".join(" ".join(names) + (f" in {unit}" if unit else " without unit") for names, unit in groups)


def _rows(name, rows, typed):
    """Rows of `typed` values: a float64 array of shape (..., k), and whether
    they came as a structured array (whose fields name the columns)."""
    if _foreign.is_quantity(rows) and rows.dtype.names is None:
        raise TypeError(f"{name}: a Quantity has one unit for all columns, and the columns have theirs "
                        f"({_column_words(typed)}): give numbers in those units, or a structured Quantity "
                        f"with a unit for each field")
    if isinstance(rows, (_np.ndarray, _np.void)) and rows.dtype.names is not None:
        missing = [c for c in typed if c not in rows.dtype.names]
        if missing:
            raise ValueError(
                f"{name}: structured array without field {missing[0]!r} (fields {' '.join(typed)} expected)")
        cols = [_real_array(f"{name}[{c!r}]", _np.asarray(_foreign.in_unit(f"{name}[{c!r}]", rows[c], _UNITS[c])))
                for c in typed]
        return _contiguous(_np.stack(cols, axis=-1)), True
    a = _np.asarray(rows)
    k = len(typed)
    if a.ndim == 0 or a.shape[-1] != k:
        raise ValueError(f"{name}: shape (..., {k}) expected ({' '.join(typed)}), got {a.shape}")
    return _real_array(name, a), False


def _object_dates(a):
    """An array of Python objects as text or datetime64, or None."""
    if all(isinstance(x, str) for x in a.flat):
        return a.astype(str)
    if all(isinstance(x, _datetime.date) for x in a.flat):
        # Aware ones at their UTC instant, pandas' Timestamps to the nanosecond.
        if any(_foreign.is_aware(x) or hasattr(x, "to_datetime64") for x in a.flat):
            return _np.array([_foreign.instant(x) for x in a.flat]).reshape(a.shape)
        return a.astype("M8[us]")
    return None


def _date_array(dates, scale="utc"):
    """The dates as an array of one of the forms the core reads: (kind, array,
    unit); the array's shape, less the date panel's six fields, is the dates'.
    An astropy Time is given in `scale`, the scale the dates are read in."""
    dates = _foreign.dates_of(dates, scale)
    if isinstance(dates, (_datetime.date, _np.datetime64)):
        dates = _np.datetime64(dates)
    a = _native(_np.asarray(dates))
    if a.dtype.kind == "O":
        a = _object_dates(a) if a.size else a
        if a is None:
            raise TypeError("dates: datetime64, ISO 8601 str or the date panel's six fields expected, "
                            "got objects of another kind")
    if a.dtype.kind == "M":
        unit, count = _np.datetime_data(a.dtype)
        if unit == "generic":  # only NaT has no unit
            a, unit = a.astype("M8[D]"), "D"
        if unit in _TO_DAYS or (unit == "D" and count != 1):
            a = a.astype("M8[D]")
        elif unit in _TO_SECONDS or (unit in _TICK_UNITS and count != 1):
            a = a.astype("M8[s]" if unit in _TO_SECONDS else f"M8[{unit}]")
        elif unit not in _TICK_UNITS:
            # Below a nanosecond: the ISO text, read as orbconv-batch reads it.
            return "text", _contiguous(_np.datetime_as_string(a, unit=unit)), ""
        unit = _np.datetime_data(a.dtype)[0]
        return "ticks", _contiguous(a).view(_np.int64), unit
    if a.ndim == 1 and a.shape[0] == 0:
        return "panel", _np.zeros((0, _PANEL)), ""
    if a.dtype.kind in "US":
        return "text", _contiguous(a), ""
    if a.dtype.kind in "iuf" and a.ndim >= 1 and a.shape[-1] == _PANEL:
        return "panel", _real_array("dates", a), ""
    if a.dtype.kind in "iuf":
        raise ValueError(f"dates: date panel fields of shape (..., 6) expected, got {a.shape}")
    raise TypeError(f"dates: datetime64, ISO 8601 str or the date panel's six fields expected, got dtype {a.dtype}")


def _since_freeze(value):
    """The time since freezing, s: a 0-d array for one value, or an array."""
    if value is None:
        raise TypeError("since_freeze: the time since freezing, s, is required")
    value = _foreign.in_unit("since_freeze", value, "s")
    a = _np.asarray(value)
    if a.ndim == 0:
        return _np.array(_real("since_freeze", a.item() if a.dtype.kind in "iuf" else value))
    return _real_array("since_freeze", a)


def _broadcast(shapes):
    """The shape of the rows the arguments' shapes broadcast to, as numpy
    broadcasts them; one that does not broadcast is named."""
    distinct = {s for _, s in shapes if s != ()}
    if len(distinct) <= 1:  # the usual call: nothing to broadcast
        return distinct.pop() if distinct else ()
    shape, before = (), []
    for name, s in shapes:
        try:
            shape = _np.broadcast_shapes(shape, s)
        except ValueError:
            raise ValueError(f"{name}: shape {s} does not broadcast against the shape {shape} of "
                             f"{' and '.join(before)}") from None
        before.append(name)
    return shape


def _flat(a, shape, tail=()):
    """`a`, C-contiguous, broadcast to `shape` + `tail` as a C-contiguous
    array of prod(shape) rows; a copy only where broadcasting repeats values."""
    if a.shape != shape + tail:
        a = _contiguous(_np.broadcast_to(a, shape + tail))
    return a.reshape((_prod(shape),) + tail)


def _prod(shape):
    n = 1
    for s in shape:
        n *= s
    return n


def _apart(a, out):
    """`a`, or a copy of it where it overlaps `out`: the rows are read as the
    results are written, so a row would read results written before it (as
    numpy's ufuncs, the module then reads a temporary). Both are C-contiguous,
    where bounds that overlap are memory shared."""
    return a.copy() if isinstance(a, _np.ndarray) and _np.may_share_memory(a, out) else a


def _modes(size, anomaly, from_node):
    return (_SIZE[_choice("size", size, tuple(_SIZE))], _ANOMALY[_choice("anomaly", anomaly, tuple(_ANOMALY))],
            _FROM_NODE[_choice("from_node", from_node, tuple(_FROM_NODE))])


def columns(conversion, *, size="axis", anomaly="true", from_node="perigee"):
    """The columns a conversion reads and writes.

    Parameters
    ----------
    conversion : str
        The conversion as ``orbconv-batch`` names it (``"ask-to-j2000"``,
        ``"АСК-to-ГВСК"``).
    size, anomaly, from_node : str
        The input modes of ``elements_to_state``.

    Returns
    -------
    (typed, results) : tuple of two lists of str
        The names of a row's typed values and of the result columns; the
        fields a structured array of rows holds, and those it gets back.
        Their units are the conversion's: X, Y, Z in km, Vx, Vy, Vz in m/s,
        angles in deg, T in s (the conversion's docstring lists them).

    Examples
    --------
    >>> orbconv.columns("ask-to-gvsk")[1]
    ['X', 'Y', 'Z', 'Vx', 'Vy', 'Vz', 'latitude', 'longitude', 'height']
    """
    if not isinstance(conversion, str):
        raise TypeError(f"conversion: a str expected, got {type(conversion).__name__}")
    typed, results, _, _ = _core.columns(conversion, *_modes(size, anomaly, from_node))
    return typed, results


def _out(out, shape, columns, structured):
    """The caller's array for the results, checked, as rows: the core writes into it."""
    if out is None:
        return None
    if structured:
        raise TypeError("out: not taken with structured rows")
    if _foreign.is_quantity(out):
        raise TypeError("out: a float64 numpy array expected, got a Quantity: the results are numbers in the "
                        "columns' units")
    if not isinstance(out, _np.ndarray) or out.dtype != _np.float64:
        raise TypeError(f"out: a float64 numpy array expected, got {getattr(out, 'dtype', type(out).__name__)}")
    want = shape + (columns,)
    if out.shape != want:
        raise ValueError(f"out: shape {want} expected, got {out.shape}")
    if not (out.flags.c_contiguous and out.flags.aligned and out.flags.writeable):
        raise ValueError("out: a C-contiguous, aligned, writeable array expected")
    return out.reshape(_prod(shape), columns)


def _jobs(jobs):
    if isinstance(jobs, (bool, _np.bool_)) or not isinstance(jobs, _numbers.Integral):
        raise TypeError(f"jobs: an int expected, got {type(jobs).__name__}")
    if not 0 <= jobs <= _MAX_JOBS:
        raise ValueError(f"jobs: 0 (one per core) to {_MAX_JOBS} expected, got {jobs}")
    return int(jobs)


def _row_index(row, shape):
    """The index of a failed row in the result: an int for rows in a line,
    a tuple for more axes."""
    if len(shape) <= 1:
        return row
    return tuple(int(k) for k in _np.unravel_index(row, shape))


# What each conversion reads and gives, by (conversion, modes): asked of the
# core once.
_COLUMNS = {}
_FLOAT64 = _np.dtype(_np.float64)


def _columns_of(conversion, modes):
    key = (conversion, modes)
    got = _COLUMNS.get(key)
    if got is None:
        got = _COLUMNS[key] = _core.columns(conversion, *modes)
    return got


def _plain_rows(values, dates, typed, uses_date):
    """The usual call, recognised without the general path's cost (a call of
    one row is mostly that cost): float64 rows in C order, one or a line of
    them, and one datetime64 date in a unit the core reads. The rows and the
    date (a datetime64 scalar, whose ticks the core reads) and its unit, or
    None for any other call."""
    if (type(values) is not _np.ndarray or values.dtype != _FLOAT64 or not 1 <= values.ndim <= 2
            or values.shape[-1] != len(typed) or not values.flags.c_contiguous or not values.flags.aligned):
        return None
    if not uses_date:
        return values, (None, "")
    if type(dates) is not _np.datetime64:
        return None
    unit, count = _np.datetime_data(dates.dtype)
    if count != 1 or unit not in _TICK_UNITS:
        return None
    return values, (dates, unit)  # the core reads the ticks from the scalar's buffer


_NOTICE_WORDS = {}  # a notice of the core, in the module's words
# Zero data as eop="none" asks for it: the choice, not a lack.
_ZERO_CHOSEN_WORDS = ('Earth orientation zero, as eop="none" asks: UT1 - UTC, polar motion and the celestial pole '
                      'offsets are 0')
_CHOSEN_ZERO = []  # the zero orientation of eop="none", made once


def _chosen_zero_orientation():
    """The zero Earth orientation that eop="none" asks for: its notice is
    worded as a choice."""
    if not _CHOSEN_ZERO:
        _CHOSEN_ZERO.append(_core.earth_orientation("", "", None, None, None, None, None))
    return _CHOSEN_ZERO[0]


def _notice_words(text, eop):
    """A notice of the core in the module's words, for the Earth orientation
    `eop` of the call."""
    if text == _core.ZERO_EOP_NOTICE and _CHOSEN_ZERO and eop is _CHOSEN_ZERO[0]:
        return _ZERO_CHOSEN_WORDS
    words = _NOTICE_WORDS.get(text)
    if words is None:
        if len(_NOTICE_WORDS) > 64:  # notices that name files and days: kept few
            _NOTICE_WORDS.clear()
        words = _NOTICE_WORDS[text] = text.replace("(--eop, or --dut1, --xp, --yp, --dx, --dy)",
                                                   "(eop=, or dut1=, xp=, yp=, dx=, dy=)")
    return words


def _warn_notices(notices, eop):
    """The notices of an IAU conversion as warnings, at the line that called
    the module's function."""
    for text in notices:
        _warnings.warn(_notice_words(text, eop), EarthOrientationWarning, stacklevel=4)


def _convert(conversion, values, dates=None, *, since_freeze=None, earth_radius=0.0, modes=(True, True, True),
             errors="raise", out=None, jobs=1, values_name="states", eop=None, time_scale="utc"):
    typed, results, uses_date, uses_since_freeze = _columns_of(conversion, modes)
    if (errors == "raise" and out is None and type(jobs) is int and 0 <= jobs <= _MAX_JOBS and typed
            and not uses_since_freeze and type(earth_radius) is float and _math.isfinite(earth_radius)):
        plain = _plain_rows(values, dates, typed, uses_date)
        if plain is not None:
            rows, (tick, unit) = plain
            n = 1 if rows.ndim == 1 else rows.shape[0]
            kind = "none" if tick is None else "tick"
            if eop is None:
                got, _, first = _core.convert(conversion, n, rows, kind, tick, unit, None, earth_radius, *modes,
                                              False, None, jobs)
            else:
                got, _, first, notices = _core.convert_iau(conversion, n, rows, kind, tick, unit, False, None, jobs,
                                                           eop, time_scale)
                if notices:
                    _warn_notices(notices, eop)
            if first is not None:
                row, *reason = first
                raise ConversionError(row, *reason)
            return got[0] if rows.ndim == 1 else got  # the core's (n, columns), as the rows' shape
    mask = _choice("errors", errors, _ERRORS) == "mask"
    jobs = _jobs(jobs)
    earth_radius = _real("earth_radius", earth_radius, "km")
    # Each argument's shape, less its columns: the rows are their broadcast.
    shapes = []
    rows, structured = None, False
    if typed:
        rows, structured = _rows(values_name, values, typed)
        shapes.append((values_name, rows.shape[:-1]))
    kind, payload, unit, dates_shape = "none", None, "", ()
    if uses_date:
        if dates is None:
            raise TypeError("dates: a date or an array of dates expected, got None")
        kind, payload, unit = _date_array(dates, time_scale)
        dates_shape = payload.shape[:-1] if kind == "panel" else payload.shape
        shapes.append(("dates", dates_shape))
    freeze = _since_freeze(since_freeze) if uses_since_freeze else None
    if freeze is not None:
        shapes.append(("since_freeze", freeze.shape))
    shape = _broadcast(shapes)
    n = _prod(shape)

    if rows is not None:
        rows = _flat(rows, shape, (len(typed),))
    if kind != "none" and dates_shape == ():
        # One date for every row, read once, as --date: a bad one is a bad
        # argument. An array of dates fails its rows instead.
        one = payload.reshape(1, _PANEL) if kind == "panel" else payload.reshape(1)
        kind, payload, unit = "one", _core.one_date(kind, one, unit), ""
    elif kind != "none":
        payload = _flat(payload, shape, (_PANEL,) if kind == "panel" else ())
    if freeze is not None:
        freeze = freeze.reshape(1) if freeze.size == 1 else _flat(freeze, shape)

    into = _out(out, shape, len(results), structured)
    if into is not None:
        rows, payload, freeze = (_apart(a, into) for a in (rows, payload, freeze))
    if eop is None:
        got, failed, first = _core.convert(conversion, n, rows, kind, payload, unit, freeze, earth_radius, *modes,
                                           mask, into, jobs)
    else:
        # The IAU frames (orbconv._iau): their notices as warnings, at the caller's line.
        got, failed, first, notices = _core.convert_iau(conversion, n, rows, kind, payload, unit, mask, into, jobs,
                                                        eop, time_scale)
        _warn_notices(notices, eop)
    if first is not None and not mask:
        row, *reason = first
        raise ConversionError(_row_index(row, shape), *reason)
    if failed is not None:
        failed = failed.reshape(shape)[()]
    if out is not None:
        return (out, failed) if mask else out
    got = got.reshape(shape + (len(results),))
    if structured:
        record = _np.empty(shape, dtype=[(c, _np.float64) for c in results])
        for k, c in enumerate(results):
            record[c] = got[..., k]
        got = record[()]
    return (got, failed) if mask else got


_ERRORS_DOC = """errors : {"raise", "mask"}, optional
        ``"raise"`` (the default): a row that cannot be converted raises
        ConversionError. ``"mask"``: its results are NaN, and the function
        returns ``(results, failed)``: the results as without it and a
        boolean array of the rows' shape."""

_OUT_DOC = """out : ndarray, optional
        A C-contiguous float64 array of the result's shape to write the
        results into, instead of a new one; it is returned. It may overlap
        the inputs. With ``errors="raise"`` rows before the failed one are
        written."""

_JOBS_DOC = f"""jobs : int, optional
        Threads to convert on, as orbconv-batch's ``--jobs`` (0: one per
        core); each takes a contiguous part of at least {_core.ROWS_PER_JOB}
        rows. The results are the same for any number."""

_RAISES_DOC = """Raises
    ------
    ConversionError
        A row that cannot be converted (``errors="raise"``); names its index
        and the reason.
    ValueError, TypeError
        An argument of the wrong shape, dtype or value; names the argument."""

_DATES_DOC = """dates : datetime64, str, array_like
        UT: numpy datetime64, ISO 8601 text, or the date panel's six fields
        per row (year, month, day, hour, minute, second); datetime, pandas
        dates (time-zone aware ones at their UTC instant) or an astropy Time
        (in UTC). One date for every row, or dates that broadcast against
        the rows."""

_STATES_DOC = """states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) per row, or a structured array (or
        structured Quantity) with those fields. A single state with N dates:
        that state at each."""


def _doc(text):
    """Fills the shared parameter texts into a docstring."""
    def apply(f):
        f.__doc__ = text.format(errors=_ERRORS_DOC, out=_OUT_DOC, jobs=_JOBS_DOC, raises=_RAISES_DOC,
                                dates=_DATES_DOC, states=_STATES_DOC)
        return f
    return apply


@_doc("""Julian date at 0h UT of each date, and the epoch time T.

    Parameters
    ----------
    {dates}
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 2)
        JD (days) and T (Julian centuries since J2000.0), both of 0h UT of
        the date: the time of day does not enter.

    {raises}

    Examples
    --------
    >>> orbconv.julian_date(np.datetime64("2024-03-01T12:00"))
    array([2.46037050e+06, 2.41629021e-01])
    """)
def julian_date(dates, *, errors="raise", out=None, jobs=1):
    return _convert("julian-date", None, dates, errors=errors, out=out, jobs=jobs)


@_doc("""Osculating elements to the absolute-frame (АСК) state vector.

    Parameters
    ----------
    elements : array_like, shape (..., 6)
        Per row, as the input modes name them: A (km) and e, or Ha and Hp
        (km, heights over the sphere of radius `earth_radius`); i, omega
        (deg); niu, the true anomaly, or Eniu, the eccentric one (deg); w,
        the argument of perigee, or u, of latitude (deg). Or a structured
        array with those fields.
    earth_radius : float, optional
        Radius of the Earth's sphere, km (default 0, as a fresh window).
    size : {{"axis", "heights"}}, optional
        A and e, or the apogee and perigee heights.
    anomaly : {{"true", "eccentric"}}, optional
    from_node : {{"perigee", "latitude"}}, optional
        The argument of perigee w, or the argument of latitude u.
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in the absolute frame.

    {raises}

    Examples
    --------
    >>> orbconv.elements_to_state([7000.0, 0.001, 51.6, 30.0, 10.0, 90.0])
    array([-3190.52990425,  3097.47962412,  5397.19115111, -6035.36636296,
           -4424.36189849, -1026.91981786])
    """)
def elements_to_state(elements, *, earth_radius=0.0, size="axis", anomaly="true", from_node="perigee",
                      errors="raise", out=None, jobs=1):
    return _convert("elements-to-state", elements, earth_radius=earth_radius,
                    modes=_modes(size, anomaly, from_node), errors=errors, out=out,
                    jobs=jobs, values_name="elements")


@_doc("""Absolute-frame (АСК) state vector to osculating elements.

    Parameters
    ----------
    {states}
    earth_radius : float, optional
        Radius of the Earth's sphere for the heights, km (default 0).
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 10)
        A (km), e, i, omega, niu, w (deg), Ha, Hp (km), Eniu, u (deg).

    {raises}

    Examples
    --------
    >>> orbconv.state_to_elements([7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0], earth_radius=6371.0)
    array([6.99990117e+03, 1.41194024e-05, 0.00000000e+00, 0.00000000e+00,
           1.80000000e+02, 1.80000000e+02, 6.29000000e+02, 6.28802331e+02,
           1.80000000e+02, 0.00000000e+00])

    A row that cannot be converted:

    >>> orbconv.state_to_elements([[7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0], [0.0] * 6])
    Traceback (most recent call last):
    ...
    orbconv.ConversionError: row 1: conversion failed: division by zero: the distance from the Earth's centre is zero
    >>> elements, failed = orbconv.state_to_elements([[7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0], [0.0] * 6],
    ...                                              errors="mask")
    >>> failed
    array([False,  True])
    >>> elements[1, :2]
    array([nan, nan])
    """)
def state_to_elements(states, *, earth_radius=0.0, errors="raise", out=None, jobs=1):
    return _convert("state-to-elements", states, earth_radius=earth_radius, errors=errors, out=out, jobs=jobs)


@_doc("""Absolute frame (АСК, true equator and equinox of date) to J2000.

    Parameters
    ----------
    {dates}
        Only the day enters: the precession-nutation matrix of 0h UT.
    {states}
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in J2000.

    {raises}

    Examples
    --------
    >>> orbconv.ask_to_j2000("2024-03-01", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0])
    array([ 6.99987941e+03, -3.76852477e+01, -1.63740346e+01,  4.06239127e+01,
            7.54589064e+03, -3.82769238e-01])
    """)
def ask_to_j2000(dates, states, *, errors="raise", out=None, jobs=1):
    return _convert("ask-to-j2000", states, dates, errors=errors, out=out, jobs=jobs)


@_doc("""J2000 to the absolute frame (АСК).

    Parameters
    ----------
    {dates}
        Only the day enters: the precession-nutation matrix of 0h UT.
    states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in J2000, or a structured array with
        those fields.
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in the absolute frame.

    {raises}

    Examples
    --------
    >>> orbconv.j2000_to_ask("2024-03-01", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0])
    array([ 6.99987941e+03,  3.76845202e+01,  1.63757088e+01, -4.06246970e+01,
            7.54589064e+03,  2.87737308e-01])
    """)
def j2000_to_ask(dates, states, *, errors="raise", out=None, jobs=1):
    return _convert("j2000-to-ask", states, dates, errors=errors, out=out, jobs=jobs)


@_doc("""Absolute frame (АСК) to the Greenwich rotating frame (ГВСК).

    Parameters
    ----------
    {dates}
        Date and time of day: the Greenwich sidereal angle.
    {states}
    earth_radius : float, optional
        Radius of the Earth's sphere for the height, km (default 0).
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 9)
        X, Y, Z (km), Vx, Vy, Vz (m/s) relative to the rotating Earth, then
        latitude, longitude (deg) and height over the sphere (km).

    {raises}

    Examples
    --------
    >>> orbconv.ask_to_gvsk("2024-03-01T12:00", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0],
    ...                     earth_radius=6371.0)
    array([ 6568.78937022,  2418.88532379,     0.        , -2431.17035857,
            6602.15093768,     0.        ,     0.        ,    20.21568153,
             629.        ])
    """)
def ask_to_gvsk(dates, states, *, earth_radius=0.0, errors="raise", out=None, jobs=1):
    return _convert("ask-to-gvsk", states, dates, earth_radius=earth_radius, errors=errors, out=out, jobs=jobs)


@_doc("""Greenwich rotating frame (ГВСК) to the absolute frame (АСК).

    Parameters
    ----------
    {dates}
        Date and time of day: the Greenwich sidereal angle.
    states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s, relative to the rotating Earth) in
        the Greenwich frame, or a structured array with those fields.
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in the absolute frame.

    {raises}

    Examples
    --------
    >>> orbconv.gvsk_to_ask("2024-03-01T12:00", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0])
    array([ 6568.78937022, -2418.88532379,     0.        ,  2783.94639952,
            7560.15894453,     0.        ])
    """)
def gvsk_to_ask(dates, states, *, errors="raise", out=None, jobs=1):
    return _convert("gvsk-to-ask", states, dates, errors=errors, out=out, jobs=jobs)


@_doc("""Absolute frame (АСК) to the Greenwich frozen frame (ГИСК).

    Parameters
    ----------
    {dates}
        Date and time of day of the state.
    {states}
    since_freeze : float or array_like
        T, the time from the freezing to the row's date, s; one for every
        row, one per row, or a shape that broadcasts.
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s, inertial) in the frozen frame.

    {raises}

    Examples
    --------
    >>> orbconv.ask_to_gisk("2024-03-01T12:00", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0],
    ...                     since_freeze=3600.0)
    array([ 5716.01427845,  4040.69063015,     0.        , -4355.8644993 ,
            6161.86339217,     0.        ])
    """)
def ask_to_gisk(dates, states, *, since_freeze, errors="raise", out=None, jobs=1):
    return _convert("ask-to-gisk", states, dates, since_freeze=since_freeze, errors=errors, out=out, jobs=jobs)


@_doc("""Greenwich frozen frame (ГИСК) to the absolute frame (АСК).

    Parameters
    ----------
    {dates}
        Date and time of day of the state.
    states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s, inertial) in the frozen frame, or a
        structured array with those fields.
    since_freeze : float or array_like
        T, the time from the freezing to the row's date, s; one for every
        row, one per row, or a shape that broadcasts.
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in the absolute frame.

    {raises}

    Examples
    --------
    >>> orbconv.gisk_to_ask("2024-03-01T12:00", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0],
    ...                     since_freeze=3600.0)
    array([ 5716.01427845, -4040.69063015,     0.        ,  4355.8644993 ,
            6161.86339217,     0.        ])
    """)
def gisk_to_ask(dates, states, *, since_freeze, errors="raise", out=None, jobs=1):
    return _convert("gisk-to-ask", states, dates, since_freeze=since_freeze, errors=errors, out=out, jobs=jobs)


# The IAU frames (IAU 2006/2000A), with Earth orientation data.
from ._iau import *  # noqa: E402,F401,F403
from ._iau import __all__ as _iau_names  # noqa: E402

__all__ += ["EarthOrientationWarning"] + _iau_names

from ._tle import *  # noqa: E402,F401,F403
from ._tle import __all__ as _tle_names  # noqa: E402

__all__ += _tle_names

# The orbit data messages (CCSDS OPM, OMM, OEM).
from ._odm import *  # noqa: E402,F401,F403
from ._odm import __all__ as _odm_names  # noqa: E402

__all__ += _odm_names
