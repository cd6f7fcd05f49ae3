#pragma once
// The values the autosave file keeps, and where each one sits in it.
//
// The file carries the main window's numbers and input modes from one run to
// the next: twelve lines, 58 values (the numbers of 52 fields and the checked
// states of the six check boxes). TAutosaveValues holds them as the file has
// them; kAutosaveLayout says, value by value in file order, which control it
// belongs to, on which line it stands and in which form it is written.
//
// Forms: a real is a double written in its shortest exact form; an integer
// (the year, month, day, hour and minute) a 32-bit signed decimal; a state
// "1" for checked, "0" for clear.
//
// No Qt here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace io {

// Members are named after the controls (FEdit_A -> A, Check1 -> Check1),
// grouped by the file's lines.
struct TAutosaveValues {
  // Line 1: orbit elements.
  double A = 0.0, e = 0.0, i = 0.0, omega = 0.0, niu = 0.0, w = 0.0;
  // Line 2: heights, Earth radius and the second forms of the anomaly and angle.
  double Ha = 0.0, Hp = 0.0, Rz = 0.0, Eniu = 0.0, u = 0.0;
  // Line 3: the input-mode check boxes.
  bool Check1 = false, Check2 = false, Check3 = false, Check4 = false, Check5 = false, Check6 = false;
  // Line 4: absolute frame (km, m/s).
  double X = 0.0, Y = 0.0, Z = 0.0, Vx = 0.0, Vy = 0.0, Vz = 0.0;
  // Line 5: Greenwich rotating frame.
  double X1 = 0.0, Y1 = 0.0, Z1 = 0.0, Vx1 = 0.0, Vy1 = 0.0, Vz1 = 0.0;
  // Line 6: J2000 frame.
  double X2 = 0.0, Y2 = 0.0, Z2 = 0.0, Vx2 = 0.0, Vy2 = 0.0, Vz2 = 0.0;
  // Line 7: Greenwich frozen frame.
  double X3 = 0.0, Y3 = 0.0, Z3 = 0.0, Vx3 = 0.0, Vy3 = 0.0, Vz3 = 0.0;
  // Line 8: the date as integers, the second as a real.
  std::int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
  double Second = 0.0;
  // Line 9: Julian date at 0h UT and epoch time in Julian centuries.
  double JD = 0.0, Tstar = 0.0;
  // Lines 10 to 12: the precession-nutation matrix, row by row.
  double a11 = 0.0, a12 = 0.0, a13 = 0.0;
  double a21 = 0.0, a22 = 0.0, a23 = 0.0;
  double a31 = 0.0, a32 = 0.0, a33 = 0.0;
};

using TRealMember = double TAutosaveValues::*;
using TIntegerMember = std::int32_t TAutosaveValues::*;
using TStateMember = bool TAutosaveValues::*;

// One value of the file. The alternative held by `member` is its form.
struct TAutosaveSlot {
  const char* control;  // the control's name in the main window
  int line;             // 1 to 12
  std::variant<TRealMember, TIntegerMember, TStateMember> member;
};

inline constexpr std::size_t kAutosaveLineCount = 12;
inline constexpr std::size_t kAutosaveValueCount = 58;

// Every value of the file, in file order, one to a row and grouped by file
// line.
// clang-format off
inline constexpr std::array<TAutosaveSlot, kAutosaveValueCount> kAutosaveLayout{{
    {"FEdit_A", 1, &TAutosaveValues::A},
    {"FEdit_e", 1, &TAutosaveValues::e},
    {"FEdit_i", 1, &TAutosaveValues::i},
    {"FEdit_omega", 1, &TAutosaveValues::omega},
    {"FEdit_niu", 1, &TAutosaveValues::niu},
    {"FEdit_w", 1, &TAutosaveValues::w},

    {"FEdit_Ha", 2, &TAutosaveValues::Ha},
    {"FEdit_Hp", 2, &TAutosaveValues::Hp},
    {"FEdit_Rz", 2, &TAutosaveValues::Rz},
    {"FEdit_Eniu", 2, &TAutosaveValues::Eniu},
    {"FEdit_u", 2, &TAutosaveValues::u},

    {"Check1", 3, &TAutosaveValues::Check1},
    {"Check2", 3, &TAutosaveValues::Check2},
    {"Check3", 3, &TAutosaveValues::Check3},
    {"Check4", 3, &TAutosaveValues::Check4},
    {"Check5", 3, &TAutosaveValues::Check5},
    {"Check6", 3, &TAutosaveValues::Check6},

    {"FEdit_X", 4, &TAutosaveValues::X},
    {"FEdit_Y", 4, &TAutosaveValues::Y},
    {"FEdit_Z", 4, &TAutosaveValues::Z},
    {"FEdit_Vx", 4, &TAutosaveValues::Vx},
    {"FEdit_Vy", 4, &TAutosaveValues::Vy},
    {"FEdit_Vz", 4, &TAutosaveValues::Vz},

    {"FEdit_X1", 5, &TAutosaveValues::X1},
    {"FEdit_Y1", 5, &TAutosaveValues::Y1},
    {"FEdit_Z1", 5, &TAutosaveValues::Z1},
    {"FEdit_Vx1", 5, &TAutosaveValues::Vx1},
    {"FEdit_Vy1", 5, &TAutosaveValues::Vy1},
    {"FEdit_Vz1", 5, &TAutosaveValues::Vz1},

    {"FEdit_X2", 6, &TAutosaveValues::X2},
    {"FEdit_Y2", 6, &TAutosaveValues::Y2},
    {"FEdit_Z2", 6, &TAutosaveValues::Z2},
    {"FEdit_Vx2", 6, &TAutosaveValues::Vx2},
    {"FEdit_Vy2", 6, &TAutosaveValues::Vy2},
    {"FEdit_Vz2", 6, &TAutosaveValues::Vz2},

    {"FEdit_X3", 7, &TAutosaveValues::X3},
    {"FEdit_Y3", 7, &TAutosaveValues::Y3},
    {"FEdit_Z3", 7, &TAutosaveValues::Z3},
    {"FEdit_Vx3", 7, &TAutosaveValues::Vx3},
    {"FEdit_Vy3", 7, &TAutosaveValues::Vy3},
    {"FEdit_Vz3", 7, &TAutosaveValues::Vz3},

    {"FEdit_Year", 8, &TAutosaveValues::Year},
    {"FEdit_Month", 8, &TAutosaveValues::Month},
    {"FEdit_Day", 8, &TAutosaveValues::Day},
    {"FEdit_Hour", 8, &TAutosaveValues::Hour},
    {"FEdit_Minute", 8, &TAutosaveValues::Minute},
    {"FEdit_Second", 8, &TAutosaveValues::Second},

    {"FEdit_JD", 9, &TAutosaveValues::JD},
    {"FEdit_Tstar", 9, &TAutosaveValues::Tstar},

    {"FEdit_a11", 10, &TAutosaveValues::a11},
    {"FEdit_a12", 10, &TAutosaveValues::a12},
    {"FEdit_a13", 10, &TAutosaveValues::a13},

    {"FEdit_a21", 11, &TAutosaveValues::a21},
    {"FEdit_a22", 11, &TAutosaveValues::a22},
    {"FEdit_a23", 11, &TAutosaveValues::a23},

    {"FEdit_a31", 12, &TAutosaveValues::a31},
    {"FEdit_a32", 12, &TAutosaveValues::a32},
    {"FEdit_a33", 12, &TAutosaveValues::a33},
}};
// clang-format on

// The lines must come in order, each a run of consecutive values, and the
// last value must end line 12.
constexpr bool LayoutIsOrdered() {
  for (std::size_t k = 1; k < kAutosaveLayout.size(); ++k) {
    const int step = kAutosaveLayout[k].line - kAutosaveLayout[k - 1].line;
    if (step != 0 && step != 1) return false;
  }
  return kAutosaveLayout.front().line == 1 && kAutosaveLayout.back().line == static_cast<int>(kAutosaveLineCount);
}
static_assert(LayoutIsOrdered(), "autosave values out of line order");

}  // namespace io
