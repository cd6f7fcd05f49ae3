#!/usr/bin/env python3
"""Checks that each folder uses only the folders its row of the README's
"Folders" table allows, and that only the folders past the table's Qt line
use Qt.

Usage: check_layers.py SOURCE_DIR

It reads every include of the folders' source files and every link line of
their CMake files, and prints each one that breaks the table as

    FILE:LINE: folder/ includes|links other/, which is not below it

(`Qt` in place of `other/` for Qt). Exit status: 0 when there is none, 1 when
there is one, 2 when the table itself cannot be read.
"""
import dataclasses
import os
import pathlib
import sys

# The checked tree stays as it was: no byte-code caches beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import cmake_links  # noqa: E402
import includes  # noqa: E402
import layer_table  # noqa: E402

README = "README.md"
CMAKE_FILE_NAMES = frozenset({"CMakeLists.txt"})
CMAKE_SUFFIX = ".cmake"
# Qt's targets: Qt6::Widgets, Qt::Core...
QT_TARGET_PREFIXES = ("Qt::", "Qt5::", "Qt6::")


@dataclasses.dataclass(frozen=True, order=True)
class Fault:
    file: str
    line: int
    folder: str
    verb: str
    used: str

    def __str__(self):
        used = self.used if self.used == includes.QT else f"{self.used}/"
        return f"{self.file}:{self.line}: {self.folder}/ {self.verb} {used}, which is not below it"


def _is_build_folder(path):
    return (path / "CMakeCache.txt").exists()


def files_of(folder):
    """The files of a folder and its subfolders, build folders, hidden
    folders and Python caches left out, in a fixed order."""
    for directory, subdirectories, names in os.walk(folder):
        subdirectories[:] = sorted(name for name in subdirectories
                                   if not name.startswith(".") and name != "__pycache__"
                                   and not _is_build_folder(pathlib.Path(directory) / name))
        for name in sorted(names):
            yield pathlib.Path(directory) / name


def is_cmake_file(path):
    return path.name in CMAKE_FILE_NAMES or path.suffix == CMAKE_SUFFIX


def top_folders(root):
    """The folders at the top of the source tree."""
    return sorted(path.name for path in root.iterdir()
                  if path.is_dir() and not path.name.startswith(".") and not _is_build_folder(path))


class _Tree:
    """A source tree: its table of layers and the CMake files of its folders."""

    def __init__(self, root):
        self.root = root
        self.table = layer_table.parse_layer_table((root / README).read_text(encoding="utf-8"))
        self.folders = top_folders(root)
        self.cmake = {}  # folder -> [(relative file, evaluated commands)]
        for folder in self.folders:
            for path in files_of(root / folder):
                if is_cmake_file(path):
                    try:
                        commands = cmake_links.read_commands(path.read_text(encoding="utf-8"))
                    except cmake_links.CMakeSyntaxError as error:
                        raise cmake_links.CMakeSyntaxError(f"{self.relative(path)}: {error}") from None
                    self.cmake.setdefault(folder, []).append(
                        (self.relative(path), list(cmake_links.evaluate(commands))))
        self.owner = {}  # target -> the folder that defines it
        for folder, files in self.cmake.items():
            for _, commands in files:
                for target in cmake_links.defined_targets(commands):
                    self.owner.setdefault(target, folder)

    def relative(self, path):
        return path.relative_to(self.root).as_posix()

    def layers(self):
        """The folders of the table that exist, bottom up."""
        return [folder for folder in self.table.folders if (self.root / folder).is_dir()]

    def _fault_of_use(self, where, line, folder, verb, used):
        """The fault of `folder` using `used` (a folder of the tree or QT), if it is one."""
        if used == includes.QT:
            allowed = self.table.may_use_qt(folder)
        elif used in self.table.uses:
            allowed = self.table.may_use(folder, used)
        else:
            # A folder of the tree beside the layers (tests/, bench/...) is
            # nobody's to use; a name that is no folder is a library from elsewhere.
            allowed = used == folder or used not in self.folders
        return None if allowed else Fault(where, line, folder, verb, used)

    def include_faults(self, folder):
        for path in files_of(self.root / folder):
            if path.suffix not in includes.SOURCE_SUFFIXES:
                continue
            where = self.relative(path)
            text = path.read_text(encoding="utf-8", errors="replace")
            for include in includes.read_includes(text):
                used = includes.include_target(self.root, where, include)
                if used is not None:
                    fault = self._fault_of_use(where, include.line, folder, "includes", used)
                    if fault:
                        yield fault

    def _linked_folder(self, library):
        if library.startswith(QT_TARGET_PREFIXES):
            return includes.QT
        return self.owner.get(library)

    def link_faults(self, folder):
        for where, commands in self.cmake.get(folder, []):
            for link in cmake_links.links(commands):
                # A target is the folder's that defines it, wherever it is linked.
                linking = self.owner.get(link.target, folder)
                used = self._linked_folder(link.library)
                if used is not None and linking in self.table.uses:
                    fault = self._fault_of_use(where, link.line, linking, "links", used)
                    if fault:
                        yield fault


def check(root):
    """Every fault of the tree at `root`, in file and line order, each once."""
    tree = _Tree(root)
    faults = set()
    for folder in tree.layers():
        faults.update(tree.include_faults(folder))
        faults.update(tree.link_faults(folder))
    return sorted(faults)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        faults = check(pathlib.Path(argv[1]))
    except (OSError, layer_table.TableError, cmake_links.CMakeSyntaxError) as error:
        print(f"check_layers.py: {error}", file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
