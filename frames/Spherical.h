#pragma once
// Latitude, longitude and height of a Greenwich position over a spherical
// Earth.
//
// The latitude is geocentric, arcsin(zG / rho): no ellipsoid, no iteration.
// The longitude is signed, east positive, in (-pi, pi]: its magnitude is
// arccos(xG / (rho cos(latitude))), its sign that of yG; the arc cosine's
// argument is clamped to [-1, 1], because rounding can put it just beyond 1
// in magnitude on the Greenwich meridian, where the arc cosine has no value.
// On the Z axis the longitude has no meaning; the formula gives 90 degrees
// there (xG = 0).

#include "matem/Vector.h"

namespace frames {

struct TSphericalPosition {
  double rho = 0.0;        // distance from the Earth's centre, m
  double latitude = 0.0;   // geocentric latitude, rad, [-pi/2, pi/2]
  double longitude = 0.0;  // longitude, rad, (-pi, pi], east positive
};

// rho = sqrt(xG xG + yG yG + zG zG), then the latitude and the longitude. A
// zero rho leaves zG / rho without a value: fault::EFloatFault, invalid operation
// (division by zero where zG is not zero but its square vanished). A rho
// beyond the double range raises the overflow fault.
TSphericalPosition SphericalPosition(matem::TVector greenwich);

// Height in km over the sphere of radius `earthRadiusKm`: rho 0.001 - Rz,
// rho in metres.
double HeightOverSphere(double rho, double earthRadiusKm);

}  // namespace frames
