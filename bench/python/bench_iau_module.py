"""The Python module's gcrs_to_itrs on rows in memory, beside ask_to_gvsk.

ROWS rows (default 1 000 000) at one-minute steps from 2020-01-01, with a
finals2000A file of 720 days in the IERS layout (made values, of the size
the IERS publishes: bench/batch/run_iau_batch_bench.py writes the same
file). Times, best of --repeat runs each, on the same rows in the same run:
ask_to_gvsk on one thread (the anchor), gcrs_to_itrs on one thread, and
gcrs_to_itrs with jobs=0 (one thread per core). Prints rows per second with
the ratio to the anchor.

    /usr/bin/python3 bench/python/bench_iau_module.py BUILD_DIR [--rows N] [--repeat R]
"""
import argparse
import os
import pathlib
import platform
import sys
import tempfile
import time
import warnings

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "batch"))
from run_iau_batch_bench import EOP_DAYS, MINUTES_PER_DAY, build_type, finals_line  # noqa: E402

RADIUS_KM = 6778.137
SPEED_M_S = 7668.6
INCLINATION = np.radians(51.6)
MINUTES_PER_TURN = 92.4


def circular_orbit(rows):
    """States along a circular orbit 400 km up, one a minute."""
    u = 2.0 * np.pi * np.arange(rows) / MINUTES_PER_TURN
    cu, su, ci, si = np.cos(u), np.sin(u), np.cos(INCLINATION), np.sin(INCLINATION)
    return np.column_stack([RADIUS_KM * cu, RADIUS_KM * su * ci, RADIUS_KM * su * si,
                            -SPEED_M_S * su, SPEED_M_S * cu * ci, SPEED_M_S * cu * si])


def best(repeat, run):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    if args.rows > (EOP_DAYS - 4) * MINUTES_PER_DAY:
        sys.exit(f"at most {(EOP_DAYS - 4) * MINUTES_PER_DAY} rows: the Earth orientation file covers {EOP_DAYS} days")
    build = os.path.abspath(args.build)
    sys.path.insert(0, os.path.join(build, "python"))
    import orbconv

    states = circular_orbit(args.rows)
    dates = np.datetime64("2020-01-01T00:00", "ns") + np.arange(args.rows).astype("m8[m]")
    out = np.empty((args.rows, 6))
    out_gvsk = np.empty((args.rows, 9))  # with latitude, longitude, height
    with tempfile.TemporaryDirectory(prefix="orbconv-iau-module-") as work:
        eop = os.path.join(work, "finals2000A.data")
        with open(eop, "w") as f:
            f.write("".join(finals_line(day) + "\n" for day in range(EOP_DAYS)))
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", orbconv.EarthOrientationWarning)
            orbconv.gcrs_to_itrs(dates[:10], states[:10], eop=eop)  # the file read once, as a user's first call
            runs = [
                ("ask_to_gvsk, one thread (the anchor)",
                 lambda: orbconv.ask_to_gvsk(dates, states, out=out_gvsk)),
                ("gcrs_to_itrs, eop=finals2000A.data, one thread",
                 lambda: orbconv.gcrs_to_itrs(dates, states, eop=eop, out=out)),
                (f"gcrs_to_itrs, eop=finals2000A.data, jobs=0 ({os.cpu_count()} cores)",
                 lambda: orbconv.gcrs_to_itrs(dates, states, eop=eop, out=out, jobs=0)),
            ]
            results = [(label, best(args.repeat, run)) for label, run in runs]

    print(f"{args.rows} rows in memory at one-minute steps, {EOP_DAYS}-day finals2000A file; best of "
          f"{args.repeat}; {build_type(build)} build; {platform.platform()}")
    anchor = results[0][1]
    print(f"{'run':<56} {'rows/s':>12} {'x anchor':>9}")
    for label, seconds in results:
        print(f"{label:<56} {args.rows / seconds:>12,.0f} {anchor / seconds:>9.2f}")


if __name__ == "__main__":
    main()
