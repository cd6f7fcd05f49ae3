"""The Python module orbconv on rows in memory: rows per second of
ask_to_j2000 and state_to_elements on one core and across threads (Python
threads, as the module releases the GIL while converting, and its own
jobs=), beside ask_to_j2000 done with
Debian's python3-erfa and numpy (eraPnm80 per row, then the matrix product),
and a Dask LocalCluster of worker processes against one process.

    /usr/bin/python3 bench/python/bench_module.py BUILD_DIR [--rows N] [--threads T] [--no-dask]

Each figure is the best of --repeat runs. Rows at one-minute steps (1 440 a
day, one precession-nutation matrix per day) and rows that each bring a new
day are timed separately.
"""
import argparse
import concurrent.futures
import itertools
import os
import sys
import time

import numpy as np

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
    return np.datetime64("1900-01-01T00:00", "ns") + index.astype("m8[D]")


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (holds python/orbconv)")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--no-dask", action="store_true")
    args = parser.parse_args()
    package = os.path.join(os.path.abspath(args.build), "python")
    sys.path.insert(0, package)
    # The workers of the LocalCluster start fresh interpreters: they find
    # the module through the environment.
    os.environ["PYTHONPATH"] = os.pathsep.join([package, os.environ.get("PYTHONPATH", "")])
    import orbconv

    bench_module(orbconv, args.rows, args.threads, args.repeat)
    if not args.no_dask:
        bench_dask(orbconv, args.rows, args.threads, args.repeat)


if __name__ == "__main__":
    main()
