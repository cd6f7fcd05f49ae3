"""The table of layers, read from the README's "Folders" table.

The table lies between the lines `<!-- layers -->` and `<!-- /layers -->`.
Each row names a folder (`fault/`), what it holds, and under "uses" the
folders it may use, comma-separated, or "—" for none. One row, "— Qt —",
is the Qt line: the folders after it may use Qt, those before it may not.
The rows go bottom up, so a folder may use only folders of earlier rows.
"""
import dataclasses
import re

BEGIN_MARKER = "<!-- layers -->"
END_MARKER = "<!-- /layers -->"
NONE_MARK = "—"
QT_LINE = re.compile(r"^—\s*Qt\s*—$")
SEPARATOR_ROW = re.compile(r"^\|(\s*:?-+:?\s*\|)+$")
FOLDER_NAME = re.compile(r"^[a-z][a-z0-9_]*$")


class TableError(Exception):
    """The README has no table of layers, or one that is not a layering."""


@dataclasses.dataclass(frozen=True)
class LayerTable:
    """The folders bottom up, what each may use, and which may use Qt."""

    folders: tuple
    uses: dict
    qt_folders: frozenset

    def may_use(self, folder, other):
        return other == folder or other in self.uses[folder]

    def may_use_qt(self, folder):
        return folder in self.qt_folders


def _bare_name(cell):
    """`batch/` or batch -> batch."""
    return cell.strip().strip("`").strip().rstrip("/")


def _rows(text):
    """The table's rows as (line number, cells), header and separator left out."""
    lines = text.splitlines()
    try:
        begin = next(i for i, line in enumerate(lines) if line.strip() == BEGIN_MARKER)
        end = next(i for i, line in enumerate(lines) if i > begin and line.strip() == END_MARKER)
    except StopIteration:
        raise TableError(f"no table of layers between {BEGIN_MARKER} and {END_MARKER}") from None
    table = [(number, line.strip()) for number, line in enumerate(lines[begin + 1:end], begin + 2)
             if line.strip().startswith("|")]
    separators = [i for i, (_, line) in enumerate(table) if SEPARATOR_ROW.match(line)]
    if not separators:
        raise TableError("the table of layers has no header separator row")
    for number, line in table[separators[0] + 1:]:
        yield number, [cell.strip() for cell in line.strip("|").split("|")]


def parse_layer_table(text):
    """The LayerTable of a README's text; TableError when it is not one."""
    folders = []
    uses = {}
    qt_folders = set()
    past_qt_line = False
    for number, cells in _rows(text):
        where = f"README.md:{number}"
        if QT_LINE.match(cells[0]):
            if past_qt_line:
                raise TableError(f"{where}: a second Qt line")
            past_qt_line = True
            continue
        folder = _bare_name(cells[0])
        if not FOLDER_NAME.match(folder):
            raise TableError(f"{where}: «{cells[0]}» is not a folder")
        if folder in uses:
            raise TableError(f"{where}: {folder}/ has a second row")
        if len(cells) < 2:
            raise TableError(f"{where}: {folder}/ has no \"uses\" column")
        used = set()
        if cells[-1] != NONE_MARK:
            for name in cells[-1].split(","):
                other = _bare_name(name)
                if other not in uses:
                    raise TableError(f"{where}: {folder}/ uses «{name.strip()}», which is no folder above it")
                used.add(other)
        folders.append(folder)
        uses[folder] = frozenset(used)
        if past_qt_line:
            qt_folders.add(folder)
    if not past_qt_line:
        raise TableError("the table of layers has no Qt line («— Qt —»)")
    return LayerTable(tuple(folders), uses, frozenset(qt_folders))
