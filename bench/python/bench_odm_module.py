"""The Python module's orbit data messages: an OEM of LINES ephemeris lines
(default 1 000 000) read by orbconv.read_odm in KVN and in XML into its
arrays, and written back by orbconv.write_odm to a file, beside
numpy.loadtxt reading the same KVN file's six numbers per line (the anchor:
what a user writes without the module, which checks nothing and keeps no
epoch). Best of --repeat runs each, in the same run; prints lines per second
with the ratio to the anchor, and the growth of the count of Python's
allocated blocks while the KVN message is read and held (no object per line).

    /usr/bin/python3 bench/python/bench_odm_module.py BUILD_DIR [--lines N] [--repeat R]
"""
import argparse
import os
import pathlib
import sys
import tempfile
import time

import numpy as np

# The lines of the header and the metadata before the first ephemeris line
# of the OEM made below.
HEADER_LINES = 14


def best(repeat, run):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def report(name, lines, seconds, anchor=None):
    rate = lines / seconds
    ratio = f"{rate / anchor:9.2f}x" if anchor else ""
    print(f"{name:48s} {rate:14,.0f} lines/s {ratio}")
    return rate


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args(argv[1:])
    sys.path.insert(0, str(pathlib.Path(args.build).resolve() / "python"))
    import orbconv

    n = args.lines
    minutes = np.arange(n)
    angle = minutes * 2 * np.pi / 92.0
    states = np.column_stack([6778.137 * np.cos(angle), 6778.137 * np.sin(angle), 10.0 * np.sin(angle / 7),
                              -7.669 * np.sin(angle), 7.669 * np.cos(angle), 0.001 * np.cos(angle / 7)])
    epochs = np.datetime64("2024-01-01T00:00:00", "ms") + minutes * np.timedelta64(60_000, "ms")
    made = orbconv.oem_from_arrays(epochs, states, object_name="SAT", object_id="2024-001A", ref_frame="GCRF",
                                   time_system="UTC", creation_date="2024-01-01T00:00:00")
    with tempfile.TemporaryDirectory(prefix="orbconv-odm-bench-") as tmp:
        kvn, xml, out = (os.path.join(tmp, name) for name in ("large.oem", "large.xml", "written.oem"))
        orbconv.write_odm(made, kvn)
        orbconv.write_odm(made, xml, xml=True)
        print(f"{n:,} ephemeris lines: KVN {os.path.getsize(kvn) / 2**20:.1f} MiB, "
              f"XML {os.path.getsize(xml) / 2**20:.1f} MiB; best of {args.repeat}")
        anchor = report("numpy.loadtxt, six numbers per KVN line (anchor)", n,
                        best(args.repeat, lambda: np.loadtxt(kvn, skiprows=HEADER_LINES, usecols=range(1, 7))))
        report("orbconv.read_odm, KVN", n, best(args.repeat, lambda: orbconv.read_odm(kvn)), anchor)
        report("orbconv.read_odm, XML", n, best(args.repeat, lambda: orbconv.read_odm(xml)), anchor)
        message = orbconv.read_odm(kvn)
        report("orbconv.write_odm, KVN to a file", n, best(args.repeat, lambda: orbconv.write_odm(message, out)),
               anchor)
        del message
        blocks = sys.getallocatedblocks()
        held = orbconv.read_odm(kvn)
        print(f"Python blocks allocated for the message held: {sys.getallocatedblocks() - blocks} "
              f"({held.segments[0].states.shape[0]:,} lines)")


if __name__ == "__main__":
    main(sys.argv)
