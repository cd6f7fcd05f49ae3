// The elements kernel for every x86-64: two lanes of SSE2, with SLEEF's
// SSE2 functions (no fused multiply-adds: the last bit of an angle may
// differ from the other kernels').
#include "matem/ElementsLanes.h"

#include <emmintrin.h>
#include <sleef.h>

namespace matem::detail {

namespace {

struct TPortableMath : TElementLaneTypes<2> {
  static TLanes Sqrt(TLanes x) { return _mm_sqrt_pd(x); }
  static TLanes Atan2(TLanes y, TLanes x) { return Sleef_atan2d2_u10sse2(y, x); }
  static TLanes Atan(TLanes x) { return Sleef_atand2_u10sse2(x); }
  static TLanes Tan(TLanes x) { return Sleef_tand2_u10sse2(x); }
};

}  // namespace

void StateToElementsLanesPortable(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean) {
  ElementsOfLanes<TPortableMath>(states, count, out, clean);
}

}  // namespace matem::detail
