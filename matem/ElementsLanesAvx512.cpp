// The elements kernel for x86-64 with AVX-512 (F): eight lanes at once,
// built with those instructions, chosen at run time only where the
// processor has them.
#include "matem/ElementsLanes.h"

#include <immintrin.h>
#include <sleef.h>

namespace matem::detail {

namespace {

struct TAvx512Math : TElementLaneTypes<8> {
  static TLanes Sqrt(TLanes x) { return _mm512_sqrt_pd(x); }
  static TLanes Atan2(TLanes y, TLanes x) { return Sleef_finz_atan2d8_u10avx512f(y, x); }
  static TLanes Atan(TLanes x) { return Sleef_finz_atand8_u10avx512f(x); }
  static TLanes Tan(TLanes x) { return Sleef_finz_tand8_u10avx512f(x); }
};

}  // namespace

void StateToElementsLanesAvx512(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean) {
  ElementsOfLanes<TAvx512Math>(states, count, out, clean);
}

}  // namespace matem::detail
