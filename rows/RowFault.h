#pragma once
// Why a row did not convert: a code with its arguments and the column where
// the fault lies. Each front end words it in its own language at its edge
// (rows/RowFaultText.h gives the English wording and its translatable
// forms).

#include "rows/CheckedConversion.h"
#include "rows/DateReason.h"

#include <cstddef>
#include <string>

namespace rows {

enum class ERowReason {
  EmptyValue,    // two separators with nothing between them
  TooFewValues,  // `expected` values (the input columns), `found` in the row
  TooManyValues,
  NotANumber,          // input column `value` holds `text`
  BeyondDouble,        // input column `value` holds `text`, a number too large for a double
  NotFinite,           // input column `value` holds `number`, a NaN or an infinity (arrays only)
  BadDate,             // `date` says why `text` is no date
  DateCellNotWhole,    // the date's cell `value` (0 year ... 4 minute) holds `text`, no whole number
  DateCellNotSeconds,  // the date's seconds cell holds `text`, no count of seconds
  DateCellCount,       // a date typed alone in `found` cells, neither one nor six
  LineTooLong,         // more than `expected` bytes
  ConversionFailed,    // `failure`
};

struct TRowFault {
  std::size_t column = 1;  // from 1: the byte column of a text row, the array column of an array row
  ERowReason reason = ERowReason::EmptyValue;
  std::size_t expected = 0, found = 0;
  std::size_t value = 0;  // the input column, from 0, as rows::InputColumnNames lists them
  std::string text;       // what the row holds there, as read
  bool quoted = true;     // `text` is quoted in the message: it came from the user
  double number = 0.0;
  bool decimalComma = false;  // TooManyValues: the row holds a number written with a decimal comma
  TDateError date;
  TConversionFailure failure;
};

}  // namespace rows
