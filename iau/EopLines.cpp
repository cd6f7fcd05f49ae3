#include "iau/EopLines.h"

#include "iau/IauError.h"

#include <erfa.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace iau::eop_lines {

bool TLineReader::Next(std::string& line) {
  if (text_.eof()) return false;
  text_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (text_.bad()) throw TEopFileError(source_, number_, {EIauReason::ReadError, {}});
  const auto got = static_cast<std::size_t>(text_.gcount());  // with the end of the line, where read
  if (got == 0 && text_.fail()) return false;
  ++number_;
  bytes_ += got;
  if (bytes_ > kMaxFileBytes)
    throw TEopFileError(source_, number_, {EIauReason::FileTooLarge, {static_cast<int>(kMaxFileMiB)}});
  // Failed without the end of the text: the buffer filled before the end of the line.
  const bool tooLong = text_.fail() && !text_.eof();
  std::size_t length = text_.eof() ? got : got - 1;
  if (!tooLong && length > 0 && buffer_[length - 1] == '\r') --length;
  if (tooLong || length > kMaxLineBytes)
    throw TEopFileError(source_, number_, {EIauReason::LineTooLong, {static_cast<int>(kMaxLineBytes)}});
  line.assign(buffer_.data(), length);
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> Number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> Integer(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The MJD of a calendar date, or an error when the date is impossible or
// the file's MJD is another day.
int CheckedMjd(int year, int month, int day, double fileMjd) {
  double djm0 = 0.0, mjd = 0.0;
  if (eraCal2jd(year, month, day, &djm0, &mjd) != 0)
    throw TLineError{{EIauReason::NotACalendarDate, {year, month, day}}};
  if (fileMjd != mjd) throw TLineError{{EIauReason::MjdNotOfItsDate, {fileMjd, year, month, day, mjd}}};
  return static_cast<int>(mjd);
}

bool Blank(std::string_view line) { return Trimmed(line).empty(); }

void TRowCollector::Add(const TEopRow& row, int line) {
  if (!rows_.empty() && row.mjd != rows_.back().mjd + 1)
    throw TEopFileError(source_, line, {EIauReason::DayNotConsecutive, {row.mjd, rows_.back().mjd}});
  rows_.push_back(row);
}

TEopTable TRowCollector::Table() && {
  if (rows_.empty()) throw TEopFileError(source_, 0, {EIauReason::NoRows, {}});
  return TEopTable(source_, std::move(rows_));
}

}  // namespace iau::eop_lines
