"""Prints clang-tidy's output with each warning once, then the count of
warnings per check, for scripts/tidy.sh. A warning in a header is reported
by every source that includes it; it counts once. Errors are always shown.

Usage: tidy_report.py CLANG_TIDY_OUTPUT
"""
import collections
import re
import sys

DIAGNOSTIC = re.compile(r"^(/\S+?):(\d+):(\d+): (warning|error|note): (.*)$")
CHECKS = re.compile(r"\[([\w.,-]+)\]$")


def main(path):
    seen, counts, show = set(), collections.Counter(), True
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = DIAGNOSTIC.match(line)
            if m and m.group(4) == "error":
                show = True
            elif m and m.group(4) == "warning":
                # Notes and the source excerpt that follow go with their warning.
                show = m.groups() not in seen
                seen.add(m.groups())
                checks = CHECKS.search(m.group(5))
                if show and checks:
                    counts.update(checks.group(1).split(","))
            if show:
                print(line)
    print(f"== {len(seen)} warnings")
    for check, n in counts.most_common():
        print(f"{n:6d}  {check}")


if __name__ == "__main__":
    main(sys.argv[1])
