"""The include directives of a source file and where each one lands.

An include lands in a folder of the tree or in Qt; anything else (the
standard library, ERFA, files generated into the build folder) is nobody's
layer and is passed over.
"""
import dataclasses
import pathlib
import posixpath
import re

# The files the compiler reads; Designer's .ui forms are not code.
SOURCE_SUFFIXES = frozenset({".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".c", ".cc", ".cpp", ".cxx"})

INCLUDE = re.compile(r'^\s*#\s*include\s*(<[^>\n]*>|"[^"\n]*")')

# Qt's headers, in the forms Qt installs them: the module folders
# (<QtCore/qglobal.h>, <QtWidgets>), the class headers (<QWidget>), and the
# lower-case headers of each module's folder (<qglobal.h>, <qstring.h>),
# also under the qt6/ folder of the system's include directory.
QT_MODULE = re.compile(r"^(?:qt[56]/)?Qt(?:[A-Z]\w*)?(?:/.*)?$")
QT_CLASS = re.compile(r"^Q[A-Z]\w*$")
QT_LOWER_CASE = re.compile(r"^(?:qt[56]/)?(?:private/)?q\w*\.h$")
# Headers of the system's include directory that look like Qt's.
NOT_QT = frozenset({"quadmath.h"})


@dataclasses.dataclass(frozen=True)
class Include:
    """One include directive: its line and the path between its delimiters."""

    line: int
    quoted: bool
    path: str


def read_includes(text):
    """Every include directive of a source text, in order."""
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            spelled = match.group(1)
            yield Include(number, spelled.startswith('"'), spelled[1:-1].strip())


def is_qt_header(path):
    if path in NOT_QT:
        return False
    return bool(QT_MODULE.match(path) or QT_CLASS.match(path) or QT_LOWER_CASE.match(path))


def _top_folder(relative):
    """The first folder of a path relative to the tree, or None when the path
    leaves the tree or names a file at its top."""
    parts = pathlib.PurePosixPath(relative).parts
    if not parts or parts[0] == ".." or len(parts) < 2:
        return None
    return parts[0]


QT = "Qt"


def include_target(root, including, include):
    """Where an include of the file `including` (a path relative to the tree
    `root`) lands: the top folder of the tree it names, QT, or None.

    A quoted include is looked for beside the including file first, as the
    compiler does; one that starts with ./ or ../ lands there whether or not
    the file exists. Otherwise the path is taken from the top of the tree,
    which every library puts on the include path.
    """
    here = posixpath.dirname(including)
    path = include.path
    if include.quoted:
        beside = posixpath.normpath(posixpath.join(here, path))
        if path.startswith(("./", "../")) or (root / beside).is_file():
            return _top_folder(beside)
    if is_qt_header(path):
        return QT
    return _top_folder(posixpath.normpath(path))
