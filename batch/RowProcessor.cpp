#include "batch/RowProcessor.h"

#include "batch/CheckedConversion.h"
#include "batch/IsoDate.h"
#include "batch/Messages.h"
#include "batch/OutputColumns.h"
#include "batch/OutputFormat.h"
#include "fault/DomainError.h"
#include "fault/FloatFault.h"
#include "text/NumberFormat.h"
#include "text/WholeNumber.h"

#include <fmt/format.h>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

namespace batch {

namespace {

TConverterSettings SettingsOf(const TOptions& o) { return {o.conversion, o.earthRadiusKm, o.modes}; }

void AppendCount(std::string& s, std::uint64_t n) { s += std::to_string(n); }

}  // namespace

TRowProcessor::TRowProcessor(const TOptions& options)
    : options_(options), converter_(SettingsOf(options)), columnNames_(InputColumnNames(options)) {
  const TConversionInfo& info = Info(options.conversion);
  dateColumns_ = info.usesDate && !options.date ? 1 : 0;
  freezeColumns_ = info.usesSinceFreeze && !options.sinceFreeze ? 1 : 0;
  typedValues_ = TypedValueCount(options);
  copiedColumns_ = dateColumns_ + freezeColumns_;
  expected_ = copiedColumns_ + typedValues_;
  ignoredAfter_ = info.ignoredAfter.size();
  separator_ = SeparatorOf(options.output);
  windowDecimals_ = info.windowDecimals;
  if (info.iauFrames) iau_ = std::make_unique<TIauConverter>(options.conversion, options.earthOrientation);
  for (const std::string& name : columnNames_) {
    if (!columnList_.empty()) columnList_ += ' ';
    columnList_ += name;
  }
}

void TRowProcessor::Fail(std::string& err, std::string_view fileName, std::uint64_t line, std::size_t column,
                         std::string_view message) const {
  err.append(fileName);
  err += ':';
  AppendCount(err, line);
  err += ':';
  AppendCount(err, column);
  err += ": ";
  err.append(message);
  err += '\n';
}

void TRowProcessor::AppendValue(std::string& out, double x, std::size_t column) const {
  switch (options_.decimalsMode) {
    case EDecimals::Shortest: text::AppendShortest(out, x); return;
    case EDecimals::Fixed: text::AppendFixed(out, x, options_.decimals); return;
    case EDecimals::Window: text::AppendFixed(out, x, windowDecimals_[column]); return;
  }
}

std::optional<TRowFault> TRowProcessor::CheckShape(const TRowTokens& row) const {
  if (row.emptyAt != 0) return TRowFault{row.emptyAt, Tr("empty value")};
  if (row.count == expected_) return std::nullopt;
  if (ignoredAfter_ != 0 && row.count == expected_ + ignoredAfter_) return std::nullopt;
  const bool few = row.count < expected_;
  const std::size_t column = few || expected_ >= kMaxTokens ? row.endColumn : row.tokens[expected_].column;
  const char* form = few ? ForTranslation("too few values: expected {} ({}), found {}")
                         : ForTranslation("too many values: expected {} ({}), found {}");
  return TRowFault{column, TrFormat(form, expected_, columnList_, row.count)};
}

std::optional<TRowFault> TRowProcessor::ReadNumber(const TToken& token, std::size_t columnIndex,
                                                   double& value) const {
  const text::TNumber n = text::ReadWholeNumber(token.text);
  if (n.status == text::ENumberStatus::Ok) {
    value = n.value;
    return std::nullopt;
  }
  const char* form = n.status == text::ENumberStatus::NotANumber ? ForTranslation("{}: not a number: {}")
                                                                  : ForTranslation("{}: beyond the range of a double: {}");
  return TRowFault{token.column, TrFormat(form, columnNames_[columnIndex], Quoted(token.text))};
}

std::optional<TRowFault> TRowProcessor::ReadRow(const TRowTokens& row, TRowInput& input) const {
  std::size_t next = 0;
  if (dateColumns_ != 0) {
    const TToken& t = row.tokens[next++];
    const auto parsed = ParseIsoDate(t.text);
    if (const auto* e = std::get_if<TDateError>(&parsed))
      return TRowFault{t.column + e->offset, TrFormat("bad date: {}: {}", e->reason, Quoted(t.text))};
    input.date = std::get<matem::TCalendarTime>(parsed);
  } else if (options_.date) {
    input.date = *options_.date;
  }
  if (freezeColumns_ != 0) {
    if (auto fault = ReadNumber(row.tokens[next], next, input.sinceFreeze)) return fault;
    ++next;
  } else if (options_.sinceFreeze) {
    input.sinceFreeze = *options_.sinceFreeze;
  }
  for (std::size_t k = 0; k < typedValues_; ++k, ++next)
    if (auto fault = ReadNumber(row.tokens[next], next, input.values[k])) return fault;
  return std::nullopt;
}

std::optional<TRowFault> TRowProcessor::ConvertRow(const TRowInput& input, std::size_t faultColumn,
                                                   TRowResult& result, std::size_t& count) {
  const auto failure =
      iau_ ? ConvertChecked(*iau_, input, result, count) : ConvertChecked(converter_, input, result, count);
  if (failure) return TRowFault{faultColumn, FailureText(*failure, options_.conversion)};
  return std::nullopt;
}

void TRowProcessor::WriteShortestRow(const TRowTokens& row, const TRowResult& result, std::size_t count,
                                     std::string& out) {
  // Composed in the scratch buffer and appended at once: a row is one
  // append to the block's output, not one per value.
  std::size_t need = 1 + count * (text::kShortestRoom + 1);
  for (std::size_t k = 0; k < copiedColumns_; ++k) need += row.tokens[k].text.size() + 1;
  if (scratch_.size() < need) scratch_.resize(need);
  char* const begin = scratch_.data();
  char* p = begin;
  for (std::size_t k = 0; k < copiedColumns_; ++k) {
    const std::string_view t = row.tokens[k].text;
    std::memcpy(p, t.data(), t.size());
    p += t.size();
    *p++ = separator_;
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k != 0) *p++ = separator_;
    p = text::WriteShortest(p, result[k]);
  }
  *p++ = '\n';
  out.append(begin, static_cast<std::size_t>(p - begin));
}

void TRowProcessor::WriteFixedRow(const TRowTokens& row, const TRowResult& result, std::size_t count,
                                  std::string& out) const {
  for (std::size_t k = 0; k < copiedColumns_; ++k) {
    out.append(row.tokens[k].text);
    out += separator_;
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k != 0) out += separator_;
    AppendValue(out, result[k], k);
  }
  out += '\n';
}

bool TRowProcessor::IsNamesRow(const TRowTokens& row) {
  if (row.count > kMaxTokens || row.emptyAt != 0) return false;
  for (std::size_t k = 0; k < row.count; ++k)
    if (!IsColumnLabel(row.tokens[k].text)) return false;
  return true;
}

void TRowProcessor::WriteBlankRow(const TRowTokens* row, std::string& out) const {
  const std::size_t copied = row ? std::min(copiedColumns_, row->count) : 0;
  for (std::size_t k = 0; k < copied; ++k) {
    out.append(row->tokens[k].text);
    out += separator_;
  }
  const std::size_t results = Info(options_.conversion).results.size();
  out.append(results - 1 + (copiedColumns_ - copied), separator_);
  out += '\n';
}

bool TRowProcessor::ProcessLine(std::string_view line, std::string_view fileName, std::uint64_t lineNumber,
                                std::string& out, std::string& err) {
  SplitRow(line, row_);
  const TRowTokens& row = row_;
  if (row.count == 0) return true;
  const auto fail = [&](const TRowFault& fault) {
    Fail(err, fileName, lineNumber, fault.column, fault.message);
    if (options_.failedRows == EFailedRows::Blank) WriteBlankRow(&row, out);
    return false;
  };
  TRowInput input;
  std::optional<TRowFault> fault = CheckShape(row);
  if (!fault) fault = ReadRow(row, input);
  if (fault) {
    // A header row the converter wrote (--names) is no row of values.
    if (IsNamesRow(row)) return true;
    return fail(*fault);
  }
  // A fault names the first typed value's column, or the date's when the row
  // holds nothing else.
  const std::size_t faultColumn = row.tokens[copiedColumns_ < row.count ? copiedColumns_ : 0].column;
  TRowResult result;
  std::size_t count = 0;
  if ((fault = ConvertRow(input, faultColumn, result, count))) return fail(*fault);
  // The date and time since freezing as read, then the results.
  if (options_.decimalsMode == EDecimals::Shortest) WriteShortestRow(row, result, count, out);
  else WriteFixedRow(row, result, count, out);
  return true;
}

void TRowProcessor::Process(const TBlock& block, TBlockResult& result) {
  result.Clear();
  const std::string_view fileName = block.fileName ? std::string_view(*block.fileName) : std::string_view("-");
  if (!block.inputError.empty()) {
    result.err += block.inputError;
    result.err += '\n';
    result.inputFailed = true;
    if (!options_.keepGoing) {
      result.stopped = true;
      return;
    }
  }
  // Set however the block ends: the rows converted before a stop count too.
  struct TNoticesOnLeaving {
    TBlockResult& result;
    const TIauConverter* iau;
    ~TNoticesOnLeaving() {
      if (iau) result.notices = iau->Notices();
    }
  } noticesOnLeaving{result, iau_.get()};
  std::uint64_t lineNumber = block.firstLine;
  std::size_t overlong = 0;
  const auto reportOverlong = [&] {
    // Lines taken out of the text stand before the next line kept.
    while (overlong < block.overlongLines.size() && block.overlongLines[overlong] == lineNumber) {
      Fail(result.err, fileName, lineNumber, 1, TrFormat("line longer than {} bytes", kMaxLineBytes));
      if (options_.failedRows == EFailedRows::Blank) WriteBlankRow(nullptr, result.out);
      ++result.failed;
      ++overlong;
      ++lineNumber;
      if (!options_.keepGoing) return false;
    }
    return true;
  };

  const std::string_view text = block.text;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!reportOverlong()) {
      result.stopped = true;
      return;
    }
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    const std::uint64_t number = lineNumber++;
    if (number == block.headerLine) continue;
    const std::size_t outBefore = result.out.size();
    if (ProcessLine(line, fileName, number, result.out, result.err)) {
      if (result.out.size() != outBefore) ++result.converted;
    } else {
      ++result.failed;
      if (!options_.keepGoing) {
        result.stopped = true;
        return;
      }
    }
  }
  if (!reportOverlong()) result.stopped = true;
}

}  // namespace batch
