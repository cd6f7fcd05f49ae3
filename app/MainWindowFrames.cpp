// The frame conversions of the pages "J2000", "ГВСК" and "ГИСК": each
// handler reads its fields, calls frames/ and writes its fields, in that
// order; the maths lives in frames/.

#include "app/FieldAccess.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "frames/Frames.h"
#include "matem/Constants.h"
#include "platform/Application.h"

#include <array>

namespace {

using matem::TStateVector;

// The six fields of one state vector, in the order X, Y, Z, Vx, Vy, Vz:
// positions in km, velocities in m/s.
using TStateFields = std::array<TFEdit*, 6>;

TStateVector ReadState(const TStateFields& f) {
  TStateVector s;
  s.r.x = ReadMetres(f[0]);
  s.r.y = ReadMetres(f[1]);
  s.r.z = ReadMetres(f[2]);
  s.v.x = ReadField(f[3]);
  s.v.y = ReadField(f[4]);
  s.v.z = ReadField(f[5]);
  return s;
}

void WriteState(const TStateFields& f, const TStateVector& s) {
  WriteField(f[0], s.r.x * matem::kKmPerMetre);
  WriteField(f[1], s.r.y * matem::kKmPerMetre);
  WriteField(f[2], s.r.z * matem::kKmPerMetre);
  WriteField(f[3], s.v.x);
  WriteField(f[4], s.v.y);
  WriteField(f[5], s.v.z);
}

}  // namespace

void TForm1::ConnectFrameHandlers() {
  connect(Transfer3Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer3BtnClick, Transfer3Btn));
  connect(Transfer4Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer4BtnClick, Transfer4Btn));
  connect(Transfer5Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer5BtnClick, Transfer5Btn));
  connect(Transfer6Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer6BtnClick, Transfer6Btn));
  connect(Transfer7Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer7BtnClick, Transfer7Btn));
  connect(Transfer8Btn, &QAbstractButton::clicked, this, Guarded(this, &TForm1::Transfer8BtnClick, Transfer8Btn));
}

// J2000 to the absolute frame, by the precession-nutation matrix of 0h UT of
// the date.
void TForm1::Transfer3BtnClick(QObject*) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(ReadDate());
  const TStateVector j2000 = ReadState({FEdit_X2, FEdit_Y2, FEdit_Z2, FEdit_Vx2, FEdit_Vy2, FEdit_Vz2});
  WriteState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz}, frames::J2000ToAbsolute(pn, j2000));
}

// The absolute frame to J2000.
void TForm1::Transfer4BtnClick(QObject*) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(ReadDate());
  const TStateVector absolute = ReadState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz});
  WriteState({FEdit_X2, FEdit_Y2, FEdit_Z2, FEdit_Vx2, FEdit_Vy2, FEdit_Vz2}, frames::AbsoluteToJ2000(pn, absolute));
}

// The Greenwich rotating frame to the absolute frame.
void TForm1::Transfer5BtnClick(QObject*) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector greenwich = ReadState({FEdit_X1, FEdit_Y1, FEdit_Z1, FEdit_Vx1, FEdit_Vy1, FEdit_Vz1});
  const TStateVector absolute = frames::GreenwichToAbsolute(angle, greenwich);
  // The pieces of the sidereal angle; no equation of the equinoxes.
  WriteField(FEdit1, angle.S);
  WriteField(FEdit2, 0.0);
  WriteField(FEdit3, angle.S0);
  WriteField(FEdit4, angle.F);
  WriteState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz}, absolute);
}

// The absolute frame to the Greenwich rotating frame, with latitude,
// longitude and height over the sphere of the Earth-radius field.
void TForm1::Transfer6BtnClick(QObject*) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector absolute = ReadState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz});
  WriteField(FEdit1, angle.S);
  WriteField(FEdit2, 0.0);
  WriteField(FEdit3, angle.S0);
  WriteField(FEdit4, angle.F);
  const TStateVector greenwich = frames::AbsoluteToGreenwich(angle, absolute);
  WriteState({FEdit_X1, FEdit_Y1, FEdit_Z1, FEdit_Vx1, FEdit_Vy1, FEdit_Vz1}, greenwich);
  // From the vector in metres, not from the rounded field texts. A zero
  // position stops here: latitude, longitude and height keep their values.
  const frames::TSphericalPosition place = frames::SphericalPosition(greenwich.r);
  const double height = frames::HeightOverSphere(place.rho, ReadField(FEdit_Rz));
  WriteField(FEdit_H, height);
  WriteField(FEdit_fi, place.latitude * matem::kDegPerRad);
  WriteField(FEdit_lamda, place.longitude * matem::kDegPerRad);
}

// The Greenwich frozen frame to the absolute frame; FEdit_T is the time since
// freezing, the date panel the moment of the state vector.
void TForm1::Transfer7BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector frozen = ReadState({FEdit_X3, FEdit_Y3, FEdit_Z3, FEdit_Vx3, FEdit_Vy3, FEdit_Vz3});
  WriteState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz},
             frames::FrozenToAbsolute(angle, sinceFreezing, frozen));
}

// The absolute frame to the Greenwich frozen frame.
void TForm1::Transfer8BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector absolute = ReadState({FEdit_X, FEdit_Y, FEdit_Z, FEdit_Vx, FEdit_Vy, FEdit_Vz});
  WriteState({FEdit_X3, FEdit_Y3, FEdit_Z3, FEdit_Vx3, FEdit_Vy3, FEdit_Vz3},
             frames::AbsoluteToFrozen(angle, sinceFreezing, absolute));
}
