#pragma once
// The main window's fields in the groups its handlers read and write them
// by, each group named once. A group is a list of member pointers, so one
// constant serves every instance of the window; FieldsOf gives the fields of
// one window in the group's order, which is the order they are read and
// written in.

#include "ui_MainWindow.h"

#include <array>
#include <cstddef>

class TFEdit;

template <std::size_t N>
using TFieldGroup = std::array<TFEdit * Ui::TForm1::*, N>;

template <std::size_t N>
using TFields = std::array<TFEdit*, N>;

// The six fields of one state vector, in the order X, Y, Z, Vx, Vy, Vz:
// positions in km, velocities in m/s.
using TVectorGroup = TFieldGroup<6>;
using TVectorFields = TFields<6>;

template <std::size_t N>
TFields<N> FieldsOf(const Ui::TForm1& form, const TFieldGroup<N>& group) {
  TFields<N> fields{};
  for (std::size_t k = 0; k < N; ++k) fields[k] = form.*group[k];
  return fields;
}

// Panel "АСК".
inline constexpr TVectorGroup kAbsoluteVector{&Ui::TForm1::FEdit_X,  &Ui::TForm1::FEdit_Y,  &Ui::TForm1::FEdit_Z,
                                              &Ui::TForm1::FEdit_Vx, &Ui::TForm1::FEdit_Vy, &Ui::TForm1::FEdit_Vz};
// Page "ГВСК".
inline constexpr TVectorGroup kGreenwichVector{&Ui::TForm1::FEdit_X1,  &Ui::TForm1::FEdit_Y1,  &Ui::TForm1::FEdit_Z1,
                                               &Ui::TForm1::FEdit_Vx1, &Ui::TForm1::FEdit_Vy1, &Ui::TForm1::FEdit_Vz1};
// Page "J2000".
inline constexpr TVectorGroup kJ2000Vector{&Ui::TForm1::FEdit_X2,  &Ui::TForm1::FEdit_Y2,  &Ui::TForm1::FEdit_Z2,
                                           &Ui::TForm1::FEdit_Vx2, &Ui::TForm1::FEdit_Vy2, &Ui::TForm1::FEdit_Vz2};
// Page "ГИСК".
inline constexpr TVectorGroup kFrozenVector{&Ui::TForm1::FEdit_X3,  &Ui::TForm1::FEdit_Y3,  &Ui::TForm1::FEdit_Z3,
                                            &Ui::TForm1::FEdit_Vx3, &Ui::TForm1::FEdit_Vy3, &Ui::TForm1::FEdit_Vz3};

// The four state vectors, each in a group of six.
inline constexpr std::array<TVectorGroup, 4> kVectorGroups{kAbsoluteVector, kGreenwichVector, kJ2000Vector,
                                                           kFrozenVector};

// The date panel: year, month, day, hour, minute, second.
inline constexpr TFieldGroup<6> kDateFields{&Ui::TForm1::FEdit_Year,   &Ui::TForm1::FEdit_Month,
                                            &Ui::TForm1::FEdit_Day,    &Ui::TForm1::FEdit_Hour,
                                            &Ui::TForm1::FEdit_Minute, &Ui::TForm1::FEdit_Second};

// The hidden pieces of the sidereal angle on page "ГВСК": S, the equation of
// the equinoxes (always 0), S0 and F.
inline constexpr TFieldGroup<4> kSiderealFields{&Ui::TForm1::FEdit1, &Ui::TForm1::FEdit2, &Ui::TForm1::FEdit3,
                                                &Ui::TForm1::FEdit4};

// The precession-nutation matrix, row by row.
inline constexpr TFieldGroup<9> kMatrixFields{&Ui::TForm1::FEdit_a11, &Ui::TForm1::FEdit_a12, &Ui::TForm1::FEdit_a13,
                                              &Ui::TForm1::FEdit_a21, &Ui::TForm1::FEdit_a22, &Ui::TForm1::FEdit_a23,
                                              &Ui::TForm1::FEdit_a31, &Ui::TForm1::FEdit_a32, &Ui::TForm1::FEdit_a33};
inline constexpr std::size_t kMatrixOrder = 3;
