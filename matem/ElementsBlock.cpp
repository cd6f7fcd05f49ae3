#include "matem/ElementsBlock.h"

#include <stdexcept>

namespace matem {

namespace {

using TKernel = void (*)(const TStateVector*, std::size_t, TOrbitElements*, bool*);

bool Supports(EElementsPath path) {
  __builtin_cpu_init();
  switch (path) {
    case EElementsPath::Portable: return true;
    case EElementsPath::Avx2Fma: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case EElementsPath::Avx512: return __builtin_cpu_supports("avx512f");
  }
  return false;
}

TKernel KernelOf(EElementsPath path) {
  switch (path) {
    case EElementsPath::Avx512: return detail::StateToElementsLanesAvx512;
    case EElementsPath::Avx2Fma: return detail::StateToElementsLanesAvx2Fma;
    case EElementsPath::Portable: break;
  }
  return detail::StateToElementsLanesPortable;
}

}  // namespace

bool ElementsPathAvailable(EElementsPath path) {
  static const bool avx2Fma = Supports(EElementsPath::Avx2Fma), avx512 = Supports(EElementsPath::Avx512);
  return path == EElementsPath::Portable || (path == EElementsPath::Avx2Fma && avx2Fma) ||
         (path == EElementsPath::Avx512 && avx512);
}

EElementsPath FastestElementsPath() {
  static const EElementsPath fastest = ElementsPathAvailable(EElementsPath::Avx512)    ? EElementsPath::Avx512
                                       : ElementsPathAvailable(EElementsPath::Avx2Fma) ? EElementsPath::Avx2Fma
                                                                                       : EElementsPath::Portable;
  return fastest;
}

void StateToElementsBlock(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean) {
  static const TKernel kernel = KernelOf(FastestElementsPath());
  kernel(states, count, out, clean);
}

void StateToElementsBlockOn(EElementsPath path, const TStateVector* states, std::size_t count, TOrbitElements* out,
                            bool* clean) {
  if (!ElementsPathAvailable(path))
    throw std::invalid_argument("StateToElementsBlockOn: this processor lacks the instructions of the path asked for");
  KernelOf(path)(states, count, out, clean);
}

}  // namespace matem
