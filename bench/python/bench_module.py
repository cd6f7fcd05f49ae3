"""The Python module orbconv on rows in memory: rows per second of
ask_to_j2000 and state_to_elements on one core and across threads (Python
threads, as the module releases the GIL while converting, and its own
jobs=), beside ask_to_j2000 done with
Debian's python3-erfa and numpy (eraPnm80 per row, then the matrix product),
and a Dask LocalCluster of worker processes against one process.

Then the module against what an expert writes with numpy and python3-erfa,
one thread each, new result arrays (no out=): the own frames at one-minute
steps (eraPnm80 once per distinct day, then einsum; GST94 per row and the
rotation for the Greenwich frame), state_to_elements as vectorised numpy,
gcrs_to_itrs at instants scattered over 20 years beside erfa.c2t06a over
the same instants (its rows per second measured on the first --c2t-rows of
them), and the cost of a call with one row.

    /usr/bin/python3 bench/python/bench_module.py BUILD_DIR [--rows N] [--threads T] [--no-dask] [--experts-only]

The IAU conversions take the Earth orientation data the module finds when a
call names none, as after `orbconv-batch eop-update`: a data folder made for
the run (XDG_DATA_HOME) holds a finals2000A.all of made values from 2005 to
2025, which covers every instant of the rows.

Each figure is the best of --repeat runs, except the first call at
scattered instants, which is also shown alone: it fills the process's table
of CIP nodes. Rows at one-minute steps (1 440 a day, one
precession-nutation matrix per day) and rows that each bring a new day are
timed separately; the days of the latter run to the year 4638, in
datetime64[s] (datetime64[ns] ends in 2262).
"""
import argparse
import concurrent.futures
import itertools
import os
import pathlib
import sys
import tempfile
import time
import timeit
import warnings

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "batch"))
from run_iau_batch_bench import build_type, finals_line  # noqa: E402

MU_KM = 398600.44  # km^3/s^2, for rows on elliptic orbits
J2000_EPOCH_MJD = np.datetime64("1858-11-17", "D")  # MJD 0


def states_on_orbits(index):
    """A state on an elliptic orbit per row index, the same in any process."""
    rng = np.random.default_rng(index[0] if len(index) else 0)
    n = len(index)
    u = rng.normal(size=(n, 3))
    u /= np.linalg.norm(u, axis=1)[:, None]
    w = np.cross(u, rng.normal(size=(n, 3)))
    w /= np.linalg.norm(w, axis=1)[:, None]
    r = rng.uniform(6600.0, 42000.0, n)
    speed = np.sqrt(MU_KM / r) * 1000.0 * rng.uniform(0.9, 1.1, n)
    return np.hstack([u * r[:, None], w * speed[:, None]])


def minute_dates(index):
    return np.datetime64("2024-01-01T00:00", "ns") + index.astype("m8[m]")


def day_dates(index):
    return np.datetime64("1900-01-01T00:00", "s") + index.astype("m8[D]")


def best(repeat, run):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def in_threads(threads, function, out, *arrays, **options):
    """`function` over `threads` contiguous slices of the rows at once, each
    writing its slice of `out`."""
    n = len(arrays[-1])
    bounds = np.linspace(0, n, threads + 1).astype(int)
    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        parts = [pool.submit(function, *(a[lo:hi] for a in arrays), out=out[lo:hi], **options)
                 for lo, hi in zip(bounds, bounds[1:])]
        for p in parts:
            p.result()
    return out


def erfa_ask_to_j2000(dates, states):
    """J2000 = PN^T x, with PN = eraPnm80 of 0h UT of each row's date."""
    import erfa
    mjd = (dates.astype("M8[D]") - J2000_EPOCH_MJD).astype(np.int64).astype(np.float64)
    pn = erfa.pnm80(2400000.5, mjd)
    r = np.einsum("nji,nj->ni", pn, states[:, :3] * 1000.0) * 0.001
    v = np.einsum("nji,nj->ni", pn, states[:, 3:])
    return np.hstack([r, v])


def report(name, rows, seconds, anchor=None):
    rate = rows / seconds
    ratio = f"{rate / anchor:9.1f}x" if anchor else ""
    print(f"{name:58s} {rate:14,.0f} rows/s {ratio}")
    return rate


def bench_module(orbconv, rows, threads, repeat):
    index = np.arange(rows)
    states = states_on_orbits(index)
    print(f"{rows:,} rows in memory; {threads} threads; best of {repeat}")
    try:
        import erfa  # noqa: F401
        have_erfa = True
    except ImportError:
        have_erfa = False
        print("python3-erfa not installed: its lines are left out")
    j2000 = np.empty((rows, 6))
    for label, dates in [("one-minute steps", minute_dates(index)), ("a new day each row", day_dates(index))]:
        print(f"-- ask_to_j2000, {label}")
        anchor = None
        if have_erfa:
            anchor = report("python3-erfa + numpy (eraPnm80 per row, matrix product)", rows,
                            best(repeat, lambda: erfa_ask_to_j2000(dates, states)))
        report("orbconv.ask_to_j2000, one thread, new result array", rows,
               best(repeat, lambda: orbconv.ask_to_j2000(dates, states)), anchor)
        report("orbconv.ask_to_j2000, one thread, out=", rows,
               best(repeat, lambda: orbconv.ask_to_j2000(dates, states, out=j2000)), anchor)
        report(f"orbconv.ask_to_j2000, {threads} Python threads, out=", rows,
               best(repeat, lambda: in_threads(threads, orbconv.ask_to_j2000, j2000, dates, states)), anchor)
        report(f"orbconv.ask_to_j2000, jobs={threads}, out=", rows,
               best(repeat, lambda: orbconv.ask_to_j2000(dates, states, out=j2000, jobs=threads)), anchor)
    print("-- state_to_elements (ratios to one thread, new result array)")
    elements = np.empty((rows, 10))
    one = report("orbconv.state_to_elements, one thread, new result array", rows,
                 best(repeat, lambda: orbconv.state_to_elements(states, earth_radius=6371.0)))
    report("orbconv.state_to_elements, one thread, out=", rows,
           best(repeat, lambda: orbconv.state_to_elements(states, earth_radius=6371.0, out=elements)), one)
    report(f"orbconv.state_to_elements, {threads} Python threads, out=", rows,
           best(repeat, lambda: in_threads(threads, orbconv.state_to_elements, elements, states, earth_radius=6371.0)),
           one)
    report(f"orbconv.state_to_elements, jobs={threads}, out=", rows,
           best(repeat, lambda: orbconv.state_to_elements(states, earth_radius=6371.0, out=elements, jobs=threads)),
           one)


def dask_partition(index, dates_of):
    """Rows made, converted and summed where the partition lives: what a
    worker does when it reads its piece of a table and writes its results."""
    import orbconv
    states = states_on_orbits(index)
    return orbconv.ask_to_j2000(dates_of(index), states).sum(axis=0, keepdims=True)


def bench_dask(orbconv, rows, workers, repeat):
    import dask.array as da
    import distributed

    index = np.arange(rows)
    partition = max(rows // (4 * workers), 1)
    print(f"-- Dask, {workers} worker processes on this machine, partitions of {partition:,} rows, "
          "ask_to_j2000, a new day each row")
    states = states_on_orbits(index)
    dates = day_dates(index)

    def one_process_gathered():
        return orbconv.ask_to_j2000(dates, states)

    def one_process_in_place():
        return sum(dask_partition(index[lo:lo + partition], day_dates) for lo in range(0, rows, partition))

    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, distributed.Client(cluster):
        table = da.from_array(states, chunks=(partition, 6))
        when = da.from_array(dates, chunks=partition)[:, None]
        # Every run under new task names: the scheduler releases the last
        # run's results after a while, and would hand them out again.
        runs = itertools.count()

        def gathered():
            def convert(d, s):
                import orbconv as module
                return module.ask_to_j2000(d[:, 0], s)
            return da.map_blocks(convert, when, table, dtype=np.float64, name=f"gathered-{next(runs)}").compute()

        def in_place():
            blocks = da.arange(rows, chunks=partition)
            sums = da.map_blocks(lambda i: dask_partition(i, day_dates), blocks, dtype=np.float64,
                                 chunks=((1,) * blocks.numblocks[0], (6,)), new_axis=1, name=f"in-place-{next(runs)}")
            return sums.sum(axis=0).compute()

        assert np.array_equal(gathered(), one_process_gathered())
        one = report("one process: rows from memory, results in memory", rows, best(repeat, one_process_gathered))
        report("Dask: rows sent to the workers, results gathered back", rows, best(repeat, gathered), one)
        one = report("one process: rows made, converted, summed", rows, best(repeat, one_process_in_place))
        report("Dask: rows made, converted, summed in the workers", rows, best(repeat, in_place), one)


EOP_FIRST_MJD = 53371  # 2005-01-01
EOP_DAYS = 21 * 366  # to the end of 2025
EARTH_RATE = 7.292115e-5  # rad/s, the rotation of the Greenwich frame
EARTH_RADIUS_KM = 6371.0
TWENTY_YEARS_S = 20 * 365.25 * 86400


def expert_pnm(dates):
    """eraPnm80 of 0h UT of each distinct day, spread to the rows."""
    import erfa
    days, where = np.unique(dates.astype("M8[D]"), return_inverse=True)
    mjd = (days - J2000_EPOCH_MJD).astype(np.int64).astype(np.float64)
    return erfa.pnm80(2400000.5, mjd)[where]


def expert_ask_to_j2000(dates, states):
    pn = expert_pnm(dates)
    return np.hstack([np.einsum("nji,nj->ni", pn, states[:, :3]), np.einsum("nji,nj->ni", pn, states[:, 3:])])


def expert_j2000_to_ask(dates, states):
    pn = expert_pnm(dates)
    return np.hstack([np.einsum("nij,nj->ni", pn, states[:, :3]), np.einsum("nij,nj->ni", pn, states[:, 3:])])


def expert_ask_to_gvsk(dates, states):
    """The true sidereal angle (GST94) of each row, the rotation, the
    velocity less the frame's turning, then latitude, longitude and height
    over a sphere."""
    import erfa
    mjd = (dates - J2000_EPOCH_MJD.astype(dates.dtype)).astype(np.float64) / np.timedelta64(1, "D").astype(
        f"m8[{np.datetime_data(dates.dtype)[0]}]").astype(np.float64)
    s = erfa.gst94(2400000.5, mjd)
    c, n = np.cos(s), np.sin(s)
    x, y, z = states[:, 0], states[:, 1], states[:, 2]
    vx, vy, vz = states[:, 3], states[:, 4], states[:, 5]
    gx, gy = c * x + n * y, -n * x + c * y
    wx = c * vx + n * vy + EARTH_RATE * gy * 1000.0
    wy = -n * vx + c * vy - EARTH_RATE * gx * 1000.0
    r = np.sqrt(gx * gx + gy * gy + z * z)
    return np.column_stack([gx, gy, z, wx, wy, vz, np.degrees(np.arcsin(z / r)), np.degrees(np.arctan2(gy, gx)),
                            r - EARTH_RADIUS_KM])


def expert_state_to_elements(states, earth_radius_km):
    """The osculating elements of each row, as vectorised numpy."""
    mu = 398600.44e9
    r_m = states[:, :3] * 1000.0
    v = states[:, 3:]
    r = np.sqrt(np.einsum("ij,ij->i", r_m, r_m))
    v2 = np.einsum("ij,ij->i", v, v)
    rv = np.einsum("ij,ij->i", r_m, v)
    h = np.cross(r_m, v)
    hn = np.sqrt(np.einsum("ij,ij->i", h, h))
    hxy = np.hypot(h[:, 0], h[:, 1])
    inclination = np.arccos(h[:, 2] / hn)
    node = np.arctan2(h[:, 0], -h[:, 1])
    ecc = ((v2 - mu / r)[:, None] * r_m - rv[:, None] * v) / mu
    e = np.sqrt(np.einsum("ij,ij->i", ecc, ecc))
    a = 1.0 / (2.0 / r - v2 / mu)
    cn, sn = np.cos(node), np.sin(node)
    u = np.arctan2(r_m[:, 2] * hn / hxy, r_m[:, 0] * cn + r_m[:, 1] * sn)
    w = np.arctan2(ecc[:, 2] * hn / hxy, ecc[:, 0] * cn + ecc[:, 1] * sn)
    nu = u - w
    eccentric = 2.0 * np.arctan(np.sqrt((1.0 - e) / (1.0 + e)) * np.tan(nu / 2.0))
    deg = np.degrees
    return np.column_stack([a / 1000.0, e, deg(inclination), deg(node) % 360.0, deg(nu) % 360.0, deg(w) % 360.0,
                            a * (1.0 + e) / 1000.0 - earth_radius_km, a * (1.0 - e) / 1000.0 - earth_radius_km,
                            deg(eccentric) % 360.0, deg(u) % 360.0])


def scattered_dates(rows):
    """Instants spread at random over 20 years from 2005, to the microsecond."""
    rng = np.random.default_rng(2005)
    seconds = rng.uniform(0.0, TWENTY_YEARS_S, rows)
    return np.datetime64("2005-01-01", "us") + (seconds * 1e6).astype("m8[us]")


def per_call_us(call, number=20000):
    return min(timeit.repeat(call, number=number, repeat=5)) / number * 1e6


def bench_experts(orbconv, rows, repeat, c2t_rows):
    import erfa

    index = np.arange(rows)
    states = states_on_orbits(index)
    minutes = minute_dates(index)
    print(f"-- against the expert's numpy and python3-erfa: {rows:,} rows, one thread each, new result arrays")
    for name, expert, call in [
        ("ask_to_j2000", expert_ask_to_j2000, lambda: orbconv.ask_to_j2000(minutes, states)),
        ("j2000_to_ask", expert_j2000_to_ask, lambda: orbconv.j2000_to_ask(minutes, states)),
        ("ask_to_gvsk", expert_ask_to_gvsk,
         lambda: orbconv.ask_to_gvsk(minutes, states, earth_radius=EARTH_RADIUS_KM)),
    ]:
        anchor = report(f"{name}, one-minute steps: the expert's numpy", rows,
                        best(repeat, lambda: expert(minutes, states)))
        report(f"{name}, one-minute steps: orbconv", rows, best(repeat, call), anchor)
    anchor = report("state_to_elements: the expert's numpy", rows,
                    best(repeat, lambda: expert_state_to_elements(states, EARTH_RADIUS_KM)))
    report("state_to_elements: orbconv", rows,
           best(repeat, lambda: orbconv.state_to_elements(states, earth_radius=EARTH_RADIUS_KM)), anchor)

    scattered = scattered_dates(rows)
    some = scattered[:c2t_rows]
    mjd = (some - np.datetime64("1858-11-17", "us")).astype(np.float64) / 86400e6
    anchor = report(f"scattered over 20 years: erfa.c2t06a (rows/s over {len(some):,} of them)", len(some),
                    best(repeat, lambda: erfa.c2t06a(2400000.5, mjd, 2400000.5, mjd, 0.0, 0.0)))
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", orbconv.EarthOrientationWarning)
        start = time.perf_counter()
        orbconv.gcrs_to_itrs(scattered, states)
        report("scattered over 20 years: orbconv.gcrs_to_itrs, first call", rows, time.perf_counter() - start, anchor)
        report("scattered over 20 years: orbconv.gcrs_to_itrs", rows,
               best(repeat, lambda: orbconv.gcrs_to_itrs(scattered, states)), anchor)

        state = states[0].copy()
        date = minutes[0]
        print("-- a call with one row (microseconds a call; the anchor: erfa.pnm80 of one date)")
        pnm = per_call_us(lambda: erfa.pnm80(2400000.5, 60310.0))
        print(f"{'erfa.pnm80, one date':58s} {pnm:10.2f} us")
        for name, call in [
            ("orbconv.ask_to_j2000(datetime64, state)", lambda: orbconv.ask_to_j2000(date, state)),
            ("orbconv.state_to_elements(state)", lambda: orbconv.state_to_elements(state)),
            ("orbconv.gcrs_to_itrs(datetime64, state)", lambda: orbconv.gcrs_to_itrs(date, state)),
            ('orbconv.gcrs_to_itrs(datetime64, state, eop="none")',
             lambda: orbconv.gcrs_to_itrs(date, state, eop="none")),
        ]:
            us = per_call_us(call)
            print(f"{name:58s} {us:10.2f} us {pnm / us:9.2f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (holds python/orbconv)")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--no-dask", action="store_true")
    parser.add_argument("--experts-only", action="store_true", help="only the runs against the expert's code")
    parser.add_argument("--c2t-rows", type=int, default=50_000)
    args = parser.parse_args()
    # The data the default search finds: a data folder of this run's own,
    # whose file covers the rows' instants (2005 to 2025).
    data = tempfile.TemporaryDirectory(prefix="orbconv-module-bench-")
    folder = os.path.join(data.name, "orbconv")
    os.mkdir(folder)
    with open(os.path.join(folder, "finals2000A.all"), "w") as f:
        f.write("".join(finals_line(day, EOP_FIRST_MJD) + "\n" for day in range(EOP_DAYS)))
    os.environ["XDG_DATA_HOME"] = data.name
    package = os.path.join(os.path.abspath(args.build), "python")
    sys.path.insert(0, package)
    # The workers of the LocalCluster start fresh interpreters: they find
    # the module through the environment.
    os.environ["PYTHONPATH"] = os.pathsep.join([package, os.environ.get("PYTHONPATH", "")])
    import orbconv

    print(f"{build_type(os.path.abspath(args.build))} build")
    if not args.experts_only:
        bench_module(orbconv, args.rows, args.threads, args.repeat)
    bench_experts(orbconv, args.rows, args.repeat, args.c2t_rows)
    if not args.no_dask and not args.experts_only:
        bench_dask(orbconv, args.rows, args.threads, args.repeat)


if __name__ == "__main__":
    main()
