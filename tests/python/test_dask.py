"""A table converted with Dask on a LocalCluster of worker processes,
partition by partition, equals the one-process result to the bit."""
import numpy as np
import pytest

import orbconv

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")

ROWS = 120_000
PARTITION = 10_000


@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
def test_local_cluster_matches_one_process():
    rng = np.random.default_rng(2024)
    states = np.hstack([rng.uniform(-42000.0, 42000.0, (ROWS, 3)), rng.uniform(-8000.0, 8000.0, (ROWS, 3))])
    states[12_345] = 0.0  # fails: no latitude for the zero vector
    start = np.datetime64("2024-01-01T00:00", "ns")
    dates = start + rng.integers(0, 366 * 86400 * 10**9, ROWS).astype("m8[ns]")

    def convert(dates_block, states_block):
        # Defined here, so that the workers get it by value, not by a module
        # name they cannot import.
        out, failed = orbconv.ask_to_gvsk(dates_block[:, 0], states_block, earth_radius=6371.0, errors="mask")
        return np.hstack([out, failed[:, None]])

    with distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            table = da.from_array(states, chunks=(PARTITION, 6))
            when = da.from_array(dates, chunks=PARTITION)[:, None]
            results = da.map_blocks(convert, when, table, dtype=np.float64, chunks=(PARTITION, 10))
            with distributed.get_task_stream(client) as stream:
                got = results.compute()
            workers = {task["worker"] for task in stream.data}

    assert len(workers) > 1, "the partitions ran in one worker"
    want, failed = orbconv.ask_to_gvsk(dates, states, earth_radius=6371.0, errors="mask")
    assert np.flatnonzero(got[:, 9]).tolist() == np.flatnonzero(failed).tolist() == [12_345]
    assert got[:, :9].tobytes() == want.tobytes()
