#pragma once
// The frame conversions of state vectors: the one place where the program's
// four frames are defined.
//
//   J2000     mean equator and equinox of J2000.0.
//   absolute  ("АСК") true equator and equinox of date: J2000 turned by the
//             precession-nutation matrix of 0h UT of the date (IAU 1976
//             precession, IAU 1980 nutation).
//   Greenwich rotating ("ГВСК") the absolute frame turned about Z by the
//             Greenwich mean sidereal angle S of the date and time; velocities
//             relative to the rotating Earth.
//   Greenwich frozen ("ГИСК") the Greenwich rotating frame of the moment of
//             freezing, fixed in inertial space; inertial velocities.
//
// Every function takes and returns SI units (metres, metres per second,
// radians, seconds) and keeps no state. Where an intermediate would leave the
// double range the function raises fault::EFloatFault (overflow) instead of
// returning an infinity; a NaN or an infinity among the inputs of a
// conversion raises it as an invalid operation. Spherical.h states its own.

#include "frames/Frozen.h"
#include "frames/Greenwich.h"
#include "frames/J2000.h"
#include "frames/OfDate.h"
#include "frames/Spherical.h"
