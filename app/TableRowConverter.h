#pragma once
// One row of the table read and converted by the batch converter's own
// library: batch::TConverter through batch::ConvertChecked for the numbers
// and the row's fate, the batch date reader for the dates, the whole-token
// number reader for the values. The numbers are therefore orbconv-batch's,
// bit for bit, and a row fails exactly where orbconv-batch fails it.
//
// A date is one ISO 8601 cell ("2024-03-01T12:00:00.25") or the six cells of
// the date panel (year, month, day, hour, minute, second), which are read as
// the ISO date they spell, with the same range checks.
//
// A converter belongs to one thread. No Qt here.

#include "app/TableColumns.h"
#include "app/TableRowText.h"
#include "batch/CheckedConversion.h"
#include "batch/Converter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// Why a row did not convert, and the column where the fault lies.
struct TRowFault {
  std::size_t column = 0;
  std::string reason;
};

// "строка 12, столбец 17: " before the reason.
std::string RowMessage(std::uint64_t line, const TRowFault& fault);

// The cells of a row as the input table shows them: the date's cells, one
// or six, make one cell, the text of the line from its first to its last
// character. Cells past the layout's columns are left out.
std::vector<std::string_view> InputCells(std::string_view line, const TRowLayout& layout);

// A date typed alone, in either form: the one date of every row.
bool ReadDateText(std::string_view text, matem::TCalendarTime& date, TRowFault& fault);

class TRowConverter {
public:
  explicit TRowConverter(const TTableSettings& settings);

  // The row's result columns into `out`; false with `fault` when the row
  // cannot be converted.
  bool Convert(std::string_view line, batch::TRowResult& out, TRowFault& fault);

  std::size_t ResultCount() const { return resultCount_; }

private:
  bool ReadDate(std::size_t dateCells, matem::TCalendarTime& date, TRowFault& fault) const;
  bool ReadNumber(std::size_t cell, std::size_t nameIndex, double& value, TRowFault& fault) const;
  // Why the conversion failed, in the window's words.
  std::string FailureText(const batch::TConversionFailure& failure) const;

  TTableSettings settings_;
  TRowLayout layout_;
  batch::TConverter converter_;
  std::vector<std::string> names_;
  std::string columnList_;  // "дата X Y Z Vx Vy Vz", for the count message
  std::size_t resultCount_ = 0;
  batch::TRowTokens cells_;  // kept from row to row
};

}  // namespace table
