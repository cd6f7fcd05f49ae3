#pragma once
// One converted row of the table written into the main window, so that it
// can be studied there: its input into the fields of the panel the
// conversion reads, its results into the fields it writes, the page of the
// frame shown. Typed values go in as they were typed (the field reads the
// same number); results as the window's own handler would show them, with
// the field's digits, so that pressing the window's button gives the same
// texts again.
//
// MainWindowLink gives the table window the main window's side of their
// tie: its fields to start from, and this writing of a double-clicked row.

#include "table/MainWindowLink.h"
#include "tablecore/TableColumns.h"

#include <memory>
#include <string_view>

class TForm1;

namespace table {

void WriteRowToMainWindow(TForm1* form, const TTableSettings& settings, const TTypedOptions& typed,
                          std::string_view line, const double* results);

// The link of a table window opened by `form`, which outlives it.
std::unique_ptr<TMainWindowLink> MainWindowLink(TForm1* form);

}  // namespace table
