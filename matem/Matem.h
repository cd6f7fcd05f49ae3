#pragma once
// The numeric module's one public header.

#include "matem/Constants.h"
#include "matem/JulianDate.h"
#include "matem/Kepler.h"
#include "matem/Sidereal.h"
#include "matem/Vector.h"
#include "matem/KeplerInputModes.h"
