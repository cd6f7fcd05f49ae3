"""WGS 84 geodetic coordinates of ITRS positions and back, against pyerfa's
gc2gd and gd2gc (python3-erfa): to a micrometre over heights from -10 km to
400 000 km, poles included, and points that have none refused."""
import erfa
import numpy as np
import pytest

import orbconv

DAY = "2024-03-01T12:00"
MICROMETRE_KM = 1e-9
# A micrometre along the ground is 9e-15 degrees of latitude; allow for the
# rounding of degrees to radians and back.
ANGLE_DEG = 1e-12


def points():
    rng = np.random.default_rng(20261226)
    n = 2000
    latitude = rng.uniform(-90.0, 90.0, n)
    latitude[:4] = [90.0, -90.0, 0.0, 89.999999]
    longitude = rng.uniform(-180.0, 180.0, n)
    height = np.concatenate([[-10.0, 0.0, 400.0, 400000.0], 10.0 ** rng.uniform(-3, np.log10(400000.0), n - 4)])
    height[4:200] = rng.uniform(-10.0, 0.0, 196)
    return np.column_stack([latitude, longitude, height])


def test_geodetic_to_itrs_is_erfas_gd2gc():
    place = points()
    xyz = orbconv.geodetic_to_itrs(DAY, place)
    want = erfa.gd2gc(1, np.radians(place[:, 1]), np.radians(place[:, 0]), place[:, 2] * 1000.0) / 1000.0
    assert np.abs(xyz - want).max() < MICROMETRE_KM


def test_itrs_to_geodetic_is_erfas_gc2gd_and_undoes_geodetic_to_itrs():
    place = points()
    xyz = orbconv.geodetic_to_itrs(DAY, place)
    back = orbconv.itrs_to_geodetic(DAY, xyz)
    elong, phi, height = erfa.gc2gd(1, xyz * 1000.0)
    assert np.abs(back[:, 0] - np.degrees(phi)).max() < ANGLE_DEG
    off_pole = np.abs(place[:, 0]) < 89.9
    assert np.abs(back[off_pole, 1] - np.degrees(elong[off_pole])).max() < ANGLE_DEG
    assert np.abs(back[:, 2] - height / 1000.0).max() < MICROMETRE_KM
    # The round trip: to a micrometre near the Earth; far out, ERFA's
    # iteration-free inverse keeps about 1e-11 of the distance (1.2 mm at
    # 400 000 km).
    again = orbconv.geodetic_to_itrs(DAY, back)
    radius = np.linalg.norm(xyz, axis=1)
    assert (np.abs(again - xyz).max(axis=1) < MICROMETRE_KM + 1e-10 * radius).all()
    near = radius < 7000.0
    assert np.abs(again[near] - xyz[near]).max() < MICROMETRE_KM


def test_known_points_and_a_state_row():
    a, b = 6378.137, 6356.752314245179  # WGS 84 semi-axes, km
    got = orbconv.itrs_to_geodetic(DAY, [[a, 0.0, 0.0], [0.0, a, 0.0], [0.0, 0.0, b], [0.0, 0.0, -b - 1.0]])
    assert np.allclose(got, [[0, 0, 0], [0, 90, 0], [90, 0, 0], [-90, 0, 1.0]], atol=1e-9)


@pytest.mark.parametrize("place", [[90.5, 0.0, 0.0], [-91.0, 10.0, 100.0]])
def test_a_latitude_beyond_a_pole_is_refused(place):
    with pytest.raises(orbconv.ConversionError) as caught:
        orbconv.geodetic_to_itrs(DAY, place)
    assert caught.value.code == "conversion_failed" and caught.value.detail == "refused"
    assert "no WGS 84 geodetic point" in caught.value.reason
