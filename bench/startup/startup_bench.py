#!/usr/bin/env python3
"""Start-up to the first painted main window, and peak memory, of orbconv
against a bare Qt Widgets program with one label (the floor).

Both programs are built with the same flags and measured the same way, in
alternation: the runner records CLOCK_MONOTONIC at spawn, the program prints
the time at its first paint, and wait4 gives the peak resident set size.
Runs under Xvfb (X11 platform plugin) and on the offscreen platform, each
once on a first start (no autosave file) and once with a full autosave file.
Prints the median and the quartiles of the times, of the ratio of each
orbconv run to the floor run beside it, and of the extra peak memory.

Usage: python3 bench/startup/startup_bench.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(binary, env, cwd):
    env = dict(env)
    env["STARTUP_SPAWN_NS"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
    proc = subprocess.Popen([binary], env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    for line in out.splitlines():
        if line.startswith("first_paint_ns "):
            return int(line.split()[1]) / 1e6, usage.ru_maxrss / 1024.0
    raise RuntimeError(f"{binary}: no first paint (exit {proc.returncode})")


# A full autosave file: every one of the 58 values set, reals with all their
# digits, the second form of each input-mode pair active, so that the load
# formats every field and runs the check boxes' handlers.
FULL_AUTOSAVE = (
    "6778.137000000001 0.0012345678901234 51.63456789012345 163.2345678901234 12.345678901234567 98.76543210987654\r\n"
    "413.6712345678901 390.1234567890123 6371.0 12.33456789012345 111.1111111111111\r\n"
    "0 1 0 1 0 1\r\n"
    "-2024.6587540630591775 6474.199999999999818 -12.5 -7123.123456789099964 1.5 2.5\r\n"
    "-4532.123456789012 4891.987654321098 -12.49999999999999 -5234.567890123456 -4876.543210987654 2.5\r\n"
    "-2034.567890123456 6470.123456789012 -9.87654321098765 -7120.987654321098 1.234567890123456 3.456789012345678\r\n"
    "-4530.111111111111 4890.222222222222 -12.33333333333333 -5230.444444444444 -4870.555555555555 2.666666666666667\r\n"
    "2026 12 23 18 31 1.25\r\n"
    "2461032.5 0.2697330595482546\r\n"
    "0.9999700112345678 -0.0071234567890123 -0.0030987654321098\r\n"
    "0.0071234567890123 0.9999745678901234 -0.0000223456789012\r\n"
    "0.0030987654321098 0.0000002345678901 0.9999951234567890\r\n"
)


def quartiles(values):
    q1, q2, q3 = statistics.quantiles(values, n=4)
    return q1, q2, q3


def measure(build, platform_env, runs, label, autosave=None):
    floor = os.path.join(build, "bench/startup/startup_floor")
    ours = os.path.join(build, "bench/startup/startup_orbconv")
    results = {"floor": [], "orbconv": []}
    with tempfile.TemporaryDirectory() as cwd:
        if autosave is not None:
            with open(os.path.join(cwd, "autosave.prj"), "w", newline="") as f:
                f.write(autosave)
        for name, binary in (("floor", floor), ("orbconv", ours)):  # warm the caches
            run_once(binary, platform_env, cwd)
        for _ in range(runs):
            for name, binary in (("floor", floor), ("orbconv", ours)):
                results[name].append(run_once(binary, platform_env, cwd))
    f_t = quartiles([t for t, _ in results["floor"]])
    o_t = quartiles([t for t, _ in results["orbconv"]])
    # Each orbconv run over the floor run just before it: the spread of the ratio.
    ratio = quartiles([o[0] / f[0] for f, o in zip(results["floor"], results["orbconv"])])
    f_mem = quartiles([m for _, m in results["floor"]])
    o_mem = quartiles([m for _, m in results["orbconv"]])
    extra = quartiles([o[1] - f[1] for f, o in zip(results["floor"], results["orbconv"])])
    print(f"{label:22s} floor {f_t[1]:6.1f} ms [{f_t[0]:6.1f} {f_t[2]:6.1f}] {f_mem[1]:5.1f} MiB"
          f" | orbconv {o_t[1]:6.1f} ms [{o_t[0]:6.1f} {o_t[2]:6.1f}] {o_mem[1]:5.1f} MiB"
          f" | ratio {ratio[1]:4.2f}x [{ratio[0]:4.2f} {ratio[2]:4.2f}],"
          f" memory +{extra[1]:4.1f} MiB [{extra[0]:4.1f} {extra[2]:4.1f}]  (median [quartiles] of {runs})")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    base = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "DISPLAY")}

    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = shutil.which("Xvfb")
    if xvfb:
        server = subprocess.Popen([xvfb, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)
            x11 = dict(base, DISPLAY=display, QT_QPA_PLATFORM="xcb")
            measure(build, x11, runs, "Xvfb")
            measure(build, x11, runs, "Xvfb, full autosave", FULL_AUTOSAVE)
        finally:
            server.terminate()
            server.wait()
    else:
        print("Xvfb not found: X11 measurement skipped")
    offscreen = dict(base, QT_QPA_PLATFORM="offscreen")
    measure(build, offscreen, runs, "offscreen")
    measure(build, offscreen, runs, "offscreen, full autosave", FULL_AUTOSAVE)


if __name__ == "__main__":
    main()
