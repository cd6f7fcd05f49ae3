#include "iau/Geodetic.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace iau {

std::optional<TGeodetic> GeodeticOfItrs(const TVector3& itrs) {
  for (const double x : itrs)
    if (!std::isfinite(x)) return std::nullopt;
  double xyz[3] = {itrs[0], itrs[1], itrs[2]};
  TGeodetic g;
  if (eraGc2gd(ERFA_WGS84, xyz, &g.longitude, &g.latitude, &g.height) != 0) return std::nullopt;
  if (!std::isfinite(g.latitude) || !std::isfinite(g.longitude) || !std::isfinite(g.height)) return std::nullopt;
  return g;
}

std::optional<TVector3> ItrsOfGeodetic(const TGeodetic& geodetic) {
  if (!std::isfinite(geodetic.latitude) || !std::isfinite(geodetic.longitude) || !std::isfinite(geodetic.height))
    return std::nullopt;
  double xyz[3];
  if (eraGd2gc(ERFA_WGS84, geodetic.longitude, geodetic.latitude, geodetic.height, xyz) != 0) return std::nullopt;
  return TVector3{xyz[0], xyz[1], xyz[2]};
}

}  // namespace iau
