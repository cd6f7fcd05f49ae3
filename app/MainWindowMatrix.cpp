#include "app/FieldAccess.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "frames/OfDate.h"
#include "platform/Application.h"

void TForm1::ConnectMatrixHandlers() {
  connect(BtnRunPN, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BtnRunPNClick, BtnRunPN));
}

// The precession-nutation matrix of 0h UT of the date in the date panel: the
// time of day does not enter it. The nine elements are written column by
// column; the head (the sidereal time) is not shown here, and the Julian
// date and epoch-time fields are left as they are.
void TForm1::BtnRunPNClick(QObject*) {
  const matem::TMatrix m = frames::PrecessionNutationOfDate(ReadDate());
  WriteField(FEdit_a11, m.a11);
  WriteField(FEdit_a21, m.a21);
  WriteField(FEdit_a31, m.a31);
  WriteField(FEdit_a12, m.a12);
  WriteField(FEdit_a22, m.a22);
  WriteField(FEdit_a32, m.a32);
  WriteField(FEdit_a13, m.a13);
  WriteField(FEdit_a23, m.a23);
  WriteField(FEdit_a33, m.a33);
}
