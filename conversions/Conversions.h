#pragma once
// The conversions as the user sees them, in the units of the screen
// (kilometres, metres per second, degrees): the one layer that the window,
// the batch converter and every other front end call, so that all of them
// give the same digits for the same input.

#include "conversions/FramePages.h"
#include "conversions/OrbitPanel.h"
#include "conversions/ScreenState.h"
