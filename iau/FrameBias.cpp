#include "iau/FrameBias.h"

#include <erfa.h>
#include <erfam.h>

namespace iau {
namespace {

TRotation MakeFrameBias() {
  TRotation bias, precession, both;
  // The bias does not depend on the date; J2000 is as good as any.
  eraBp06(ERFA_DJ00, 0.0, bias.m, precession.m, both.m);
  return bias;
}

}  // namespace

const TRotation& FrameBias() {
  static const TRotation bias = MakeFrameBias();
  return bias;
}

TState GcrsToJ2000(const TState& gcrs) { return {Apply(FrameBias(), gcrs.r), Apply(FrameBias(), gcrs.v)}; }

TState J2000ToGcrs(const TState& j2000) {
  return {ApplyTransposed(FrameBias(), j2000.r), ApplyTransposed(FrameBias(), j2000.v)};
}

}  // namespace iau
