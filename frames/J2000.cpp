#include "frames/J2000.h"

#include "frames/FiniteState.h"

namespace frames {

namespace {

bool IsFinite(const matem::TMatrix& m) {
  using matem::TVector;
  return detail::IsFinite(TVector{m.a11, m.a12, m.a13}) && detail::IsFinite(TVector{m.a21, m.a22, m.a23}) &&
         detail::IsFinite(TVector{m.a31, m.a32, m.a33});
}

}  // namespace

matem::TStateVector J2000ToAbsolute(const matem::TMatrix& pn, const matem::TStateVector& j2000) {
  const matem::TStateVector absolute{matem::MatrixTimesVector(pn, j2000.r), matem::MatrixTimesVector(pn, j2000.v)};
  return detail::CheckedResult(absolute, IsFinite(pn) && detail::IsFinite(j2000), "перевод из J2000 в АСК");
}

matem::TStateVector AbsoluteToJ2000(const matem::TMatrix& pn, const matem::TStateVector& absolute) {
  const matem::TStateVector j2000{matem::InverseTimesVector(pn, absolute.r),
                                  matem::InverseTimesVector(pn, absolute.v)};
  return detail::CheckedResult(j2000, IsFinite(pn) && detail::IsFinite(absolute), "перевод из АСК в J2000");
}

}  // namespace frames
