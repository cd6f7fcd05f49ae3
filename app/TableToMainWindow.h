#pragma once
// One converted row of the table written into the main window, so that it
// can be studied there: its input into the fields of the panel the
// conversion reads, its results into the fields it writes, the page of the
// frame shown. Typed values go in as they were typed (the field reads the
// same number); results as the window's own handler would show them, with
// the field's digits, so that pressing the window's button gives the same
// texts again.

#include "app/TableColumns.h"

#include <QString>

#include <string_view>

class TForm1;

namespace table {

// What the table window's own fields held when the row was converted.
struct TTypedOptions {
  QString earthRadius;  // km, as typed
  QString sinceFreeze;  // s, as typed; for the rows without a T column
};

void WriteRowToMainWindow(TForm1* form, const TTableSettings& settings, const TTypedOptions& typed,
                          std::string_view line, const double* results);

}  // namespace table
