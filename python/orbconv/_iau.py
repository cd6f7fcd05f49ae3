"""The IAU frames (GCRS, ITRS, TEME): the IAU conversions of orbconv-batch.

GCRS, CIRS, TIRS, ITRS, the true and the mean equator and equinox of date,
TEME and the mean J2000 frame by the IAU 2006/2000A chain of ERFA, with Earth
orientation data, as ``orbconv-batch gcrs-to-itrs`` and its kin convert
them, to the bit. Dates are UTC here unless ``time_scale`` names another
scale ("tt", "tai", "gps", "ut1"), as ``--time-scale`` does. The Earth orientation is
an IERS file (``eop="finals2000A.all"``, read once and kept while the file
is unchanged) or values for every row (``dut1`` s, ``xp``, ``yp`` arcsec,
``dx``, ``dy`` mas). Without either, the data that ``orbconv-batch
eop-update`` keeps in ``$XDG_DATA_HOME/orbconv`` (``~/.local/share/orbconv``)
is taken, else python3-astropy's EOP 14 C04 file, else zero (``eop="none"``
asks for zero); an :class:`orbconv.EarthOrientationWarning` says which, and
when the data's last observed day is more than 30 days ago.
"""

import os as _os
import warnings as _warnings

from . import _core, _convert, _doc, _real, _choice, _chosen_zero_orientation

__all__ = [
    "gcrs_to_itrs",
    "itrs_to_gcrs",
    "j2000_to_gcrs",
    "gcrs_to_j2000",
    "j2000_to_itrs",
    "itrs_to_j2000",
    "teme_to_itrs",
    "itrs_to_teme",
    "teme_to_gcrs",
    "gcrs_to_teme",
    "j2000_model_difference",
]

_FORMATS = ("finals2000a", "finals", "c04")
_TIME_SCALES = ("utc", "tt", "tai", "gps", "ut1")
# The units of the Earth orientation values, as astropy spells them.
_EOP_UNITS = {"dut1": "s", "xp": "arcsec", "yp": "arcsec", "dx": "mas", "dy": "mas"}
# Files read, by path, format and the file's state: a script that converts
# in many calls reads its file once.
_READ = {}
_KEPT_FILES = 4


def _file_orientation(path, eop_format):
    if eop_format is not None and (not isinstance(eop_format, str) or eop_format not in _FORMATS):
        raise ValueError(f"eop_format: {' or '.join(map(repr, _FORMATS))} expected, got {eop_format!r}")
    path = _os.fsdecode(path)
    state = _os.stat(path)  # FileNotFoundError, PermissionError... as Python names them
    key = (_os.path.realpath(path), eop_format, state.st_mtime_ns, state.st_size)
    if key not in _READ:
        if len(_READ) >= _KEPT_FILES:
            _READ.pop(next(iter(_READ)))
        _READ[key] = _core.earth_orientation(path, eop_format or "", None, None, None, None, None)
    return _READ[key]


# The data found when none is named, by the core's generation of the files
# it may have read (python/EopWatch.h): read again, and said again, only
# when one of them changes. The zero orientation is made once.
_FOUND = {}
_ZERO = []


def _zero_orientation():
    if not _ZERO:
        _ZERO.append(_core.earth_orientation("", "", None, None, None, None, None))
    return _ZERO[0]


def _default_orientation():
    generation = _core.default_eop_generation()
    found = _FOUND.get(generation)
    if found is None:
        _FOUND.clear()
        _FOUND[generation] = found = _core.default_earth_orientation()
        _say_found(*found[1:])
    return found[0] if found[0] is not None else _zero_orientation()


def _say_found(kind, folder, files, first, last, observed, age):
    from . import EarthOrientationWarning  # the package's, defined before this module loads
    where = folder or "the data folder (neither XDG_DATA_HOME nor HOME is set)"
    if kind == "nothing":
        text = (f"no Earth orientation data in {where} nor python3-astropy's file; "
                "'orbconv-batch eop-update' fetches the IERS files")
    elif kind == "folder":
        text = f"Earth orientation data from {' and '.join(files)}: {first} to {last}, observed to {observed}"
    else:
        text = (f"no Earth orientation data in {where}; python3-astropy's EOP 14 C04 file serves: "
                f"{' and '.join(files)}, {first} to {last}")
    _warnings.warn(text, EarthOrientationWarning, stacklevel=5)
    if kind != "nothing" and age > _core.EOP_OLD_AFTER_DAYS:
        _warnings.warn(f"the Earth orientation data was last observed on {observed}, {age} days ago: later dates "
                       "rest on predictions or fail; 'orbconv-batch eop-update' fetches the current IERS files",
                       EarthOrientationWarning, stacklevel=5)


def _earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy, search=True):
    """The Earth orientation of a call, from its keyword arguments; with
    none of them, what the search finds, or zero without the search where
    `search` is false (the results rest on no Earth orientation)."""
    if eop is None and eop_format is None and dut1 is None and xp is None and yp is None and dx is None and dy is None:
        return _default_orientation() if search else _zero_orientation()
    values = {"dut1": dut1, "xp": xp, "yp": yp, "dx": dx, "dy": dy}
    given = {k: _real(k, v, _EOP_UNITS[k]) for k, v in values.items() if v is not None}
    if isinstance(eop, str) and eop == "none":
        if given or eop_format is not None:
            raise ValueError("eop: 'none' asks for zero Earth orientation data; give no values or eop_format with it")
        return _chosen_zero_orientation()
    if eop is not None:
        if not isinstance(eop, (str, bytes, _os.PathLike)):
            raise TypeError(f"eop: a path expected, got {type(eop).__name__}")
        if given:
            raise ValueError("eop: give the Earth orientation as a file or as values (dut1, xp, yp, dx, dy), "
                             "not both")
        return _file_orientation(eop, eop_format)
    if eop_format is not None:
        raise ValueError("eop_format: no eop file given")
    if not given:
        return _default_orientation()
    return _core.earth_orientation("", "", *(given.get(k) for k in values))


_EOP_DOC = """eop : str or path-like, optional
        An IERS file of Earth orientation parameters, interpolated to each
        row: ``finals2000A.all`` (``.data``, ``.daily``), ``finals.all``
        (IAU 1980: no dX, dY) or EOP 14/20 C04. A row whose date it does not
        cover fails. A file that cannot be read raises ValueError naming
        the line and the reason. ``"none"``: zero, without the search below.
    eop_format : {{"finals2000a", "finals", "c04"}}, optional
        The file's format, when its name does not tell it.
    dut1, xp, yp, dx, dy : float, optional
        Instead of a file, values for every row: UT1 - UTC (s), the pole
        (arcsec), the celestial pole offsets (mas); or Quantities, converted
        by their units. Without a file or values, the data of
        ``orbconv-batch eop-update`` in ``$XDG_DATA_HOME/orbconv`` is taken,
        else python3-astropy's EOP 14 C04 file, else zero; an
        EarthOrientationWarning says which."""

_IAU_STATES = """states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) per row in {frame},
        or a structured array with those fields. A single state with N
        dates: that state at each."""

_IAU_DATES = """dates : datetime64, str, array_like
        In the scale ``time_scale`` names (UTC unless it says otherwise):
        numpy datetime64, ISO 8601 text, or the date panel's six fields per
        row, datetime, pandas dates or an astropy Time (given in that
        scale); one date for every row, or dates that broadcast against the
        rows. Second 60 only where a leap second ends a UTC day; before 1960
        a row fails."""

_TIME_SCALE_DOC = """time_scale : {{"utc", "tt", "tai", "gps", "ut1"}}, optional
        The scale the dates are read in, as ``--time-scale``: TT, TAI and
        GPS (TAI - 19 s) become UTC by ERFA's leap-second table; a UT1 date
        becomes the UTC instant whose UT1 it is, and the pole and dX, dY are
        taken there. A date with a time zone is refused outside UTC."""

_FRAMES = {
    "gcrs": "the GCRS",
    "cirs": "the CIRS (celestial intermediate: the CIP's equator, the CIO as origin)",
    "tirs": "the TIRS (terrestrial intermediate; velocities relative to the rotating Earth)",
    "tod": "the true equator and equinox of date",
    "mod": "the mean equator and equinox of date",
    "itrs": "the ITRS (Earth-fixed; velocities relative to the rotating Earth)",
    "j2000": "the mean equator and equinox of J2000.0",
    "teme": "TEME (true equator, mean equinox: SGP4's output frame)",
}


# What each frame function converts: its source and target frames and how.
_CONVERSIONS = [
    ("gcrs_to_itrs", "gcrs", "itrs", "the CIO-based IAU 2006/2000A chain with polar motion."),
    ("itrs_to_gcrs", "itrs", "gcrs", "the CIO-based IAU 2006/2000A chain with polar motion."),
    ("j2000_to_gcrs", "j2000", "gcrs", "the IAU 2006 frame bias, constant."),
    ("gcrs_to_j2000", "gcrs", "j2000", "the IAU 2006 frame bias, constant."),
    ("j2000_to_itrs", "j2000", "itrs", "the frame bias, then as gcrs_to_itrs."),
    ("itrs_to_j2000", "itrs", "j2000", "as itrs_to_gcrs, then the frame bias."),
    ("teme_to_itrs", "teme", "itrs", "GMST82 of UT1 and polar motion."),
    ("itrs_to_teme", "itrs", "teme", "polar motion and GMST82 of UT1."),
    ("teme_to_gcrs", "teme", "gcrs", "through the ITRS."),
    ("gcrs_to_teme", "gcrs", "teme", "through the ITRS."),
    ("gcrs_to_cirs", "gcrs", "cirs", "the CIP's X + dX, Y + dY and the CIO locator s (eraXys06a, eraC2ixys)."),
    ("cirs_to_gcrs", "cirs", "gcrs", "the CIP's X + dX, Y + dY and the CIO locator s (eraXys06a, eraC2ixys)."),
    ("gcrs_to_tirs", "gcrs", "tirs", "as gcrs_to_itrs without the polar motion."),
    ("tirs_to_gcrs", "tirs", "gcrs", "as itrs_to_gcrs without the polar motion."),
    ("itrs_to_cirs", "itrs", "cirs", "polar motion and the Earth rotation angle."),
    ("cirs_to_itrs", "cirs", "itrs", "the Earth rotation angle and polar motion."),
    ("itrs_to_tirs", "itrs", "tirs", "the polar motion with the TIO locator alone."),
    ("tirs_to_itrs", "tirs", "itrs", "the polar motion with the TIO locator alone."),
    ("gcrs_to_tod", "gcrs", "tod", "IAU 2006/2000A precession-nutation, with dX, dY."),
    ("tod_to_gcrs", "tod", "gcrs", "IAU 2006/2000A precession-nutation, with dX, dY."),
    ("itrs_to_tod", "itrs", "tod", "polar motion and the Greenwich apparent sidereal time."),
    ("tod_to_itrs", "tod", "itrs", "the Greenwich apparent sidereal time and polar motion."),
    ("gcrs_to_mod", "gcrs", "mod", "the IAU 2006 bias-precession; Earth orientation only for UT1 dates."),
    ("mod_to_gcrs", "mod", "gcrs", "the IAU 2006 bias-precession; Earth orientation only for UT1 dates."),
    ("itrs_to_mod", "itrs", "mod", "as itrs_to_gcrs, then the bias-precession."),
    ("mod_to_itrs", "mod", "itrs", "the bias-precession, then as gcrs_to_itrs."),
]
__all__ += [c[0] for c in _CONVERSIONS if c[0] not in __all__]
# The table's other IAU conversions of a state into a state: how they
# convert is their one line of description there. The frame bias alone does
# not turn with the Earth: no Earth orientation (the table says which).
_LISTED = {c[0] for c in _CONVERSIONS}
_CONSTANT = []
for _name, _description, _iau_frames, _uses_eop, _typed, _results in _core.conversions():
    _function = _name.replace("-", "_")
    if not _iau_frames:
        continue
    if not _uses_eop:
        _CONSTANT.append(_function)
    _source, _, _target = _name.partition("-to-")
    if _function in _LISTED or not _target or len(_typed) != 6 or len(_results) != 6:
        continue
    for _frame in (_source, _target):
        _FRAMES.setdefault(_frame, _frame.upper())
    _CONVERSIONS.append((_function, _source, _target, _description + "."))
    __all__.append(_function)

_EXAMPLE_ROW = '"2024-03-01T12:00", [7000.0, 0.0, 0.0, 0.0, 7546.0, 0.0]'
_EXAMPLE_EOP = "dut1=-0.0123, xp=0.15, yp=0.35"


def _title(frame):
    words = _FRAMES[frame].split(" (")[0]
    return words[0].upper() + words[1:]


def _frame_function(name, source, target, how, example):
    conversion = name.replace("_", "-")
    uses_eop = name not in _CONSTANT
    # Whether the results rest on the data, for each time scale.
    applies = {s: _core.earth_orientation_applies(conversion, s) for s in _TIME_SCALES} if uses_eop else {}

    def with_eop(dates, states, *, eop=None, eop_format=None, dut1=None, xp=None, yp=None, dx=None, dy=None,
                 time_scale="utc", errors="raise", out=None, jobs=1):
        if time_scale != "utc":  # "utc" needs no check
            time_scale = _choice("time_scale", time_scale, _TIME_SCALES)
        # The bias-precession rests on the data only for UT1 dates: for
        # others none is searched for.
        orientation = _earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy, applies[time_scale])
        return _convert(conversion, states, dates, errors=errors, out=out, jobs=jobs, eop=orientation,
                        time_scale=time_scale)

    def frame_bias(dates, states, *, errors="raise", out=None, jobs=1):
        return _convert(conversion, states, dates, errors=errors, out=out, jobs=jobs,
                        eop=_core.earth_orientation("", "", None, None, None, None, None))  # takes none

    f = with_eop if uses_eop else frame_bias
    f.__name__ = f.__qualname__ = name
    f.__module__ = "orbconv"
    dates = _IAU_DATES if uses_eop else ("dates : datetime64, str, array_like\n"
                                         "        Read and checked as orbconv-batch reads them; the frame\n"
                                         "        bias is constant.")
    eop_doc = "\n    " + _EOP_DOC + "\n    " + _TIME_SCALE_DOC if uses_eop else ""
    _doc(f"""{_title(source)} to {_FRAMES[target].split(" (")[0]}: {how}

    As ``orbconv-batch {conversion}``, to the bit.

    Parameters
    ----------
    {dates}
    {_IAU_STATES.format(frame=_FRAMES[source])}{eop_doc}
    {{errors}}
    {{out}}
    {{jobs}}

    Returns
    -------
    ndarray, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in
        {_FRAMES[target]}.

    {{raises}}

    Examples
    --------
    >>> orbconv.{name}({_EXAMPLE_ROW}{"," + chr(10) + "    ...     " + _EXAMPLE_EOP if uses_eop else ""})
{example}
    """)(f)
    return f


# The examples' results, as the functions give them.
_EXAMPLES = {
    "gcrs_to_itrs": """    array([ 6.55560115e+03,  2.45434828e+03,  1.63742547e+01, -2.46682143e+03,
            6.58891514e+03,  2.99810580e-01])""",
    "itrs_to_gcrs": """    array([ 6.55560115e+03, -2.45435560e+03, -1.52369475e+01,  2.82476135e+03,
            7.54500040e+03, -6.90748790e+00])""",
    "j2000_to_gcrs": """    array([ 7.00000000e+03, -4.95485827e-04,  5.63934978e-04,  5.34133702e-04,
            7.54600000e+03,  2.49466514e-04])""",
    "gcrs_to_j2000": """    array([ 7.00000000e+03,  4.95485809e-04, -5.63934995e-04, -5.34133722e-04,
            7.54600000e+03, -2.49466472e-04])""",
    "j2000_to_itrs": """    array([ 6.55560132e+03,  2.45434781e+03,  1.63748186e+01, -2.46682097e+03,
            6.58891531e+03,  3.00061295e-01])""",
    "itrs_to_j2000": """    array([ 6.55560132e+03, -2.45435514e+03, -1.52373945e+01,  2.82476081e+03,
            7.54500060e+03, -6.90796490e+00])""",
    "teme_to_itrs": """    array([ 6.56878625e+03,  2.41889381e+03, -6.72461323e-04, -2.43117898e+03,
            6.60214807e+03,  1.29708442e-02])""",
    "itrs_to_teme": """    array([ 6.56878625e+03, -2.41889381e+03,  5.09054365e-03,  2.78395606e+03,
            7.56015508e+03, -1.28044141e-02])""",
    "teme_to_gcrs": """    array([ 6.99987864e+03, -3.78273531e+01, -1.63731804e+01,  4.07771039e+01,
            7.54588976e+03, -3.82221591e-01])""",
    "gcrs_to_teme": """    array([ 6.99987864e+03,  3.78266272e+01,  1.63748574e+01, -4.07778869e+01,
            7.54588986e+03,  2.86836270e-01])""",
    "gcrs_to_cirs": """    array([ 6.99998085e+03, -6.50749359e-04,  1.63748574e+01,  3.05217479e-05,
            7.54599999e+03,  2.86836270e-01])""",
    "cirs_to_gcrs": """    array([ 6.99998085e+03,  2.83133098e-05, -1.63748574e+01, -7.01507809e-04,
            7.54599999e+03, -2.86835414e-01])""",
    "gcrs_to_tirs": """    array([ 6.55560114e+03,  2.45434830e+03,  1.63748574e+01, -2.46682143e+03,
            6.58891514e+03,  2.86836270e-01])""",
    "tirs_to_gcrs": """    array([ 6.55560114e+03, -2.45435560e+03, -1.52420380e+01,  2.82476138e+03,
            7.54500040e+03, -6.89468352e+00])""",
    "itrs_to_cirs": """    array([ 6.55561885e+03, -2.45435563e+03,  5.09054365e-03,  2.82476981e+03,
            7.54500039e+03, -1.28044141e-02])""",
    "cirs_to_itrs": """    array([ 6.55561885e+03,  2.45435563e+03, -6.02712402e-04, -2.46682093e+03,
            6.58891384e+03,  1.29743073e-02])""",
    "itrs_to_tirs": """    array([ 7.00000000e+03, -3.85429102e-07,  5.09054365e-03,  4.24804204e-07,
            7.54600000e+03, -1.28044141e-02])""",
    "tirs_to_itrs": """    array([ 7.00000000e+03,  3.94066980e-07, -5.09054365e-03, -4.15492571e-07,
            7.54600000e+03,  1.28044141e-02])""",
    "gcrs_to_tod": """    array([ 6.99987941e+03,  3.76843477e+01,  1.63748574e+01, -4.06245089e+01,
            7.54589064e+03,  2.86836270e-01])""",
    "tod_to_gcrs": """    array([ 6.99987941e+03, -3.76850732e+01, -1.63731876e+01,  4.06237268e+01,
            7.54589064e+03, -3.81862834e-01])""",
    "itrs_to_tod": """    array([ 6.56873708e+03, -2.41902732e+03,  5.09054365e-03,  2.78410971e+03,
            7.56009844e+03, -1.28044141e-02])""",
    "tod_to_itrs": """    array([ 6.56873708e+03,  2.41902732e+03, -6.72199010e-04, -2.43131320e+03,
            6.60209870e+03,  1.29708581e-02])""",
    "gcrs_to_mod": """    array([ 6.99987851e+03,  3.78256056e+01,  1.64341039e+01, -4.07760017e+01,
            7.54588983e+03, -4.83433862e-02])""",
    "mod_to_gcrs": """    array([ 6.99987851e+03, -3.78256046e+01, -1.64341062e+01,  4.07760028e+01,
            7.54588983e+03, -4.73884596e-02])""",
    "itrs_to_mod": """    array([ 6.56878564e+03, -2.41889544e+03,  1.69594053e-01,  2.78395794e+03,
            7.56015433e+03, -3.24031370e-01])""",
    "mod_to_itrs": """    array([ 6.56878564e+03,  2.41889545e+03, -6.15983714e-02, -2.43118065e+03,
            6.60214750e+03,  3.47800487e-01])""",
}

for _name, _source, _target, _how in _CONVERSIONS:
    globals()[_name] = _frame_function(_name, _source, _target, _how, _EXAMPLES.get(_name, ""))


def _table_function(name, description, uses_eop, typed, results):
    """A function for an IAU conversion of the table that is no state into a
    state, its docstring made from the table's description and columns."""
    conversion = name.replace("_", "-")

    def with_eop(dates, values, *, eop=None, eop_format=None, dut1=None, xp=None, yp=None, dx=None, dy=None,
                 time_scale="utc", errors="raise", out=None, jobs=1):
        return _convert(conversion, values, dates, errors=errors, out=out, jobs=jobs, values_name="values",
                        eop=_earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy),
                        time_scale=_choice("time_scale", time_scale, _TIME_SCALES))

    def without_eop(dates, values, *, errors="raise", out=None, jobs=1):
        return _convert(conversion, values, dates, errors=errors, out=out, jobs=jobs, values_name="values",
                        eop=_core.earth_orientation("", "", None, None, None, None, None))  # takes none

    f = with_eop if uses_eop else without_eop
    f.__name__ = f.__qualname__ = name
    f.__module__ = "orbconv"
    units = _core.column_units()
    columns = lambda names: ", ".join(f"{c} ({units[c]})" if units.get(c) else c for c in names)  # noqa: E731
    eop_doc = "\n    " + _EOP_DOC + "\n    " + _TIME_SCALE_DOC if uses_eop else ""
    _doc(f"""{description[0].upper() + description[1:]}.

    As ``orbconv-batch {conversion}``, to the bit.

    Parameters
    ----------
    dates : datetime64, str, array_like
        UTC (or the scale ``time_scale`` names, where the conversion
        takes one), one date for every row or one per row, read and
        checked as orbconv-batch reads them.
    values : array_like, shape (N, {len(typed)}) or ({len(typed)},)
        {columns(typed)} per row, or a structured array with those fields.{eop_doc}
    {{errors}}
    {{out}}
    {{jobs}}

    Returns
    -------
    ndarray, shape (N, {len(results)}) or ({len(results)},)
        {columns(results)}.

    {{raises}}
    """)(f)
    return f


for _name, _description, _iau_frames, _uses_eop, _typed, _results in _core.conversions():
    _function = _name.replace("-", "_")
    if _iau_frames and _function not in __all__:
        globals()[_function] = _table_function(_function, _description, _uses_eop, _typed, _results)
        __all__.append(_function)


@_doc("""A J2000 state in the program's Greenwich rotating frame and in the ITRS,
    and how far apart the two lie: what the program's frame model costs at
    the orbit.

    As ``orbconv-batch j2000-model-difference``, to the bit.

    Parameters
    ----------
    dates : datetime64, str, array_like
        Read as UT1, as typed, for the program's Greenwich frame (ГВСК) and
        as UTC for the ITRS; one date for every row, or one per row.
    states : array_like, shape (..., 6)
        X, Y, Z (km), Vx, Vy, Vz (m/s) in the mean equator and equinox of
        J2000.0 per row, or a structured array with those fields.
    """ + _EOP_DOC + """
    """ + _TIME_SCALE_DOC + """
    {errors}
    {out}
    {jobs}

    Returns
    -------
    ndarray, shape (..., 14)
        X_gvsk ... Vz_gvsk (km, m/s) as ``j2000_to_ask`` then
        ``ask_to_gvsk`` give them; X_itrs ... Vz_itrs (km, m/s) as
        ``j2000_to_itrs`` gives them; dr, the distance between the two
        positions (m), and dv, between the two velocities (m/s).

    {raises}

    Examples
    --------
    >>> d = orbconv.j2000_model_difference("2024-06-15T23:59", [42164.0, 0.0, 0.0, 0.0, 3074.7, 0.0],
    ...                                    dut1=-0.3, xp=0.15, yp=0.35)
    >>> d[12:].round(4)
    array([1.682476e+03, 2.100000e-03])
    """)
def j2000_model_difference(dates, states, *, eop=None, eop_format=None, dut1=None, xp=None, yp=None, dx=None,
                           dy=None, time_scale="utc", errors="raise", out=None, jobs=1):
    return _convert("j2000-model-difference", states, dates, errors=errors, out=out, jobs=jobs,
                    eop=_earth_orientation(eop, eop_format, dut1, xp, yp, dx, dy),
                    time_scale=_choice("time_scale", time_scale, _TIME_SCALES))


j2000_model_difference.__module__ = "orbconv"
