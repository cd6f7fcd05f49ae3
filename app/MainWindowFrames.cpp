// The frame conversions of the pages "J2000", "ГВСК" and "ГИСК": each
// handler reads its fields, calls conversions/ and writes its fields, in
// that order.

#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "conversions/FramePages.h"

using conversions::TScreenState;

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
  const matem::TMatrix pn = conversions::PrecessionNutationOfDay(ReadDate());
  const TScreenState j2000 = ReadScreenState(FieldsOf(*this, kJ2000Vector));
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::J2000ToAbsolute(pn, j2000));
}

// The absolute frame to J2000.
void TForm1::Transfer4BtnClick(QObject*) {
  const matem::TMatrix pn = conversions::PrecessionNutationOfDay(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteScreenState(FieldsOf(*this, kJ2000Vector), conversions::AbsoluteToJ2000(pn, absolute));
}

// The Greenwich rotating frame to the absolute frame.
void TForm1::Transfer5BtnClick(QObject*) {
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState greenwich = ReadScreenState(FieldsOf(*this, kGreenwichVector));
  const TScreenState absolute = conversions::GreenwichToAbsolute(angle, greenwich);
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), absolute);
}

// The absolute frame to the Greenwich rotating frame, with latitude,
// longitude and height over the sphere of the Earth-radius field.
void TForm1::Transfer6BtnClick(QObject*) {
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  const conversions::TGreenwichState greenwich = conversions::AbsoluteToGreenwichState(angle, absolute);
  WriteScreenState(FieldsOf(*this, kGreenwichVector), greenwich.shown);
  // From the vector in metres, not from the rounded field texts. A zero
  // position stops here: latitude, longitude and height keep their values.
  const conversions::TScreenPlace place =
      conversions::PlaceOverSphere(greenwich.positionMetres, ReadField(FEdit_Rz));
  WriteField(FEdit_H, place.height);
  WriteField(FEdit_fi, place.latitude);
  WriteField(FEdit_lamda, place.longitude);
}

// The Greenwich frozen frame to the absolute frame; FEdit_T is the time since
// freezing, the date panel the moment of the state vector.
void TForm1::Transfer7BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState frozen = ReadScreenState(FieldsOf(*this, kFrozenVector));
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::FrozenToAbsolute(angle, sinceFreezing, frozen));
}

// The absolute frame to the Greenwich frozen frame.
void TForm1::Transfer8BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteScreenState(FieldsOf(*this, kFrozenVector), conversions::AbsoluteToFrozen(angle, sinceFreezing, absolute));
}
