// The elements kernel for x86-64 with AVX2 and FMA: four lanes at once,
// built with those instructions, chosen at run time only where the
// processor has them. SLEEF's deterministic functions give the bits of the
// AVX-512 kernel's.
#include "matem/ElementsLanes.h"

#include <immintrin.h>
#include <sleef.h>

namespace matem::detail {

namespace {

struct TAvx2FmaMath : TElementLaneTypes<4> {
  static TLanes Sqrt(TLanes x) { return _mm256_sqrt_pd(x); }
  static TLanes Atan2(TLanes y, TLanes x) { return Sleef_finz_atan2d4_u10avx2(y, x); }
  static TLanes Atan(TLanes x) { return Sleef_finz_atand4_u10avx2(x); }
  static TLanes Tan(TLanes x) { return Sleef_finz_tand4_u10avx2(x); }
};

}  // namespace

void StateToElementsLanesAvx2Fma(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean) {
  ElementsOfLanes<TAvx2FmaMath>(states, count, out, clean);
}

}  // namespace matem::detail
