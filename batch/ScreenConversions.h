#pragma once
// Every conversion of the window in the units of its screen: kilometres,
// metres per second, degrees. Each function takes the values as the window's
// handler reads them from its fields and returns what the handler writes,
// through the same numeric routines of matem/ and frames/ and the same unit
// steps (x 1000 and x 0.001 for positions, the degree constants as each
// handler applies them), so the batch converter and the window agree to the
// last bit.
//
// Faults are those of the numeric routines (fault::EFloatFault, domain errors
// through MathDomain.h); a result is not checked for finiteness here.

#include "batch/OrbitInput.h"
#include "matem/JulianDate.h"
#include "matem/Vector.h"

#include <array>

namespace batch {

// X, Y, Z in km, then Vx, Vy, Vz in m/s.
using TScreenState = std::array<double, 6>;

struct TJulianOnScreen {
  double jd = 0.0;  // Julian date at 0h UT, days
  double T = 0.0;   // Julian centuries since J2000.0
};

TJulianOnScreen JulianDateOnScreen(matem::TCalendarTime date);

// A, e, i, omega, niu, w, Ha, Hp, Eniu, u: the orbit panel's order; angles by
// dividing by the degree constant, as the window's conversion to elements
// does; heights over the sphere of radius `earthRadiusKm`.
std::array<double, 10> StateToElementsOnScreen(const TScreenState& absolute, double earthRadiusKm);

TScreenState ElementsToStateOnScreen(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed);

// The precession-nutation matrix of 0h UT of the date (frames/J2000.h).
matem::TMatrix PrecessionNutationOnScreen(matem::TCalendarTime date);

TScreenState AbsoluteToJ2000OnScreen(const matem::TMatrix& pn, const TScreenState& absolute);
TScreenState J2000ToAbsoluteOnScreen(const matem::TMatrix& pn, const TScreenState& j2000);

// The Greenwich state vector, then latitude and longitude (degrees) and the
// height (km) over the sphere of radius `earthRadiusKm`.
std::array<double, 9> AbsoluteToGreenwichOnScreen(matem::TCalendarTime date, const TScreenState& absolute,
                                                  double earthRadiusKm);
TScreenState GreenwichToAbsoluteOnScreen(matem::TCalendarTime date, const TScreenState& greenwich);

// `sinceFreezing` in seconds, as the window's field holds it.
TScreenState AbsoluteToFrozenOnScreen(matem::TCalendarTime date, double sinceFreezing, const TScreenState& absolute);
TScreenState FrozenToAbsoluteOnScreen(matem::TCalendarTime date, double sinceFreezing, const TScreenState& frozen);

}  // namespace batch
