#pragma once
// The absolute frame (true equator and equinox of date) and the J2000 frame
// (mean equator and equinox of J2000.0).
//
// The link is the precession-nutation matrix PN of 0h UT of the date (IAU 1976
// precession times IAU 1980 nutation, matem/PrecessionNutation.h): PN times a
// J2000 component vector gives the absolute-frame components. The velocity is
// turned by the same matrix as the position; the slow change of PN with time
// adds no velocity term. PN of a date: frames/OfDate.h.

#include "matem/Kepler.h"
#include "matem/Vector.h"

namespace frames {

// r = PN rJ, v = PN vJ.
matem::TStateVector J2000ToAbsolute(const matem::TMatrix& pn, const matem::TStateVector& j2000);

// rJ = PN^-1 r, vJ = PN^-1 v, the inverse formed by cofactors.
matem::TStateVector AbsoluteToJ2000(const matem::TMatrix& pn, const matem::TStateVector& absolute);

// The same with PN^-1 formed once by the caller (matem::InverseByCofactors(pn)),
// for many vectors of one date: the same digits and faults as AbsoluteToJ2000.
matem::TStateVector AbsoluteToJ2000ByInverse(const matem::TMatrix& pn, const matem::TMatrix& pnInverse,
                                             const matem::TStateVector& absolute);

}  // namespace frames
