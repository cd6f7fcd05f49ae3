#!/usr/bin/env python3
"""End-to-end speed of orbconv-batch against ERFA in C and python3-erfa.

Generates ROWS rows (default 1 000 000), runs ask-to-j2000 and
state-to-elements with one job and with one job per core, the ERFA C program
and the Python pipeline on the same rows, and prints rows per second and the
peak resident memory of each run (best of three wall-clock times; the Python
pipeline runs once). Checks on the way that every core gives the same bytes
as one job.

ask-to-j2000 runs on three orders of days: sorted (an ephemeris, consecutive
rows share their day), repeating out of order (a catalogue of objects at
their own epochs within six weeks) and a new day on every row (where each
row pays one precession-nutation matrix).

The ERFA C program reads with sscanf and writes with printf("%.17g"), which
is most of its time: beside it runs the same program reading with
from_chars and writing with to_chars (the anchor), so that the numeric work
is compared like with like: the same input file, output rows of the same
form (date as read, six shortest numbers; the last digits differ where
ERFA's matrix does), built in the same build folder with the same flags.
The anchor and orbconv-batch with one job run in turns, best of seven each,
so that a change of the machine's load falls on both; the ratio printed is
the anchor's time over ours (above 1: ours is faster), with the build type
and the command lines.

    python3 bench/batch/run_batch_bench.py BUILD_DIR [ROWS]
"""
import os
import platform
import shutil
import subprocess
import sys
import tempfile
import time


GNU_TIME = "/usr/bin/time"


def spawn(command, stdin_path, stdout_path):
    """Wall seconds and peak resident MiB of one run.

    The peak comes from GNU time, which starts the program from its own small
    image: the child of this Python would count Python's memory until its
    exec. Without GNU time the figure is an upper bound."""
    memory = stdout_path + ".peak"
    if os.path.exists(GNU_TIME):
        command = [GNU_TIME, "-f", "%M", "-o", memory] + command
    actions = [(os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(command)} failed with status {code}")
    peak = usage.ru_maxrss
    if os.path.exists(memory):
        with open(memory) as f:
            peak = int(f.read().split()[-1])
        os.remove(memory)
    return seconds, peak / 1024.0


def run(command, stdin_path, stdout_path):
    return spawn(command, stdin_path, stdout_path)


def best(command, stdin_path, stdout_path, repeats=3):
    runs = [run(command, stdin_path, stdout_path) for _ in range(repeats)]
    return min(r[0] for r in runs), max(r[1] for r in runs)


def best_in_turns(commands, stdin_path, stdout_paths, repeats=7):
    """Best wall seconds and largest peak MiB of each command, run in turns."""
    runs = [[] for _ in commands]
    for _ in range(repeats):
        for k, command in enumerate(commands):
            runs[k].append(run(command, stdin_path, stdout_paths[k]))
    return [(min(r[0] for r in rs), max(r[1] for r in rs)) for rs in runs]


def build_type(build):
    """CMAKE_BUILD_TYPE of the build folder, as its cache holds it."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip() or "(none)"
    except OSError:
        pass
    return "unknown"


def python_with_erfa():
    """A Python that has erfa and numpy (Debian's /usr/bin/python3 first)."""
    for candidate in ("/usr/bin/python3", sys.executable):
        if candidate and subprocess.run([candidate, "-c", "import erfa, numpy"], capture_output=True).returncode == 0:
            return candidate
    return None


def cpu_name():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    batch = os.path.join(build, "batch", "orbconv-batch")
    make_rows = os.path.join(build, "bench", "batch", "batch_make_rows")
    erfa_c = os.path.join(build, "bench", "batch", "erfa_ask_to_j2000")
    erfa_charconv = os.path.join(build, "bench", "batch", "erfa_ask_to_j2000_charconv")
    here = os.path.dirname(os.path.abspath(__file__))
    cores = os.cpu_count() or 1

    work = tempfile.mkdtemp(prefix="orbconv-batch-bench-")
    try:
        def rows_file(name, order):
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                subprocess.run([make_rows, str(rows), order], stdout=f, check=True)
            return path

        dated = rows_file("ask.txt", "sorted")
        repeating = rows_file("repeating.txt", "repeating")
        new_day = rows_file("newday.txt", "newday")
        states = rows_file("states.txt", "state")
        out = os.path.join(work, "out.txt")
        out_many = os.path.join(work, "out-many.txt")

        results = []

        def one_and_many(label, conversion, source, many=True):
            t1, m1 = best([batch, conversion], source, out)
            results.append((f"orbconv-batch {label}, 1 job", t1, m1))
            if many:
                tn, mn = best([batch, conversion, "--jobs", str(cores)], source, out_many)
                if subprocess.run(["cmp", "-s", out, out_many]).returncode != 0:
                    sys.exit(f"{label}: --jobs {cores} output differs from one job")
                results.append((f"orbconv-batch {label}, --jobs {cores}", tn, mn))
            return t1

        out_anchor = os.path.join(work, "out-anchor.txt")
        sizes = []

        def against_anchor(label, source):
            """orbconv-batch with one job and the anchor in turns; the ratio."""
            (t1, m1), (tc, mc) = best_in_turns([[batch, "ask-to-j2000"], [erfa_charconv]], source,
                                               [out, out_anchor])
            results.append((f"orbconv-batch ask-to-j2000 {label}, 1 job", t1, m1))
            results.append((f"ERFA C, from_chars/to_chars, {label}", tc, mc))
            sizes.append((label, os.path.getsize(out), os.path.getsize(out_anchor)))
            tn, mn = best([batch, "ask-to-j2000", "--jobs", str(cores)], source, out_many)
            if subprocess.run(["cmp", "-s", out, out_many]).returncode != 0:
                sys.exit(f"ask-to-j2000 {label}: --jobs {cores} output differs from one job")
            results.append((f"orbconv-batch ask-to-j2000 {label}, --jobs {cores}", tn, mn))
            te, me = best([erfa_c], source, out_anchor)
            results.append((f"ERFA C, sscanf/printf, {label}", te, me))
            return tc / t1

        ratios = [("sorted", against_anchor("sorted", dated))]
        python = python_with_erfa()
        if python is None:
            print("python3-erfa and numpy not found: the Python pipeline is skipped "
                  "(apt-get install python3-erfa python3-numpy)")
        else:
            tp, mp = spawn([python, os.path.join(here, "python_ask_to_j2000.py"), dated, out], dated,
                           os.path.join(work, "python-stdout.txt"))
            results.append(("Python: numpy + python3-erfa, 1 core", tp, mp))
        one_and_many("ask-to-j2000 days out of order", "ask-to-j2000", repeating, many=False)
        ratios.append(("new day per row", against_anchor("new day per row", new_day)))
        one_and_many("state-to-elements", "state-to-elements", states)

        print(f"{rows} rows; {cpu_name()}, {cores} cores; {platform.platform()}; "
              f"build type {build_type(build)}")
        print(f"{'run':<52} {'rows/s':>12} {'seconds':>9} {'peak MiB':>9}")
        for name, seconds, mib in results:
            print(f"{name:<52} {rows / seconds:>12,.0f} {seconds:>9.3f} {mib:>9.1f}")
        for label, ours_bytes, anchor_bytes in sizes:
            print(f"output bytes, {label}: orbconv-batch {ours_bytes:,}, anchor {anchor_bytes:,}")
        print(f"ours:   {batch} ask-to-j2000 < ROWS > OUT")
        print(f"anchor: {erfa_charconv} < ROWS > OUT")
        for order, ratio in ratios:
            print(f"ask-to-j2000 {order}, 1 job: {ratio:.2f} x the speed of ERFA C with from_chars/to_chars "
                  f"(anchor seconds / ours, best of seven in turns)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
