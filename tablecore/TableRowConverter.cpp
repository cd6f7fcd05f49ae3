#include "tablecore/TableRowConverter.h"

#include "rows/IsoDate.h"
#include "rows/RowLoop.h"
#include "tablecore/TableMessages.h"
#include "text/WholeNumber.h"

#include <cmath>
#include <utility>
#include <variant>

namespace table {

namespace {

// The six date-panel cells of a date.
constexpr std::size_t kDateFieldCells = 6;

rows::TConverterSettings ConverterSettings(const TTableSettings& s) {
  // The scale only where the dates are read as instants of one.
  const iau::ETimeScale scale = rows::UsesEarthOrientation(s.conversion) ? s.timeScale : iau::ETimeScale::Utc;
  return {s.conversion, s.earthRadiusKm, s.modes, scale};
}

// How many cells the row's date takes: six when the row has exactly the
// five cells more that the six-field form needs (with or without the
// columns read by nothing), else one.
std::size_t DateCells(const TRowLayout& layout, std::size_t count) {
  if (layout.dateColumns == 0) return 0;
  const std::size_t sixFields = layout.Count() + kDateFieldCells - 1;
  return count == sixFields || (layout.ignoredAfter != 0 && count == sixFields + layout.ignoredAfter) ? kDateFieldCells
                                                                                                      : 1;
}

// Digits only, with a leading minus where `signedValue`.
bool IsWholeText(std::string_view t, bool signedValue) {
  if (signedValue && !t.empty() && t.front() == '-') t.remove_prefix(1);
  if (t.empty()) return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits with an optional fraction: the seconds.
bool IsSecondsText(std::string_view t) {
  const std::size_t point = t.find('.');
  if (point == std::string_view::npos) return IsWholeText(t, false);
  return IsWholeText(t.substr(0, point), false) && IsWholeText(t.substr(point + 1), false);
}

// `digits` with zeros before them up to `width`, after the sign.
std::string Padded(std::string_view digits, std::size_t width) {
  std::string sign;
  if (!digits.empty() && digits.front() == '-') {
    sign = "-";
    digits.remove_prefix(1);
  }
  const std::size_t zeros = digits.size() < width ? width - digits.size() : 0;
  return sign + std::string(zeros, '0') + std::string(digits);
}

// A comma between two digits: a number written with a decimal comma.
bool HasDecimalComma(std::string_view line) {
  for (std::size_t k = 1; k + 1 < line.size(); ++k)
    if (line[k] == ',' && line[k - 1] >= '0' && line[k - 1] <= '9' && line[k + 1] >= '0' && line[k + 1] <= '9')
      return true;
  return false;
}

rows::TRowFault FaultAt(std::size_t column, rows::ERowReason reason, std::string_view text = {}) {
  rows::TRowFault fault;
  fault.column = column;
  fault.reason = reason;
  fault.text = text;
  return fault;
}

bool BadDate(std::size_t column, rows::TDateError error, std::string_view text, rows::TRowFault& fault) {
  fault = FaultAt(column, rows::ERowReason::BadDate, text);
  fault.date = std::move(error);
  return false;
}

bool ReadDateCells(const rows::TRowTokens& cells, std::size_t dateCells, matem::TCalendarTime& date,
                   rows::TRowFault& fault) {
  const rows::TToken& first = cells.tokens[0];
  if (dateCells == 1) {
    auto parsed = rows::ParseIsoDate(first.text);
    if (auto* e = std::get_if<rows::TDateError>(&parsed))
      return BadDate(first.column + e->offset, std::move(*e), first.text, fault);
    date = std::get<matem::TCalendarTime>(parsed);
    return true;
  }
  // The six cells spell the ISO date they stand for.
  static constexpr std::size_t kWidths[] = {4, 2, 2, 2, 2, 2};
  static constexpr const char* kAfter[] = {"-", "-", "T", ":", ":", ""};
  std::string iso;
  for (std::size_t k = 0; k < kDateFieldCells; ++k) {
    const rows::TToken& c = cells.tokens[k];
    const bool seconds = k + 1 == kDateFieldCells;
    if (seconds ? !IsSecondsText(c.text) : !IsWholeText(c.text, k == 0)) {
      fault = FaultAt(c.column, seconds ? rows::ERowReason::DateCellNotSeconds : rows::ERowReason::DateCellNotWhole,
                      c.text);
      fault.value = k;
      return false;
    }
    // The whole part padded: "0.25" seconds are "00.25".
    const std::size_t point = seconds ? c.text.find('.') : std::string_view::npos;
    iso += Padded(c.text.substr(0, point), kWidths[k]);
    if (point != std::string_view::npos) iso += c.text.substr(point);
    iso += kAfter[k];
  }
  auto parsed = rows::ParseIsoDate(iso);
  if (auto* e = std::get_if<rows::TDateError>(&parsed)) return BadDate(first.column, std::move(*e), iso, fault);
  date = std::get<matem::TCalendarTime>(parsed);
  return true;
}

}  // namespace

std::vector<std::string_view> InputCells(std::string_view line, const TRowLayout& layout) {
  rows::TRowTokens row;
  SplitTableRow(line, row);
  const std::size_t kept = row.count < rows::kMaxTokens ? row.count : rows::kMaxTokens;
  const std::size_t dateCells = DateCells(layout, row.count);
  std::vector<std::string_view> cells;
  std::size_t next = 0;
  if (dateCells > 1) {
    const rows::TToken& first = row.tokens[0];
    const rows::TToken& last = row.tokens[dateCells - 1];
    cells.push_back(line.substr(first.column - 1, last.column - first.column + last.text.size()));
    next = dateCells;
  }
  for (; next < kept && cells.size() < layout.Count(); ++next) cells.push_back(row.tokens[next].text);
  return cells;
}

TRowConverter::TRowConverter(const TTableSettings& settings)
    : settings_(settings),
      layout_(LayoutOf(settings)),
      conversion_(ConverterSettings(settings), settings.earthOrientation),
      names_(InputNames(settings)),
      resultCount_(rows::Info(settings.conversion).results.size()) {}

bool ReadDateText(std::string_view text, matem::TCalendarTime& date, rows::TRowFault& fault) {
  rows::TRowTokens cells;
  SplitTableRow(text, cells);
  if (cells.emptyAt != 0) {
    fault = FaultAt(cells.emptyAt, rows::ERowReason::EmptyValue);
    return false;
  }
  if (cells.count != 1 && cells.count != kDateFieldCells) {
    fault = FaultAt(1, rows::ERowReason::DateCellCount);
    fault.found = cells.count;
    return false;
  }
  return ReadDateCells(cells, cells.count, date, fault);
}

bool TRowConverter::ReadNumber(std::size_t cell, std::size_t nameIndex, double& value, rows::TRowFault& fault) const {
  const rows::TToken& c = cells_.tokens[cell];
  const text::TNumber n = text::ReadWholeNumber(c.text);
  if (n.status == text::ENumberStatus::Ok) {
    value = n.value;
    return true;
  }
  fault = FaultAt(c.column,
                  n.status == text::ENumberStatus::NotANumber ? rows::ERowReason::NotANumber
                                                              : rows::ERowReason::BeyondDouble,
                  c.text);
  fault.value = nameIndex;
  return false;
}

rows::ERowRead TRowConverter::Read(rows::TRowInput& input, rows::TRowFault& fault) {
  if (next_ == last_) return rows::ERowRead::End;
  row_ = next_++;
  const std::string_view line = store_->Line(row_);
  SplitTableRow(line, cells_);
  const rows::TRowTokens& row = cells_;
  if (row.emptyAt != 0) {
    fault = FaultAt(row.emptyAt, rows::ERowReason::EmptyValue);
    return rows::ERowRead::Fault;
  }
  const std::size_t dateCells = DateCells(layout_, row.count);
  const std::size_t expected = layout_.Count() - layout_.dateColumns + dateCells;
  if (row.count != expected && !(layout_.ignoredAfter != 0 && row.count == expected + layout_.ignoredAfter)) {
    const bool few = row.count < expected;
    fault = FaultAt(few || expected >= rows::kMaxTokens ? row.endColumn : row.tokens[expected].column,
                    few ? rows::ERowReason::TooFewValues : rows::ERowReason::TooManyValues);
    fault.expected = layout_.Count();
    fault.found = row.count;
    fault.decimalComma = !few && HasDecimalComma(line);
    return rows::ERowRead::Fault;
  }

  std::size_t next = 0;
  std::size_t name = 0;
  if (dateCells != 0) {
    if (!ReadDateCells(cells_, dateCells, input.date, fault)) return rows::ERowRead::Fault;
    next = dateCells;
    name = 1;
  } else {
    input.date = settings_.date;
  }
  if (layout_.freezeColumns != 0) {
    if (!ReadNumber(next++, name++, input.sinceFreeze, fault)) return rows::ERowRead::Fault;
  } else {
    input.sinceFreeze = settings_.sinceFreeze;
  }
  firstTyped_ = next;
  for (std::size_t k = 0; k < layout_.typedValues; ++k)
    if (!ReadNumber(next++, name++, input.values[k], fault)) return rows::ERowRead::Fault;
  return rows::ERowRead::Row;
}

std::size_t TRowConverter::FaultColumn() const {
  // A fault of the conversion names the first typed value's column, or the
  // date's when the row holds nothing else, as the batch converter does.
  return cells_.tokens[firstTyped_ < cells_.count ? firstTyped_ : 0].column;
}

bool TRowConverter::Converted(const rows::TRowResult& result, std::size_t) {
  std::copy_n(result.begin(), resultCount_, store_->ResultsToWrite(row_));
  store_->SetState(row_, ERowState::Converted);
  return true;
}

bool TRowConverter::Failed(const rows::TRowFault& fault) {
  store_->SetState(row_, ERowState::Failed);
  messages_->emplace_back(row_, RowMessage(store_->LineNumber(row_), fault, settings_.conversion, names_));
  return true;
}

void TRowConverter::ConvertRun(TTableStore& store, std::size_t first, std::size_t last,
                               std::vector<TRowMessage>& messages) {
  store_ = &store;
  next_ = first;
  last_ = last;
  messages_ = &messages;
  rows::ConvertRows(conversion_, *this, *this);
}

}  // namespace table
