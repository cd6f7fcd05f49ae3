#!/usr/bin/env python3
"""End-to-end speed of orbconv-batch's IAU conversions, beside ask-to-gvsk.

Writes ROWS rows (default 1 000 000) at one-minute steps from 2020-01-01
(694 days for a million) and a finals2000A file of 720 days in the IERS
layout, then times, best of three wall-clock runs each, on the same rows in
the same run:

    ask-to-gvsk                              the anchor: the program's own
                                             Greenwich rotation
    erfa_gcrs_to_itrs_charconv               gcrs-to-itrs --eop written on
                                             ERFA directly, with the same
                                             interpolations and from_chars /
                                             to_chars: the anchor of the
                                             second ratio column
    gcrs-to-itrs --eop finals2000A.data
    gcrs-to-cirs, gcrs-to-tirs, gcrs-to-tod, gcrs-to-mod, itrs-to-tod
                                             --eop finals2000A.data
    gcrs-to-itrs --dut1 ... --xp ... --yp ...
    teme-to-itrs --eop finals2000A.data
    j2000-model-difference --eop finals2000A.data
    gcrs-to-itrs --eop finals2000A.data --jobs CORES

and prints rows per second with the ratio to the anchor. Checks on the way
that every core gives the same bytes as one job.

The file's values are made, not published: smooth daily series of the size
the IERS publishes. Their size does not change the work.

    python3 bench/batch/run_iau_batch_bench.py BUILD_DIR [ROWS]
"""
import math
import os
import platform
import shutil
import subprocess
import sys
import tempfile
import time

FIRST_MJD = 58849  # 2020-01-01
EOP_DAYS = 720
MINUTES_PER_DAY = 1440
REPEATS = 3
# A circular orbit 400 km up, inclined 51.6 degrees, as the rows' states.
RADIUS_KM = 6778.137
SPEED_M_S = 7668.6
INCLINATION = math.radians(51.6)
MINUTES_PER_TURN = 92.4


def civil_date(mjd):
    """Year, month, day of an MJD (Fliegel and Van Flandern)."""
    j = mjd + 2400001 + 68569
    n = 4 * j // 146097
    j -= (146097 * n + 3) // 4
    y = 4000 * (j + 1) // 1461001
    j -= 1461 * y // 4 - 31
    m = 80 * j // 2447
    d = j - 2447 * m // 80
    j = m // 11
    return 100 * (n - 49) + y + j, m + 2 - 12 * j, d


def finals_line(day, first_mjd=FIRST_MJD):
    """A finals2000A line with Bulletin A and B columns (IERS
    readme.finals2000A): pole in arcsec, UT1 - UTC in s, dX, dY in mas."""
    mjd = first_mjd + day
    y, m, d = civil_date(mjd)
    phase = 2.0 * math.pi * day / 433.0  # the Chandler period, roughly
    xp, yp = 0.15 + 0.1 * math.cos(phase), 0.35 + 0.1 * math.sin(phase)
    dut1 = -0.2 + 0.0004 * (day % 500)
    dx, dy = 0.1 + 0.05 * math.sin(phase), -0.05 + 0.05 * math.cos(phase)
    a = (f"{y % 100:2d}{m:2d}{d:2d} {mjd:8.2f} I {xp:9.6f}{0.0001:9.6f} {yp:9.6f}{0.0001:9.6f}"
         f"  I{dut1:10.7f}{0.00001:10.7f} {0.0:7.4f}{0.0:7.4f}  I {dx:9.3f}{0.1:9.3f} {dy:9.3f}{0.1:9.3f}")
    return a + f"{xp:10.6f}{yp:10.6f}{dut1:11.7f}{dx:10.3f}{dy:10.3f}"


def write_rows(path, rows):
    """Dated states at one-minute steps along the orbit."""
    with open(path, "w") as f:
        for k in range(rows):
            day, minute = divmod(k, MINUTES_PER_DAY)
            y, m, d = civil_date(FIRST_MJD + day)
            u = 2.0 * math.pi * k / MINUTES_PER_TURN
            cu, su, ci, si = math.cos(u), math.sin(u), math.cos(INCLINATION), math.sin(INCLINATION)
            f.write(f"{y:04d}-{m:02d}-{d:02d}T{minute // 60:02d}:{minute % 60:02d}:00 "
                    f"{RADIUS_KM * cu:.6f} {RADIUS_KM * su * ci:.6f} {RADIUS_KM * su * si:.6f} "
                    f"{-SPEED_M_S * su:.4f} {SPEED_M_S * cu * ci:.4f} {SPEED_M_S * cu * si:.4f}\n")


def seconds_of(command, stdin_path, stdout_path):
    with open(stdin_path, "rb") as source, open(stdout_path, "wb") as sink:
        start = time.perf_counter()
        done = subprocess.run(command, stdin=source, stdout=sink, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with status {done.returncode}")
    return seconds


def best(command, stdin_path, stdout_path):
    return min(seconds_of(command, stdin_path, stdout_path) for _ in range(REPEATS))


def build_type(build):
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip() or "(none)"
    except OSError:
        pass
    return "unknown"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    if rows > (EOP_DAYS - 4) * MINUTES_PER_DAY:
        sys.exit(f"at most {(EOP_DAYS - 4) * MINUTES_PER_DAY} rows: the Earth orientation file covers {EOP_DAYS} days")
    batch = os.path.join(build, "batch", "orbconv-batch")
    erfa = os.path.join(build, "bench", "batch", "erfa_gcrs_to_itrs_charconv")
    cores = os.cpu_count() or 1

    work = tempfile.mkdtemp(prefix="orbconv-iau-bench-")
    try:
        source = os.path.join(work, "gcrs.txt")
        eop = os.path.join(work, "finals2000A.data")
        out, out_many = os.path.join(work, "out.txt"), os.path.join(work, "out-many.txt")
        write_rows(source, rows)
        with open(eop, "w") as f:
            f.write("".join(finals_line(day) + "\n" for day in range(EOP_DAYS)))

        runs = [
            ("ask-to-gvsk (the anchor)", ["ask-to-gvsk"]),
            ("gcrs-to-itrs --eop finals2000A.data", ["gcrs-to-itrs", "--eop", eop]),
            ("gcrs-to-cirs --eop finals2000A.data", ["gcrs-to-cirs", "--eop", eop]),
            ("gcrs-to-tirs --eop finals2000A.data", ["gcrs-to-tirs", "--eop", eop]),
            ("gcrs-to-tod --eop finals2000A.data", ["gcrs-to-tod", "--eop", eop]),
            ("itrs-to-tod --eop finals2000A.data", ["itrs-to-tod", "--eop", eop]),
            ("gcrs-to-mod --eop finals2000A.data", ["gcrs-to-mod", "--eop", eop]),
            ("gcrs-to-itrs --dut1 ... --xp ... --yp ...",
             ["gcrs-to-itrs", "--dut1", "-0.1234", "--xp", "0.123", "--yp", "0.321"]),
            ("teme-to-itrs --eop finals2000A.data", ["teme-to-itrs", "--eop", eop]),
            ("j2000-model-difference --eop finals2000A.data", ["j2000-model-difference", "--eop", eop]),
        ]
        results = [(label, best([batch] + args, source, out)) for label, args in runs]
        direct = best([erfa, eop], source, out)
        results.insert(1, ("ERFA directly, same interpolations, from_chars/to_chars", direct))
        seconds_of([batch, "gcrs-to-itrs", "--eop", eop], source, out)
        many = best([batch, "gcrs-to-itrs", "--eop", eop, "--jobs", str(cores)], source, out_many)
        if subprocess.run(["cmp", "-s", out, out_many]).returncode != 0:
            sys.exit(f"gcrs-to-itrs --jobs {cores}: the output differs from one job's")
        results.append((f"gcrs-to-itrs --eop finals2000A.data --jobs {cores} (same bytes)", many))

        print(f"{rows} rows at one-minute steps, {EOP_DAYS}-day finals2000A file; best of {REPEATS}; "
              f"{build_type(build)} build; {cores} cores; {platform.platform()}")
        anchor = results[0][1]
        print(f"{'run':<62} {'rows/s':>12} {'x anchor':>9} {'x ERFA':>7}")
        for label, seconds in results:
            print(f"{label:<62} {rows / seconds:>12,.0f} {anchor / seconds:>9.2f} {direct / seconds:>7.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
