#include "app/TableRowConverter.h"

#include "app/TableMessages.h"

#include "batch/IsoDate.h"
#include "platform/FaultWords.h"
#include "text/WholeNumber.h"

#include <cmath>
#include <variant>

namespace table {

namespace {

// A cell's text quoted for a message, cut after this many bytes.
constexpr std::size_t kShownBytes = 40;

std::string Shown(std::string_view text) {
  std::string shown = "«";
  if (text.size() <= kShownBytes) {
    shown.append(text);
  } else {
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
    shown.append(text.substr(0, cut));
    shown += "…";
  }
  return shown + "»";
}

// The six date-panel cells of a date.
constexpr std::size_t kDateFieldCells = 6;

batch::TConverterSettings ConverterSettings(const TTableSettings& s) {
  return {s.conversion, s.earthRadiusKm, s.modes};
}

// How many cells the row's date takes: six when the row has exactly the
// five cells more that the six-field form needs (with or without the
// columns read by nothing), else one.
std::size_t DateCells(const TRowLayout& layout, std::size_t count) {
  if (layout.dateColumns == 0) return 0;
  const std::size_t sixFields = layout.Count() + kDateFieldCells - 1;
  return count == sixFields || (layout.ignoredAfter != 0 && count == sixFields + layout.ignoredAfter)
             ? kDateFieldCells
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

std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) {
    if (!list.empty()) list += ' ';
    list += n;
  }
  return list;
}

// A comma between two digits: a number written with a decimal comma.
bool HasDecimalComma(std::string_view line) {
  for (std::size_t k = 1; k + 1 < line.size(); ++k)
    if (line[k] == ',' && line[k - 1] >= '0' && line[k - 1] <= '9' && line[k + 1] >= '0' && line[k + 1] <= '9')
      return true;
  return false;
}

bool ReadDateCells(const batch::TRowTokens& cells, std::size_t dateCells, matem::TCalendarTime& date, TRowFault& fault) {
  const batch::TToken& first = cells.tokens[0];
  if (dateCells == 1) {
    const auto parsed = batch::ParseIsoDate(first.text);
    if (const auto* e = std::get_if<batch::TDateError>(&parsed)) {
      fault = {first.column + e->offset, "дата: " + InRussian(e->reason) + ": " + Shown(first.text)};
      return false;
    }
    date = std::get<matem::TCalendarTime>(parsed);
    return true;
  }
  // The six cells spell the ISO date they stand for.
  static constexpr const char* kFieldNames[] = {"год", "месяц", "день", "час", "минута", "секунда"};
  static constexpr std::size_t kWidths[] = {4, 2, 2, 2, 2, 2};
  static constexpr const char* kAfter[] = {"-", "-", "T", ":", ":", ""};
  std::string iso;
  for (std::size_t k = 0; k < kDateFieldCells; ++k) {
    const batch::TToken& c = cells.tokens[k];
    const bool seconds = k + 1 == kDateFieldCells;
    if (seconds ? !IsSecondsText(c.text) : !IsWholeText(c.text, k == 0)) {
      fault = {c.column, std::string("дата: ") + kFieldNames[k] + (seconds ? ": не число секунд: " : ": не целое число: ") +
                             Shown(c.text)};
      return false;
    }
    // The whole part padded: "0.25" seconds are "00.25".
    const std::size_t point = seconds ? c.text.find('.') : std::string_view::npos;
    iso += Padded(c.text.substr(0, point), kWidths[k]);
    if (point != std::string_view::npos) iso += c.text.substr(point);
    iso += kAfter[k];
  }
  const auto parsed = batch::ParseIsoDate(iso);
  if (const auto* e = std::get_if<batch::TDateError>(&parsed)) {
    fault = {first.column, "дата: " + InRussian(e->reason) + ": " + Shown(iso)};
    return false;
  }
  date = std::get<matem::TCalendarTime>(parsed);
  return true;
}

}  // namespace

std::string RowMessage(std::uint64_t line, const TRowFault& fault) {
  return "строка " + std::to_string(line) + ", столбец " + std::to_string(fault.column) + ": " + fault.reason;
}

std::vector<std::string_view> InputCells(std::string_view line, const TRowLayout& layout) {
  batch::TRowTokens row;
  SplitTableRow(line, row);
  const std::size_t kept = row.count < batch::kMaxTokens ? row.count : batch::kMaxTokens;
  const std::size_t dateCells = DateCells(layout, row.count);
  std::vector<std::string_view> cells;
  std::size_t next = 0;
  if (dateCells > 1) {
    const batch::TToken& first = row.tokens[0];
    const batch::TToken& last = row.tokens[dateCells - 1];
    cells.push_back(line.substr(first.column - 1, last.column - first.column + last.text.size()));
    next = dateCells;
  }
  for (; next < kept && cells.size() < layout.Count(); ++next) cells.push_back(row.tokens[next].text);
  return cells;
}

TRowConverter::TRowConverter(const TTableSettings& settings)
    : settings_(settings),
      layout_(LayoutOf(settings)),
      converter_(ConverterSettings(settings)),
      names_(InputNames(settings)),
      columnList_(Joined(names_)),
      resultCount_(batch::Info(settings.conversion).results.size()) {}

bool TRowConverter::ReadDate(std::size_t dateCells, matem::TCalendarTime& date, TRowFault& fault) const {
  return ReadDateCells(cells_, dateCells, date, fault);
}

bool ReadDateText(std::string_view text, matem::TCalendarTime& date, TRowFault& fault) {
  batch::TRowTokens cells;
  SplitTableRow(text, cells);
  if (cells.emptyAt != 0) {
    fault = {cells.emptyAt, "пустое значение"};
    return false;
  }
  if (cells.count != 1 && cells.count != kDateFieldCells) {
    fault = {1, "дата: нужна одна дата ISO 8601 (2024-03-01T12:00:00) или шесть чисел (год месяц день час минута "
                "секунда), а значений " + std::to_string(cells.count)};
    return false;
  }
  return ReadDateCells(cells, cells.count, date, fault);
}

bool TRowConverter::ReadNumber(std::size_t cell, std::size_t nameIndex, double& value, TRowFault& fault) const {
  const batch::TToken& c = cells_.tokens[cell];
  const text::TNumber n = text::ReadWholeNumber(c.text);
  if (n.status == text::ENumberStatus::Ok) {
    value = n.value;
    return true;
  }
  const char* what = n.status == text::ENumberStatus::NotANumber ? ": не число: " : ": за пределами диапазона double: ";
  fault = {c.column, names_[nameIndex] + what + Shown(c.text)};
  return false;
}

std::string TRowConverter::FailureText(const batch::TConversionFailure& failure) const {
  switch (failure.kind) {
    case batch::TConversionFailure::EKind::Fault:
      return std::string("перевод невозможен: ") + platform::RussianFaultText(*failure.fault);
    case batch::TConversionFailure::EKind::DomainError:
      return std::string("перевод невозможен: ") + failure.function + ": DOMAIN error";
    case batch::TConversionFailure::EKind::NotFinite:
      break;
  }
  return "перевод невозможен: результат " + ResultHeaders(settings_.conversion)[failure.result] +
         " не является конечным числом";
}

bool TRowConverter::Convert(std::string_view line, batch::TRowResult& out, TRowFault& fault) {
  SplitTableRow(line, cells_);
  const batch::TRowTokens& row = cells_;
  if (row.emptyAt != 0) {
    fault = {row.emptyAt, "пустое значение"};
    return false;
  }
  const std::size_t dateCells = DateCells(layout_, row.count);
  const std::size_t expected = layout_.Count() - layout_.dateColumns + dateCells;
  if (row.count != expected && !(layout_.ignoredAfter != 0 && row.count == expected + layout_.ignoredAfter)) {
    const bool few = row.count < expected;
    fault.column = few || expected >= batch::kMaxTokens ? row.endColumn : row.tokens[expected].column;
    fault.reason = std::string(few ? "мало значений" : "лишние значения") + ": нужно " +
                   std::to_string(layout_.Count()) + " (" + columnList_ + "), в строке " + std::to_string(row.count);
    if (!few && HasDecimalComma(line)) fault.reason += "; дробную часть числа отделяют точкой, не запятой";
    return false;
  }

  batch::TRowInput input;
  std::size_t next = 0;
  std::size_t name = 0;
  if (dateCells != 0) {
    if (!ReadDate(dateCells, input.date, fault)) return false;
    next = dateCells;
    name = 1;
  } else {
    input.date = settings_.date;
  }
  if (layout_.freezeColumns != 0) {
    if (!ReadNumber(next++, name++, input.sinceFreeze, fault)) return false;
  } else {
    input.sinceFreeze = settings_.sinceFreeze;
  }
  const std::size_t firstTyped = next;
  for (std::size_t k = 0; k < layout_.typedValues; ++k)
    if (!ReadNumber(next++, name++, input.values[k], fault)) return false;

  // A fault of the conversion names the first typed value's column, or the
  // date's when the row holds nothing else, as the batch converter does.
  fault.column = row.tokens[firstTyped < row.count ? firstTyped : 0].column;
  std::size_t count = 0;
  if (const auto failure = batch::ConvertChecked(converter_, input, out, count)) {
    fault.reason = FailureText(*failure);
    return false;
  }
  return true;
}

}  // namespace table
