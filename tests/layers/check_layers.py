#!/usr/bin/env python3
"""Checks that each folder includes only the layers below it, and that no
folder below the Qt ones includes a Qt header.

Usage: check_layers.py SOURCE_DIR
Prints every include that breaks the rule, with its file and line, and exits
with status 1 when there is one.
"""
import pathlib
import re
import sys

# What each folder may include besides itself, bottom up.
BELOW = {
    "fault": set(),
    "text": set(),
    "matem": {"fault"},
    "frames": {"fault", "matem"},
    "conversions": {"fault", "text", "matem", "frames"},
    "io": {"fault", "text", "matem"},
    "iau": {"fault", "text", "matem", "frames", "conversions", "io"},
    "platform": {"fault", "text", "matem", "frames", "conversions", "io"},
    "controls": {"fault", "text", "platform"},
    "batch": {"fault", "text", "matem", "frames", "conversions", "io", "iau"},
    "tablecore": {"fault", "text", "matem", "frames", "conversions", "io", "iau", "rows"},
    "table": {"fault", "text", "matem", "frames", "conversions", "io", "iau", "rows", "platform", "controls",
              "tablecore"},
    "app": {"fault", "text", "matem", "frames", "conversions", "io", "platform", "controls", "batch", "rows",
            "tablecore", "table"},
    "python": {"fault", "text", "matem", "frames", "conversions", "io", "iau", "batch"},
}
QT_FOLDERS = {"platform", "controls", "table", "app"}

OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q\w+|Qt\w*/)")


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    faults = []
    for folder, allowed in BELOW.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in {".h", ".cpp", ".hpp", ".cc"}:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                where = f"{path.relative_to(root)}:{number}"
                own = OWN_INCLUDE.match(line)
                if own and own.group(1) != folder and own.group(1) in BELOW and own.group(1) not in allowed:
                    faults.append(f"{where}: {folder}/ includes {own.group(1)}/, a layer above it")
                if folder not in QT_FOLDERS and QT_INCLUDE.match(line):
                    faults.append(f"{where}: {folder}/ includes a Qt header")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
