"""Values of astropy's and pandas' types, brought to the forms the module
reads: a Quantity as numbers in the unit its argument or column takes, an
astropy Time as ISO text of UTC, a time-zone aware date at the UTC instant
it names.

Neither package is imported here: a value of one of their types exists only
once its package is loaded, so the type is looked up among the modules
loaded, and the module starts without either.
"""

import datetime as _datetime
import sys as _sys

import numpy as _np

# Decimals of the second in a Time's text: nanoseconds, as datetime64 gives.
_TIME_DECIMALS = 9


def _loaded(module, name):
    """`module`'s attribute `name` when the module is loaded, else None."""
    return getattr(_sys.modules.get(module), name, None)


def is_quantity(value):
    quantity = _loaded("astropy.units", "Quantity")
    return quantity is not None and isinstance(value, quantity)


def _unit_words(unit):
    text = str(unit)
    return text if text else "no unit (dimensionless)"


def in_unit(name, value, unit):
    """`value` as numbers in `unit` ("km", "m/s", "deg"; "" for a number
    without one) when it is a Quantity; any other value as it is."""
    if not is_quantity(value):
        return value
    units = _sys.modules["astropy.units"]
    try:
        return value.to_value(units.Unit(unit))
    except units.UnitsError:
        raise ValueError(f"{name}: a Quantity in {_unit_words(unit)} expected, got one in "
                         f"{_unit_words(value.unit)}") from None


def is_aware(x):
    # pandas' NaT is a datetime without a zone, whose utcoffset() raises.
    return isinstance(x, _datetime.datetime) and x.tzinfo is not None and x.utcoffset() is not None


def _utc_instant(x):
    """An aware datetime (or pandas Timestamp) as the naive one of its UTC instant."""
    return x.astimezone(_datetime.timezone.utc).replace(tzinfo=None)


def instant(x):
    """A date, datetime or pandas Timestamp as datetime64, of UTC when aware;
    a Timestamp keeps its nanoseconds."""
    if is_aware(x):
        x = _utc_instant(x)
    to_datetime64 = getattr(x, "to_datetime64", None)
    return to_datetime64() if to_datetime64 is not None else _np.datetime64(x)


def _time_text(time):
    scale_error = _loaded("astropy.time", "ScaleValueError") or ValueError
    try:
        utc = time.utc
    except scale_error as error:
        raise ValueError(f"dates: a Time of scale {time.scale!r} has no UTC: {error}") from None
    # Its own copy: the caller's Time keeps its precision.
    utc = utc.replicate()
    utc.precision = _TIME_DECIMALS
    return _np.asarray(utc.isot)


def _pandas_dates(dates):
    """A DatetimeIndex, Series or Timestamp as datetime64 (of UTC when it
    has a time zone); another pandas value as numpy makes it."""
    if getattr(dates, "tz", None) is not None:  # DatetimeIndex, Timestamp
        dates = dates.tz_convert("UTC").tz_localize(None)
    elif getattr(getattr(dates, "dt", None), "tz", None) is not None:  # Series
        dates = dates.dt.tz_convert("UTC").dt.tz_localize(None)
    to_datetime64 = getattr(dates, "to_datetime64", None)
    if to_datetime64 is not None:
        return to_datetime64()
    to_numpy = getattr(dates, "to_numpy", None)
    return to_numpy() if to_numpy is not None else dates


def dates_of(dates):
    """Dates of astropy's and pandas' types and aware datetimes as forms
    numpy reads: a Time as ISO text of UTC (its scale honoured, a leap
    second kept), a time-zone aware date at its UTC instant; other values
    as they are."""
    time = _loaded("astropy.time", "Time")
    if time is not None and isinstance(dates, time):
        return _time_text(dates)
    if is_quantity(dates):
        raise TypeError("dates: a Quantity is no date; give an astropy Time, datetime64 or ISO 8601 text")
    if type(dates).__module__.partition(".")[0] == "pandas":
        return _pandas_dates(dates)
    if is_aware(dates):
        return _np.datetime64(_utc_instant(dates))
    return dates
