#include "matem/PrecessionNutation.h"

#include "matem/Nutation.h"
#include "matem/Precession.h"

namespace matem {

TMatrix PrecessionNutationMatrix(double T) {
  const TMatrix n = NutationMatrix(T);
  const TMatrix p = PrecessionMatrix(T);
  TMatrix m = MatrixTimesMatrix(n, p);
  m.head2 = n.head2;
  return m;
}

}  // namespace matem
