#!/usr/bin/env python3
"""Tests of the layer check: its readers one by one, then the whole check on
a copy of the source tree into which faults are planted.

The tree itself need not be clean: each planted fault must add exactly its
own lines to what the check reports on the untouched copy.

Run with python3 (or pytest); ORBCONV_SOURCE_DIR names the tree, by default
the one this file lies in.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = pathlib.Path(__file__).resolve().parent
# The checked tree stays as it was: no byte-code caches beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))

import check_layers  # noqa: E402
import cmake_links  # noqa: E402
import includes  # noqa: E402
import layer_table  # noqa: E402

SOURCE_DIR = pathlib.Path(os.environ.get("ORBCONV_SOURCE_DIR", HERE.parents[1]))
CHECK = HERE / "check_layers.py"
FAULT_LINE = re.compile(r"^(?P<file>[^:]+):(?P<line>\d+): (?P<folder>[a-z0-9_]+)/ (?P<verb>includes|links) "
                        r"(?P<used>[a-z0-9_]+/|Qt), which is not below it$")


def readme(rows):
    """A README whose table of layers has these rows (folder, uses)."""
    lines = ["# a project", "", "<!-- layers -->", "| folder | what it holds | uses |", "|---|---|---|"]
    for folder, uses in rows:
        lines.append("| — Qt — | | |" if folder is None else f"| `{folder}/` | something | {uses} |")
    lines += ["<!-- /layers -->", "", "| other | table |", "|---|---|", "| `x/` | y |"]
    return "\n".join(lines) + "\n"


class LayerTableTest(unittest.TestCase):
    def test_reads_the_folders_bottom_up_and_the_qt_line(self):
        table = layer_table.parse_layer_table(readme([
            ("fault", "—"), ("matem", "fault"), ("batch", "`fault/`, matem"),
            (None, ""), ("platform", "fault"), ("app", "fault, platform")]))
        self.assertEqual(table.folders, ("fault", "matem", "batch", "platform", "app"))
        self.assertEqual(table.uses["fault"], frozenset())
        self.assertEqual(table.uses["batch"], {"fault", "matem"})
        self.assertEqual(table.qt_folders, {"platform", "app"})
        self.assertTrue(table.may_use("batch", "batch"))
        self.assertFalse(table.may_use("matem", "batch"))
        self.assertFalse(table.may_use_qt("batch"))

    def test_the_trees_readme_holds_a_table(self):
        table = layer_table.parse_layer_table((SOURCE_DIR / "README.md").read_text(encoding="utf-8"))
        self.assertEqual(table.folders[0], "fault")
        self.assertIn("platform", table.qt_folders)
        self.assertNotIn("batch", table.qt_folders)
        self.assertNotIn("python", table.qt_folders)

    def test_refuses_a_table_that_is_no_layering(self):
        cases = {
            "no markers": "| folder | what | uses |\n|---|---|---|\n| `fault/` | x | — |\n",
            "no Qt line": readme([("fault", "—"), ("matem", "fault")]),
            "two Qt lines": readme([("fault", "—"), (None, ""), ("app", "fault"), (None, "")]),
            "uses a folder of a later row": readme([("matem", "fault"), ("fault", "—"), (None, "")]),
            "uses a folder of no row": readme([("fault", "—"), ("matem", "fault, rows"), (None, "")]),
            "an empty uses cell": readme([("fault", ""), (None, "")]),
            "two rows of one folder": readme([("fault", "—"), ("fault", "—"), (None, "")]),
            "a row that is no folder": readme([("Fault Types", "—"), (None, "")]),
        }
        for case, text in cases.items():
            with self.subTest(case), self.assertRaises(layer_table.TableError):
                layer_table.parse_layer_table(text)


class IncludesTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="layers-includes-"))
        self.addCleanup(shutil.rmtree, self.root)
        for name in ("app/Local.h", "app/sub/Deep.h", "app/QWidget", "batch/Rows.h"):
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_text("\n")

    def target(self, including, line):
        (include,) = includes.read_includes(line)
        return includes.include_target(self.root, including, include)

    def test_where_each_form_lands(self):
        qt = includes.QT
        cases = [
            ("app/a.cpp", '#include "batch/Rows.h"', "batch"),
            ("app/a.cpp", "#include <batch/Rows.h>", "batch"),
            ("app/a.cpp", '#include "../batch/Rows.h"', "batch"),
            ("app/a.cpp", '#include "../batch/NotMadeYet.h"', "batch"),
            ("app/sub/a.cpp", '#include "../../batch/Rows.h"', "batch"),
            ("app/sub/a.cpp", '#include "batch/Rows.h"', "batch"),
            ("app/a.cpp", '#include "Local.h"', "app"),
            ("app/sub/a.cpp", '#include "../Local.h"', "app"),
            ("app/sub/a.cpp", '#include "Deep.h"', "app"),
            ("app/a.cpp", '#include "sub/Deep.h"', "app"),
            ("app/a.cpp", '  #  include   <batch/Rows.h>  // the rows', "batch"),
            ("app/a.cpp", '#include"batch/Rows.h"', "batch"),
            ("app/a.cpp", '#include "../../outside.h"', None),
            ("app/a.cpp", '#include "ui_MainWindow.h"', None),
            ("app/a.cpp", "#include <vector>", None),
            ("app/a.cpp", "#include <erfa.h>", None),
            ("app/a.cpp", "#include <quadmath.h>", None),
            ("app/a.cpp", "#include <fmt/format.h>", "fmt"),
            ("app/a.cpp", "#include <sys/queue.h>", "sys"),
            ("app/a.cpp", "#include <QWidget>", qt),
            ("app/a.cpp", '#include "QString"', qt),
            ("app/a.cpp", "#include <QtCore/qglobal.h>", qt),
            ("app/a.cpp", "#include <QtWidgets/QWidget>", qt),
            ("app/a.cpp", "#include <QtWidgets>", qt),
            ("app/a.cpp", "#include <QtGlobal>", qt),
            ("app/a.cpp", "#include <qglobal.h>", qt),
            ("app/a.cpp", "#include <qstring.h>", qt),
            ("app/a.cpp", '#include "qobject.h"', qt),
            ("app/a.cpp", "#include <private/qobject_p.h>", qt),
            ("app/a.cpp", "#include <qt6/QtCore/QString>", qt),
            # A file of the folder's own is found before Qt's of the same name.
            ("app/a.cpp", '#include "QWidget"', "app"),
        ]
        for including, line, expected in cases:
            with self.subTest(line=line, including=including):
                self.assertEqual(self.target(including, line), expected)

    def test_reads_only_include_directives_with_their_lines(self):
        text = textwrap.dedent("""\
            // #include "batch/Commented.h"
            #pragma once
            #include "batch/First.h"
             * #include "batch/InADocComment.h"
            #define INCLUDE_LIKE "batch/Macro.h"
            #include MACRO_HEADER
            # include <batch/Second.h>
            """)
        found = [(include.line, include.quoted, include.path) for include in includes.read_includes(text)]
        self.assertEqual(found, [(3, True, "batch/First.h"), (7, False, "batch/Second.h")])


def commands(text):
    return list(cmake_links.evaluate(cmake_links.read_commands(textwrap.dedent(text))))


def linked(text):
    return [(link.line, link.target, link.library) for link in cmake_links.links(commands(text))]


class CMakeTest(unittest.TestCase):
    def test_a_link_line_over_several_lines(self):
        text = """\
            target_link_libraries(orbconv_app   # the windows
              PUBLIC orbconv_platform
                     "controls"
              PRIVATE
                     Qt6::Widgets  # batchcore, in a comment
            #[[ batchcore,
                in a bracket comment ]]
              INTERFACE $<LINK_ONLY:rowscore>)
            link_libraries(
              everywhere)
            """
        self.assertEqual(linked(text), [
            (2, "orbconv_app", "orbconv_platform"),
            (3, "orbconv_app", "controls"),
            (5, "orbconv_app", "Qt6::Widgets"),
            (8, "orbconv_app", "LINK_ONLY"),
            (8, "orbconv_app", "rowscore"),
            (10, None, "everywhere")])

    def test_links_through_variables_and_loops(self):
        text = """\
            set(libraries frames orbconv_io)
            list(APPEND libraries batchcore)
            foreach(lib ${libraries})
              if(TARGET ${lib})
                target_link_libraries(orbconv_app PUBLIC ${lib})
              endif()
            endforeach()
            foreach(lib IN LISTS libraries ITEMS extra)
              foreach(kind PUBLIC)
                target_link_libraries(two ${kind} ${lib})
              endforeach()
            endforeach()
            set(pair "a;b")
            target_link_libraries(three PRIVATE ${pair} "${pair}")
            """
        self.assertEqual(linked(text), [
            (5, "orbconv_app", "frames"), (5, "orbconv_app", "orbconv_io"), (5, "orbconv_app", "batchcore"),
            (10, "two", "frames"), (10, "two", "orbconv_io"), (10, "two", "batchcore"), (10, "two", "extra"),
            (14, "three", "a"), (14, "three", "b"), (14, "three", "a"), (14, "three", "b")])

    def test_the_targets_a_file_defines(self):
        text = """\
            add_library(orbconv_fault STATIC FloatFault.cpp)
            add_executable(orbconv-batch main.cpp)
            pybind11_add_module(orbconv_python MODULE module.cpp)
            qt_add_library(qtlib STATIC a.cpp)
            set(name named_by_a_variable)
            add_library(${name} INTERFACE)
            add_library(Orbconv::fault ALIAS orbconv_fault)
            add_library(from_elsewhere SHARED IMPORTED)
            add_custom_target(catalogues ALL)
            """
        self.assertEqual(list(cmake_links.defined_targets(commands(text))), [
            "orbconv_fault", "orbconv-batch", "orbconv_python", "qtlib", "named_by_a_variable", "Orbconv::fault"])

    def test_quoted_and_bracket_arguments(self):
        (command,) = commands('message(STATUS "a \\"quoted\\" ) (text" [==[ a ]] bracket ]==] done)\n')
        self.assertEqual([argument.text for argument in command.arguments],
                         ["STATUS", 'a \\"quoted\\" ) (text', " a ]] bracket ", "done"])

    def test_refuses_what_is_no_cmake(self):
        for text in ("target_link_libraries(a PUBLIC b\n", 'set(a "b)\n', "foreach(a b)\nset(c d)\n",
                     "#[[ never closed\n", "just words\n"):
            with self.subTest(text=text), self.assertRaises(cmake_links.CMakeSyntaxError):
                commands(text)


def run_check(root):
    result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines(), result.stderr


def copy_tree(source, destination):
    """The tree's README, CMake files and source folders, build folders left out."""
    def ignored(directory, names):
        return [name for name in names
                if name.startswith(".") or name == "__pycache__"
                or (pathlib.Path(directory, name) / "CMakeCache.txt").exists()]
    shutil.copytree(source, destination, ignore=ignored)


class SmallTreeTest(unittest.TestCase):
    """A tree that keeps its table passes; one include more makes it fail."""

    def test_a_clean_tree_passes(self):
        root = pathlib.Path(tempfile.mkdtemp(prefix="layers-small-"))
        self.addCleanup(shutil.rmtree, root)
        files = {
            "README.md": readme([("fault", "—"), ("matem", "fault"), ("rows", "matem"),
                                 (None, ""), ("app", "matem")]),
            "fault/Fault.h": "#pragma once\n#include <stdexcept>\n",
            "matem/Vector.h": '#pragma once\n#include "fault/Fault.h"\n#include "Local.h"\n',
            "matem/Local.h": "#pragma once\n",
            "matem/CMakeLists.txt": "add_library(matem STATIC Vector.cpp)\n"
                                    "target_link_libraries(matem PUBLIC fault)\n",
            "fault/CMakeLists.txt": "add_library(fault STATIC Fault.cpp)\n",
            "app/Window.h": '#pragma once\n#include <QWidget>\n#include "matem/Vector.h"\n',
            "app/CMakeLists.txt": "add_executable(app main.cpp)\n"
                                  "target_link_libraries(app PRIVATE matem Qt6::Widgets)\n",
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        self.assertEqual(run_check(root), (0, [], ""))

        (root / "matem/Vector.h").write_text('#pragma once\n#include "app/Window.h"\n', encoding="utf-8")
        self.assertEqual(run_check(root)[:2], (1, ["matem/Vector.h:2: matem/ includes app/, which is not below it"]))


class PlantedFaultsTest(unittest.TestCase):
    """The check on a copy of the tree, before and after a fault is planted."""

    @classmethod
    def setUpClass(cls):
        cls.pristine = pathlib.Path(tempfile.mkdtemp(prefix="layers-pristine-")) / "tree"
        copy_tree(SOURCE_DIR, cls.pristine)
        cls.status, cls.before, cls.errors = run_check(cls.pristine)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.pristine.parent)

    def setUp(self):
        self.tree = pathlib.Path(tempfile.mkdtemp(prefix="layers-planted-")) / "tree"
        self.addCleanup(shutil.rmtree, self.tree.parent)
        copy_tree(self.pristine, self.tree)

    def write(self, relative, text):
        path = self.tree / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def append(self, relative, text):
        """Appends lines to a file; the number of the first appended line."""
        path = self.tree / relative
        old = path.read_text(encoding="utf-8")
        if not old.endswith("\n"):
            old += "\n"
        path.write_text(old + text, encoding="utf-8")
        return old.count("\n") + 1

    def edit_uses(self, folder, edit):
        """Rewrites the "uses" cell of a folder's row of the README's table."""
        path = self.tree / "README.md"
        row = re.compile(rf"^(\| `{folder}/` \|.*\| )([^|]*?)( \|)$", re.MULTILINE)
        text, count = row.subn(lambda match: match.group(1) + edit(match.group(2)) + match.group(3),
                               path.read_text(encoding="utf-8"))
        self.assertEqual(count, 1, f"no row of {folder}/ in the README's table")
        path.write_text(text, encoding="utf-8")

    def assert_adds(self, expected):
        """The check now fails, reporting what it reported before and exactly `expected` besides."""
        status, after, errors = run_check(self.tree)
        self.assertEqual(errors, "")
        self.assertEqual(status, 1)
        self.assertEqual(set(after) - set(self.before), set(expected))
        self.assertEqual(set(self.before) - set(after), set())

    def test_the_copy_reports_what_the_tree_reports(self):
        self.assertEqual(self.errors, "")
        self.assertEqual((self.status, self.before), run_check(SOURCE_DIR)[:2])
        self.assertEqual(self.status, 1 if self.before else 0)
        self.assertEqual(len(set(self.before)), len(self.before), "a fault reported twice")
        for fault in self.before:
            with self.subTest(fault=fault):
                match = FAULT_LINE.match(fault)
                self.assertIsNotNone(match, "not in the check's form")
                self.assertTrue(match["file"].startswith(match["folder"] + "/"))
                line = (self.pristine / match["file"]).read_text(encoding="utf-8").splitlines()[int(match["line"]) - 1]
                if match["verb"] == "includes":
                    self.assertRegex(line, r"^\s*#\s*include")
                else:
                    self.assertTrue(check_layers.is_cmake_file(pathlib.Path(match["file"])))

    def test_upward_includes_in_every_form(self):
        self.write("matem/sub/Planted.cpp", textwrap.dedent("""\
            #include "batch/RowText.h"
            #include <batch/RowText.h>
            #include "../../batch/RowText.h"
            #include "../Vector.h"
            #include "fault/FloatFault.h"
            """))
        self.write("frames/Planted.h", '#pragma once\n#include "../platform/MessageBox.h"\n')
        self.assert_adds([
            "matem/sub/Planted.cpp:1: matem/ includes batch/, which is not below it",
            "matem/sub/Planted.cpp:2: matem/ includes batch/, which is not below it",
            "matem/sub/Planted.cpp:3: matem/ includes batch/, which is not below it",
            "frames/Planted.h:2: frames/ includes platform/, which is not below it"])

    def test_upward_links(self):
        first = self.append("matem/CMakeLists.txt", "target_link_libraries(matem\n  PRIVATE\n    batchcore)\n")
        io_line = self.append("io/CMakeLists.txt", "target_link_libraries(orbconv_io PUBLIC orbconv_fault Qt6::Core)\n")
        # The link belongs to the folder whose target it is, wherever it is written.
        batch_line = self.append("batch/CMakeLists.txt", "target_link_libraries(frames PUBLIC orbconv_platform)\n")
        loop_line = self.append("conversions/CMakeLists.txt", "foreach(lib frames orbconv_app)\n"
                                "  target_link_libraries(orbconv_conversions PUBLIC ${lib})\nendforeach()\n")
        self.assert_adds([
            f"matem/CMakeLists.txt:{first + 2}: matem/ links batch/, which is not below it",
            f"io/CMakeLists.txt:{io_line}: io/ links Qt, which is not below it",
            f"batch/CMakeLists.txt:{batch_line}: frames/ links platform/, which is not below it",
            f"conversions/CMakeLists.txt:{loop_line + 1}: conversions/ links app/, which is not below it"])

    def test_links_to_targets_from_elsewhere_are_not_faults(self):
        self.append("matem/CMakeLists.txt", "target_link_libraries(matem PRIVATE fmt::fmt m Threads::Threads)\n")
        self.assertEqual(run_check(self.tree)[:2], (self.status, self.before))

    def test_qt_headers_below_the_qt_line(self):
        self.write("io/Planted.h", "#pragma once\n#include <qglobal.h>\n")
        self.write("batch/Planted.cpp", "#include <QString>\n")
        self.write("python/Planted.cpp", '#include <vector>\n#include "qstring.h"\n#include <QtCore/QObject>\n')
        self.assert_adds([
            "io/Planted.h:2: io/ includes Qt, which is not below it",
            "batch/Planted.cpp:1: batch/ includes Qt, which is not below it",
            "python/Planted.cpp:2: python/ includes Qt, which is not below it",
            "python/Planted.cpp:3: python/ includes Qt, which is not below it"])

    def test_qt_past_the_qt_line_is_no_fault(self):
        self.write("controls/Planted.h", "#pragma once\n#include <qglobal.h>\n#include <QWidget>\n")
        self.write("platform/Planted.cpp", '#include "fault/FloatFault.h"\n')
        self.assertEqual(run_check(self.tree)[:2], (self.status, self.before))

    def test_a_folder_of_the_table_made_later_is_checked(self):
        self.write("rows/RowLoop.h", '#pragma once\n#include "iau/IauFrames.h"\n#include "app/MainWindow.h"\n')
        self.write("rows/CMakeLists.txt", "add_library(rowscore STATIC RowLoop.cpp)\n"
                                          "target_link_libraries(rowscore PUBLIC iau orbconv_app)\n")
        self.assert_adds([
            "rows/RowLoop.h:3: rows/ includes app/, which is not below it",
            "rows/CMakeLists.txt:2: rows/ links app/, which is not below it"])

    def test_folders_beside_the_layers_are_not_for_them(self):
        self.write("matem/Planted.cpp", '#include "tests/support/Tolerances.h"\n')
        self.assert_adds(["matem/Planted.cpp:1: matem/ includes tests/, which is not below it"])

    def test_build_folders_and_forms_are_not_read(self):
        self.write("matem/build/CMakeCache.txt", "")
        self.write("matem/build/generated.cpp", '#include "batch/RowText.h"\n')
        self.write("matem/Planted.ui", '#include "batch/RowText.h"\n')
        self.assertEqual(run_check(self.tree)[:2], (self.status, self.before))

    def test_the_readme_table_decides(self):
        self.write("app/Planted.cpp", '#include "batch/RowText.h"\n')
        planted = "app/Planted.cpp:1: app/ includes batch/, which is not below it"
        self.assertIn(planted, run_check(self.tree)[1])
        self.edit_uses("app", lambda uses: uses + ", batch")
        status, after, _ = run_check(self.tree)
        self.assertEqual(set(after), {fault for fault in self.before if not fault.startswith("app/")})
        self.assertEqual(status, 1 if after else 0)

        self.edit_uses("frames", lambda uses: "fault")
        status, after, _ = run_check(self.tree)
        added = set(after) - set(self.before)
        self.assertEqual(status, 1)
        self.assertTrue(added, "frames/ without matem/ in its row should fail")
        for fault in added:
            self.assertRegex(fault, r"^frames/\S+: frames/ (includes|links) matem/, which is not below it$")

    def test_a_table_it_cannot_read_stops_the_check(self):
        path = self.tree / "README.md"
        path.write_text(path.read_text(encoding="utf-8").replace(layer_table.BEGIN_MARKER, ""), encoding="utf-8")
        status, after, errors = run_check(self.tree)
        self.assertEqual((status, after), (2, []))
        self.assertIn("no table of layers", errors)


if __name__ == "__main__":
    unittest.main()
