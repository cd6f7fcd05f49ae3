#!/usr/bin/env python3
"""End-to-end speed and memory of orbconv-batch convert-odm on an OEM.

Writes an OEM of ROWS ephemeris lines (default 1 000 000) in ITRF2000, UTC,
at one-minute steps from 2020-01-01, the same states as rows (km and m/s,
the velocity's text the km/s text with its decimal point moved, as
convert-odm reads it, so both read the same doubles), and a finals2000A file of 720 days in the IERS
layout; then times, best of three wall-clock runs each, in the same run:

    itrs-to-j2000 --eop finals2000A.data ROWS      the anchor: the row
                                                   conversion of the states
    convert-odm --to-frame EME2000 --eop ... OEM   the message converted,
                                                   written as an OEM
    convert-odm --rows ...                         the same, written as rows

and prints lines per second, the ratio to the anchor, the processor time
(user and system, both threads of convert-odm: it reads an OEM a batch
ahead on a second thread) and the peak resident size of each run (VmHWM of
the running program). The peak is printed for a tenth
of the lines too: an OEM streams, so it does not grow with the file. Checks
on the way that convert-odm --rows gives the anchor's bytes.

    python3 bench/odm/run_convert_odm_bench.py BUILD_DIR [ROWS]
"""
import decimal
import importlib.util
import math
import os
import platform
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("iau_bench", os.path.join(HERE, "..", "batch", "run_iau_batch_bench.py"))
iau_bench = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(iau_bench)

REPEATS = 3
RADIUS_KM = 6778.137
SPEED_KM_S = 7.6686
INCLINATION = math.radians(51.6)
MINUTES_PER_TURN = 92.4
HEADER = """CCSDS_OEM_VERS = 3.0
CREATION_DATE = 2024-01-01T00:00:00
ORIGINATOR = BENCH

META_START
OBJECT_NAME = SAT
OBJECT_ID = 2020-001A
CENTER_NAME = EARTH
REF_FRAME = ITRF2000
TIME_SYSTEM = UTC
START_TIME = {start}
STOP_TIME = {stop}
META_STOP

"""


def metres(km_per_s):
    """The m/s text of a km/s text: its decimal point moved three places,
    as convert-odm reads a message's velocities."""
    return format(decimal.Decimal(km_per_s).scaleb(3), "f")


def write_inputs(oem_path, rows_path, lines):
    """The OEM and the rows of the same states."""
    dates, states = [], []
    for k in range(lines):
        day, minute = divmod(k, iau_bench.MINUTES_PER_DAY)
        y, m, d = iau_bench.civil_date(iau_bench.FIRST_MJD + day)
        dates.append(f"{y:04d}-{m:02d}-{d:02d}T{minute // 60:02d}:{minute % 60:02d}:00")
        u = 2.0 * math.pi * k / MINUTES_PER_TURN
        cu, su, ci, si = math.cos(u), math.sin(u), math.cos(INCLINATION), math.sin(INCLINATION)
        states.append((f"{RADIUS_KM * cu:.6f}", f"{RADIUS_KM * su * ci:.6f}", f"{RADIUS_KM * su * si:.6f}",
                       f"{-SPEED_KM_S * su:.9f}", f"{SPEED_KM_S * cu * ci:.9f}", f"{SPEED_KM_S * cu * si:.9f}"))
    with open(oem_path, "w") as f:
        f.write(HEADER.format(start=dates[0], stop=dates[-1]))
        for date, s in zip(dates, states):
            f.write(date + " " + " ".join(s) + "\n")
    with open(rows_path, "w") as f:
        for date, s in zip(dates, states):
            f.write(date + " " + " ".join(s[:3]) + " " + " ".join(metres(v) for v in s[3:]) + "\n")


def peak_kib(pid):
    """VmHWM of the running program: its own peak, from its exec on (the
    child's getrusage would count this process's pages from before the
    exec)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(command):
    """Wall-clock seconds and the program's peak resident size in MiB, read
    every few milliseconds while it runs."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid != 0:
            break
        peak = max(peak, peak_kib(child.pid))
        time.sleep(0.005)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed with status {os.waitstatus_to_exitcode(status)}")
    return seconds, peak / 1024.0, usage.ru_utime + usage.ru_stime


def best(command):
    results = [run(command) for _ in range(REPEATS)]
    # The time of the fastest run; the peak of all (the polling may miss the
    # last milliseconds of one); the least processor time.
    return min(r[0] for r in results), max(r[1] for r in results), min(r[2] for r in results)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--write":
        write_inputs(sys.argv[2], sys.argv[3], int(sys.argv[4]))
        return
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    batch = os.path.join(build, "batch", "orbconv-batch")
    work = tempfile.mkdtemp(prefix="orbconv-odm-bench-")
    try:
        eop = os.path.join(work, "finals2000A.data")
        with open(eop, "w") as f:
            f.write("".join(iau_bench.finals_line(day) + "\n" for day in range(iau_bench.EOP_DAYS)))
        results = {}
        for count in (lines // 10, lines):
            oem, rows = os.path.join(work, f"{count}.oem"), os.path.join(work, f"{count}.txt")
            # Written by another process: this one stays small, and the peak
            # resident size of each child (which counts this process's until
            # it execs) is the program's.
            subprocess.run([sys.executable, os.path.abspath(__file__), "--write", oem, rows, str(count)], check=True)
            out_rows, out_odm = os.path.join(work, "rows-out.txt"), os.path.join(work, "odm-out.txt")
            anchor = best([batch, "itrs-to-j2000", "--eop", eop, "-o", out_rows, rows])
            as_oem = best([batch, "convert-odm", "--to-frame", "EME2000", "--eop", eop, "-o",
                           os.path.join(work, "out.oem"), oem])
            as_rows = best([batch, "convert-odm", "--to-frame", "EME2000", "--rows", "--eop", eop, "-o", out_odm, oem])
            if subprocess.run(["cmp", "-s", out_rows, out_odm]).returncode != 0:
                sys.exit("convert-odm --rows: the output differs from itrs-to-j2000's")
            results[count] = (anchor, as_oem, as_rows)
            os.remove(oem)
            os.remove(rows)

        print(f"an OEM of {lines} lines ITRF2000 -> EME2000 and the same states as rows; best of {REPEATS}; "
              f"{iau_bench.build_type(build)} build; {platform.platform()}")
        print(f"{'run':<56} {'lines/s':>12} {'x anchor':>9} {'CPU s':>6} {'peak MiB':>9} {'at 1/10':>8}")
        labels = ("itrs-to-j2000 --eop (the anchor)", "convert-odm --to-frame EME2000 --eop, as an OEM",
                  "convert-odm --to-frame EME2000 --eop --rows (same bytes)")
        anchor_seconds = results[lines][0][0]
        for k, label in enumerate(labels):
            seconds, peak, cpu = results[lines][k]
            print(f"{label:<56} {lines / seconds:>12,.0f} {anchor_seconds / seconds:>9.2f} {cpu:>6.2f} {peak:>9.1f} "
                  f"{results[lines // 10][k][1]:>8.1f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
