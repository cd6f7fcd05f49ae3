#pragma once
// The results report: the four state vectors and the precession-nutation
// matrix of the main window, as a text file of nine lines.
//
//   line 1     the header "            X       Y       Z       Vx      Vy      Vz"
//   lines 2-5  a row label, then the frame's X Y Z Vx Vy Vz (km, m/s), for
//              the absolute, Greenwich rotating, Greenwich frozen and J2000
//              frames in that order
//   line 6     "матрица нутация*прецессия"
//   lines 7-9  the matrix row by row, each element with printf "%.15f"
//
// Vector values are written in their shortest exact form (io::RealText), so
// a position keeps every digit its field's value has. Every line ends in
// CR LF; the bytes are Windows-1251.
//
// No Qt here.

#include <array>
#include <string>

namespace io {

struct TFrameVector {
  double X = 0.0, Y = 0.0, Z = 0.0, Vx = 0.0, Vy = 0.0, Vz = 0.0;
};

struct TReportValues {
  TFrameVector absolute;                          // FEdit_X  .. FEdit_Vz
  TFrameVector greenwich;                         // FEdit_X1 .. FEdit_Vz1
  TFrameVector frozen;                            // FEdit_X3 .. FEdit_Vz3
  TFrameVector j2000;                             // FEdit_X2 .. FEdit_Vz2
  std::array<std::array<double, 3>, 3> matrix{};  // [row][column], FEdit_a11 .. FEdit_a33
};

// The report's bytes. A non-finite value is written as "inf", "-inf" or
// "nan": the report says what the field holds.
std::string FormatReport(const TReportValues& values);

}  // namespace io
