"""Prints the C++ sources that git tracks and a build compiles, one path a
line, for scripts/tidy.sh. Sources the build generates (moc, uic) are not
tracked, so they stay out.

Usage: tidy_sources.py COMPILE_COMMANDS_JSON SOURCE_ROOT
"""
import json
import os
import subprocess
import sys


def main(commands_path, root):
    with open(commands_path, encoding="utf-8") as f:
        compiled = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)}
    tracked = subprocess.run(["git", "-C", root, "ls-files", "*.cpp"], capture_output=True, text=True, check=True)
    for path in tracked.stdout.split():
        full = os.path.realpath(os.path.join(root, path))
        if full in compiled:
            print(full)


if __name__ == "__main__":
    main(*sys.argv[1:3])
