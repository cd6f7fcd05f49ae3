# The types of the functions written in __init__.py; those made from the
# table of conversions are typed in _iau.pyi, generated from the same table
# at build time (python/make_stubs.py), which also lists them, and those of
# the element-set functions in _tle.pyi and of the orbit data messages in
# _odm.pyi, in the built copy of this file's __all__. Units as the
# docstrings give them: km, m/s, degrees, seconds (the messages: km, km/s).
import datetime
from typing import Literal, overload

import numpy as np
import numpy.typing as npt

from ._iau import *
from ._tle import *
from ._odm import *

__version__: str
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
    "EarthOrientationWarning",
    # The names of _tle.pyi, _odm.pyi and _iau.pyi follow here in the built package (make_stubs.py).
]

# Dates: datetime64, ISO 8601 text, the date panel's six fields per row,
# datetime or pandas dates, astropy Time; one or an array.
_Dates = npt.ArrayLike | datetime.date
_Results = npt.NDArray[np.float64]
_Failed = npt.NDArray[np.bool_]
_Size = Literal["axis", "heights"]
_Anomaly = Literal["true", "eccentric"]
_FromNode = Literal["perigee", "latitude"]

class ConversionError(ValueError):
    row: int | tuple[int, ...]
    reason: str
    code: str | None
    detail: str | None
    def __init__(self, row: int | tuple[int, ...], reason: str, code: str | None = ...,
                 detail: str | None = ...) -> None: ...

class EarthOrientationWarning(UserWarning): ...

def columns(conversion: str, *, size: _Size = ..., anomaly: _Anomaly = ...,
            from_node: _FromNode = ...) -> tuple[list[str], list[str]]: ...

@overload
def julian_date(dates: _Dates, *, errors: Literal["raise"] = ..., out: _Results | None = ...,
                jobs: int = ...) -> _Results: ...
@overload
def julian_date(dates: _Dates, *, errors: Literal["mask"], out: _Results | None = ...,
                jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def elements_to_state(elements: npt.ArrayLike, *, earth_radius: float = ..., size: _Size = ...,
                      anomaly: _Anomaly = ..., from_node: _FromNode = ..., errors: Literal["raise"] = ...,
                      out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def elements_to_state(elements: npt.ArrayLike, *, earth_radius: float = ..., size: _Size = ...,
                      anomaly: _Anomaly = ..., from_node: _FromNode = ..., errors: Literal["mask"],
                      out: _Results | None = ..., jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def state_to_elements(states: npt.ArrayLike, *, earth_radius: float = ..., errors: Literal["raise"] = ...,
                      out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def state_to_elements(states: npt.ArrayLike, *, earth_radius: float = ..., errors: Literal["mask"],
                      out: _Results | None = ..., jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def ask_to_j2000(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["raise"] = ...,
                 out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def ask_to_j2000(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["mask"], out: _Results | None = ...,
                 jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def j2000_to_ask(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["raise"] = ...,
                 out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def j2000_to_ask(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["mask"], out: _Results | None = ...,
                 jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def ask_to_gvsk(dates: _Dates, states: npt.ArrayLike, *, earth_radius: float = ..., errors: Literal["raise"] = ...,
                out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def ask_to_gvsk(dates: _Dates, states: npt.ArrayLike, *, earth_radius: float = ..., errors: Literal["mask"],
                out: _Results | None = ..., jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def gvsk_to_ask(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["raise"] = ...,
                out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def gvsk_to_ask(dates: _Dates, states: npt.ArrayLike, *, errors: Literal["mask"], out: _Results | None = ...,
                jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def ask_to_gisk(dates: _Dates, states: npt.ArrayLike, *, since_freeze: npt.ArrayLike,
                errors: Literal["raise"] = ..., out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def ask_to_gisk(dates: _Dates, states: npt.ArrayLike, *, since_freeze: npt.ArrayLike, errors: Literal["mask"],
                out: _Results | None = ..., jobs: int = ...) -> tuple[_Results, _Failed]: ...

@overload
def gisk_to_ask(dates: _Dates, states: npt.ArrayLike, *, since_freeze: npt.ArrayLike,
                errors: Literal["raise"] = ..., out: _Results | None = ..., jobs: int = ...) -> _Results: ...
@overload
def gisk_to_ask(dates: _Dates, states: npt.ArrayLike, *, since_freeze: npt.ArrayLike, errors: Literal["mask"],
                out: _Results | None = ..., jobs: int = ...) -> tuple[_Results, _Failed]: ...
