#pragma once
// State vectors to osculating elements several at a time: the vector
// kernel behind StateToElements (Kepler.h), which every caller of that
// routine takes, one state or many.
//
// The kernel computes the elements of a state lane by lane with SLEEF's
// arc tangents and tangent, 1 ulp each, and with the same square roots,
// products, sums and quotients, in the same order, as the checked routine,
// so that the lengths (A, e, p, Rp, Ra) are its to the bit and the angles
// within an ulp or two of the C library's. It is chosen at run time: AVX-512
// where the processor has it, else AVX2 with FMA, else SSE2. The two with
// FMA take SLEEF's deterministic functions (finz) and give the same bits;
// the SSE2 one (processors without FMA) differs from them in the last bit
// of an angle now and then. A state's result does not depend on the other
// lanes, the count or where in a block it stands.
//
// A state is "clean" when the checked routine would raise nothing for it
// and take its ordinary formulas: every intermediate finite, r not zero,
// r x v not zero, e below 1. Its elements are then the kernel's. Any other
// state goes through the checked routine, which raises its fault or forms
// its elements with the guarded formulas; StateToElements does so itself.

#include "matem/Kepler.h"

#include <cstddef>

namespace matem {

// The states worth giving StateToElementsBlock at once: the widest kernel's
// lanes.
inline constexpr std::size_t kElementsBlock = 8;

enum class EElementsPath {
  Portable,  // SSE2: every x86-64
  Avx2Fma,   // AVX2 and FMA
  Avx512,    // AVX-512 F
};

bool ElementsPathAvailable(EElementsPath path);
EElementsPath FastestElementsPath();

// The elements of `count` states into `out`, and
// for each whether it is clean (above). The elements of a state that is not
// clean are unspecified: give it to StateToElements.
void StateToElementsBlock(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean);

// The same through a given path, for the tests and benchmarks that compare
// them; std::invalid_argument for a path this processor cannot run.
void StateToElementsBlockOn(EElementsPath path, const TStateVector* states, std::size_t count, TOrbitElements* out,
                            bool* clean);

namespace detail {
void StateToElementsLanesAvx512(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean);
void StateToElementsLanesAvx2Fma(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean);
void StateToElementsLanesPortable(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean);
}  // namespace detail

}  // namespace matem
