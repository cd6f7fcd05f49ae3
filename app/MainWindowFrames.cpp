// The frame conversions of the pages "J2000", "ГВСК" and "ГИСК": each
// handler reads its fields, calls frames/ and writes its fields, in that
// order; the maths lives in frames/.

#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "frames/Frames.h"
#include "matem/Constants.h"

using matem::TStateVector;

void TForm1::ConnectFrameHandlers() {
  OnClick(Transfer3Btn, &TForm1::Transfer3BtnClick);
  OnClick(Transfer4Btn, &TForm1::Transfer4BtnClick);
  OnClick(Transfer5Btn, &TForm1::Transfer5BtnClick);
  OnClick(Transfer6Btn, &TForm1::Transfer6BtnClick);
  OnClick(Transfer7Btn, &TForm1::Transfer7BtnClick);
  OnClick(Transfer8Btn, &TForm1::Transfer8BtnClick);
}

// J2000 to the absolute frame, by the precession-nutation matrix of 0h UT of
// the date.
void TForm1::Transfer3BtnClick(QObject*) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(ReadDate());
  const TStateVector j2000 = ReadState(FieldsOf(*this, kJ2000Vector));
  WriteState(FieldsOf(*this, kAbsoluteVector), frames::J2000ToAbsolute(pn, j2000));
}

// The absolute frame to J2000.
void TForm1::Transfer4BtnClick(QObject*) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(ReadDate());
  const TStateVector absolute = ReadState(FieldsOf(*this, kAbsoluteVector));
  WriteState(FieldsOf(*this, kJ2000Vector), frames::AbsoluteToJ2000(pn, absolute));
}

// The Greenwich rotating frame to the absolute frame.
void TForm1::Transfer5BtnClick(QObject*) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector greenwich = ReadState(FieldsOf(*this, kGreenwichVector));
  const TStateVector absolute = frames::GreenwichToAbsolute(angle, greenwich);
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  WriteState(FieldsOf(*this, kAbsoluteVector), absolute);
}

// The absolute frame to the Greenwich rotating frame, with latitude,
// longitude and height over the sphere of the Earth-radius field.
void TForm1::Transfer6BtnClick(QObject*) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector absolute = ReadState(FieldsOf(*this, kAbsoluteVector));
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  const TStateVector greenwich = frames::AbsoluteToGreenwich(angle, absolute);
  WriteState(FieldsOf(*this, kGreenwichVector), greenwich);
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
  const TStateVector frozen = ReadState(FieldsOf(*this, kFrozenVector));
  WriteState(FieldsOf(*this, kAbsoluteVector),
             frames::FrozenToAbsolute(angle, sinceFreezing, frozen));
}

// The absolute frame to the Greenwich frozen frame.
void TForm1::Transfer8BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(ReadDate());
  const TStateVector absolute = ReadState(FieldsOf(*this, kAbsoluteVector));
  WriteState(FieldsOf(*this, kFrozenVector),
             frames::AbsoluteToFrozen(angle, sinceFreezing, absolute));
}
