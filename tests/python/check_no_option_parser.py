#!/usr/bin/env python3
"""The Python extension carries the row library, not a front end's edge: no
command-line parser (CLI11, the batch converter's options), no gettext
catalogue lookup, nothing of the batch converter's namespace.

Usage: check_no_option_parser.py EXTENSION.so
Prints each symbol that should not be there and exits 1 when there is one.
"""
import re
import subprocess
import sys

# Demangled names of what belongs to another front end.
FORBIDDEN = re.compile(r"\bCLI::|\bbatch::|\bParseCommandLine\b|\bdgettext\b|\bbindtextdomain\b")


def symbols(path):
    listing = subprocess.run(["nm", "-C", path], check=True, capture_output=True, text=True).stdout
    return [line.split(maxsplit=2)[-1] for line in listing.splitlines() if line.strip()]


def main() -> int:
    names = symbols(sys.argv[1])
    if not names:
        print(f"{sys.argv[1]}: no symbols read")
        return 1
    found = sorted({n for n in names if FORBIDDEN.search(n)})
    for name in found[:50]:
        print(name)
    if found:
        print(f"{len(found)} symbols of another front end in {sys.argv[1]}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
