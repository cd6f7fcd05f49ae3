#pragma once
// The fixed texts of the results report, as its bytes: the Cyrillic letters
// in Windows-1251, written from the code chart by hand so that the tests do
// not share the program's own conversion.

#include <string>

namespace test_support::report_text {

inline const std::string kHeader = "            X       Y       Z       Vx      Vy      Vz\r\n";
// "матрица нутация*прецессия"
inline const std::string kMatrixTitle =
    "\xEC\xE0\xF2\xF0\xE8\xF6\xE0 \xED\xF3\xF2\xE0\xF6\xE8\xFF*\xEF\xF0\xE5\xF6\xE5\xF1\xF1\xE8\xFF\r\n";
inline const std::string kAbsolute = "\xC0\xD1\xCA   ";       // "АСК   "
inline const std::string kGreenwich = "\xC3\xC2\xD1\xCA   ";  // "ГВСК   "
inline const std::string kFrozen = "\xC3\xC8\xD1\xCA   ";     // "ГИСК   "
inline const std::string kJ2000 = "J200   ";

}  // namespace test_support::report_text
