#pragma once
// The numeric module's one public header.

#include "matem/Angles.h"
#include "matem/Constants.h"
#include "matem/EpochPowers.h"
#include "matem/JulianDate.h"
#include "matem/Kepler.h"
#include "matem/Nutation.h"
#include "matem/NutationSeries.h"
#include "matem/Precession.h"
#include "matem/PrecessionNutation.h"
#include "matem/Sidereal.h"
#include "matem/Vector.h"
#include "matem/KeplerInputModes.h"
