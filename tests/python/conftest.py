"""Shared by the module's tests: orbconv-batch of the same build, run on
rows written as text."""
import os
import re
import subprocess

import pytest

MESSAGE = re.compile(r"^(.*):(\d+):(\d+): (.*)$")
# What the IAU conversions' results rest on, said once per run.
NOTE = "orbconv-batch: note: "


def text_of(x):
    """The shortest text that reads back to the same double."""
    return repr(float(x))


class Batch:
    def __init__(self, path):
        self.path = path
        self.notes = []  # the notes of the last run, in their order

    def run(self, tmp_path, conversion, lines, *options, leading=0):
        """Converts `lines` (one text row each); returns the result values of
        each converted line (the first `leading` columns, copied as read,
        left out) and the reason for each failed one, both by line index."""
        source = tmp_path / "rows.txt"
        source.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
        done = subprocess.run([self.path, conversion, *options, str(source)], capture_output=True, text=True)
        assert done.returncode in (0, 1), done.stderr
        failed = {}
        self.notes = [m[len(NOTE):] for m in done.stderr.splitlines() if m.startswith(NOTE)]
        for message in done.stderr.splitlines():
            if message.startswith(NOTE):
                continue
            m = MESSAGE.match(message)
            assert m, message
            failed[int(m.group(2)) - 1] = m.group(4)
        out = iter(done.stdout.splitlines())
        results = {}
        for k in range(len(lines)):
            if k not in failed:
                results[k] = [float(t) for t in next(out).split()[leading:]]
        return results, failed


@pytest.fixture(scope="session")
def batch():
    return Batch(os.environ["ORBCONV_BATCH"])
