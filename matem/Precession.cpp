#include "matem/Precession.h"

#include "matem/Angles.h"
#include "matem/EpochPowers.h"

#include <cmath>

namespace matem {

TMatrix PrecessionMatrix(double T) {
  const TEpochPowers p = EpochPowers(T);
  const double zeta = ArcsecToRadians(2306.2181 * p.T + 0.30188 * p.T2 + 0.017998 * p.T3);
  const double z = ArcsecToRadians(2306.2181 * p.T + 1.09468 * p.T2 + 0.018203 * p.T3);
  const double theta = ArcsecToRadians(2004.3109 * p.T - 0.42665 * p.T2 - 0.041833 * p.T3);

  const double czeta = std::cos(zeta), szeta = std::sin(zeta);
  const double cz = std::cos(z), sz = std::sin(z);
  const double ctheta = std::cos(theta), stheta = std::sin(theta);

  TMatrix m;  // zero head
  m.a11 = czeta * ctheta * cz - szeta * sz;
  m.a12 = -szeta * ctheta * cz - czeta * sz;
  m.a13 = -stheta * cz;
  m.a21 = czeta * ctheta * sz + szeta * cz;
  m.a22 = -szeta * ctheta * sz + czeta * cz;
  m.a23 = -stheta * sz;
  m.a31 = czeta * stheta;
  m.a32 = -szeta * stheta;
  m.a33 = ctheta;
  return m;
}

}  // namespace matem
