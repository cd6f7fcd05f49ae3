#pragma once
// Value sets and file texts shared by the autosave tests.

#include "io/AutosaveValues.h"

#include <string>

namespace autosave_test {

// What a window whose fields were never touched holds: every field 0 but
// the date 2000-12-19, the first box of each pair checked.
inline io::TAutosaveValues FreshValues() {
  io::TAutosaveValues v;
  v.Check1 = v.Check3 = v.Check5 = true;
  v.Year = 2000;
  v.Month = 12;
  v.Day = 19;
  return v;
}

// The file of FreshValues, written out by hand from the table of lines.
inline const std::string kFreshFile = "0 0 0 0 0 0\r\n"
                                      "0 0 0 0 0\r\n"
                                      "1 0 1 0 1 0\r\n"
                                      "0 0 0 0 0 0\r\n"
                                      "0 0 0 0 0 0\r\n"
                                      "0 0 0 0 0 0\r\n"
                                      "0 0 0 0 0 0\r\n"
                                      "2000 12 19 0 0 0\r\n"
                                      "0 0\r\n"
                                      "0 0 0\r\n"
                                      "0 0 0\r\n"
                                      "0 0 0\r\n";

}  // namespace autosave_test
