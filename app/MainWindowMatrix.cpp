#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "conversions/FramePages.h"

void TForm1::ConnectMatrixHandlers() { OnClick(BtnRunPN, &TForm1::BtnRunPNClick); }

// The precession-nutation matrix of 0h UT of the date in the date panel: the
// time of day does not enter it. The nine elements are written column by
// column; the head (the sidereal time) is not shown here, and the Julian
// date and epoch-time fields are left as they are.
void TForm1::BtnRunPNClick(QObject*) {
  const matem::TMatrix m = conversions::PrecessionNutationOfDay(ReadDate());
  const std::array<std::array<double, kMatrixOrder>, kMatrixOrder> rows{
      {{m.a11, m.a12, m.a13}, {m.a21, m.a22, m.a23}, {m.a31, m.a32, m.a33}}};
  const TFields<9> fields = FieldsOf(*this, kMatrixFields);
  for (std::size_t column = 0; column < kMatrixOrder; ++column)
    for (std::size_t row = 0; row < kMatrixOrder; ++row)
      WriteField(fields[row * kMatrixOrder + column], rows[row][column]);
}
