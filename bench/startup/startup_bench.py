#!/usr/bin/env python3
"""Start-up to the first painted main window, and peak memory, of orbconv
against a bare Qt Widgets program with one label (the floor).

Both programs are built with the same flags and measured the same way, in
alternation: the runner records CLOCK_MONOTONIC at spawn, the program prints
the time at its first paint, and wait4 gives the peak resident set size.
Runs under Xvfb (X11 platform plugin) and on the offscreen platform.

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


def measure(build, platform_env, runs, label):
    floor = os.path.join(build, "bench/startup/startup_floor")
    ours = os.path.join(build, "bench/startup/startup_orbconv")
    results = {"floor": [], "orbconv": []}
    with tempfile.TemporaryDirectory() as cwd:  # no autosave file: a first start
        for name, binary in (("floor", floor), ("orbconv", ours)):  # warm the caches
            run_once(binary, platform_env, cwd)
        for _ in range(runs):
            for name, binary in (("floor", floor), ("orbconv", ours)):
                results[name].append(run_once(binary, platform_env, cwd))
    f_ms = statistics.median(t for t, _ in results["floor"])
    o_ms = statistics.median(t for t, _ in results["orbconv"])
    f_mem = max(m for _, m in results["floor"])
    o_mem = max(m for _, m in results["orbconv"])
    print(f"{label:10s} floor {f_ms:7.1f} ms {f_mem:6.1f} MiB | orbconv {o_ms:7.1f} ms {o_mem:6.1f} MiB"
          f" | ratio {o_ms / f_ms:4.2f}x, memory +{o_mem - f_mem:4.1f} MiB  (median of {runs})")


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
            measure(build, dict(base, DISPLAY=display, QT_QPA_PLATFORM="xcb"), runs, "Xvfb")
        finally:
            server.terminate()
            server.wait()
    else:
        print("Xvfb not found: X11 measurement skipped")
    measure(build, dict(base, QT_QPA_PLATFORM="offscreen"), runs, "offscreen")


if __name__ == "__main__":
    main()
