# The types of the orbit data message functions of _odm.py. Units as the
# docstrings give them: the standard's, as the file writes them (km, km/s,
# km/s**2, deg), epochs in the message's TIME_SYSTEM.
import datetime
import os
from collections.abc import Iterable, Iterator, Mapping
from typing import IO, Literal, overload

import numpy as np
import numpy.typing as npt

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

_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
_Epoch = str | datetime.datetime | np.datetime64
_BlockName = Literal["header", "metadata", "state_vector", "keplerian", "spacecraft", "covariance", "maneuver",
                     "user_defined", "mean_elements", "tle_parameters"]

class OdmError(ValueError):
    file: str
    line: int
    keyword: str
    code: str
    reason: str
    def __init__(self, message: str, file: str, line: int, keyword: str, code: str, reason: str) -> None: ...

class OdmBlock(Mapping[str, str]):
    name: str
    line: int
    comments: tuple[str, ...]
    units: Mapping[str, str]
    def __init__(self, name: str, entries: Iterable[tuple[str, str, str | None, int]], line: int = ...) -> None: ...
    def __getitem__(self, keyword: str) -> str: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...
    def number(self, keyword: str) -> float: ...

class OdmSegment:
    metadata: OdmBlock
    blocks: tuple[OdmBlock, ...]
    ephemeris_comments: tuple[str, ...]
    epochs: npt.NDArray[np.datetime64]
    julian_dates: npt.NDArray[np.float64]
    states: npt.NDArray[np.float64]
    accelerations: npt.NDArray[np.float64] | None
    covariances: npt.NDArray[np.float64]
    covariance_epochs: npt.NDArray[np.datetime64]
    covariance_frames: tuple[str, ...]
    def __init__(self, core: object, k: int) -> None: ...
    def block(self, name: _BlockName) -> OdmBlock | None: ...
    @property
    def state_vector(self) -> OdmBlock | None: ...
    @property
    def keplerian(self) -> OdmBlock | None: ...
    @property
    def spacecraft(self) -> OdmBlock | None: ...
    @property
    def covariance(self) -> OdmBlock | None: ...
    @property
    def maneuvers(self) -> tuple[OdmBlock, ...]: ...
    @property
    def user_defined(self) -> OdmBlock | None: ...
    @property
    def mean_elements(self) -> OdmBlock | None: ...
    @property
    def tle_parameters(self) -> OdmBlock | None: ...

class OdmMessage:
    type: Literal["OPM", "OMM", "OEM"]
    version: str
    form: Literal["kvn", "xml"]
    file: str
    header: OdmBlock
    segments: tuple[OdmSegment, ...]
    def __init__(self, core: object) -> None: ...
    @property
    def metadata(self) -> OdmBlock: ...
    def sgp4(self) -> Satellites: ...

def read_odm(source: _Path | IO[bytes] | IO[str]) -> OdmMessage: ...
def parse_odm(text: str | bytes, file: str = ...) -> OdmMessage: ...
@overload
def write_odm(message: OdmMessage, target: None = ..., *, xml: bool = ...) -> str: ...
@overload
def write_odm(message: OdmMessage, target: _Path | IO[bytes] | IO[str], *, xml: bool = ...) -> None: ...
def oem_from_arrays(epochs: npt.ArrayLike, states: npt.ArrayLike, *, object_name: str, object_id: str,
                    ref_frame: str, time_system: str, center_name: str = ...,
                    accelerations: npt.ArrayLike | None = ..., covariances: npt.ArrayLike | None = ...,
                    covariance_epochs: npt.ArrayLike | None = ..., covariance_frames: str | Iterable[str] | None = ...,
                    originator: str = ...,
                    creation_date: _Epoch | None = ..., message_id: str | None = ...,
                    interpolation: str | None = ..., interpolation_degree: int | None = ...,
                    useable_start_time: _Epoch | None = ..., useable_stop_time: _Epoch | None = ...) -> OdmMessage: ...
def satellites_from_omm(messages: OdmMessage | Iterable[OdmMessage]) -> Satellites: ...
