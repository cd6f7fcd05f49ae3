#include "rows/RowFaultText.h"

#include "fault/FaultText.h"
#include "iau/EopDates.h"
#include "iau/IauErrorText.h"
#include "rows/Quoted.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace rows {

namespace {

template <class... Args>
std::string Worded(const TWording& wording, const char* form, Args&&... args) {
  return fmt::format(fmt::runtime(wording.translate(form)), std::forward<Args>(args)...);
}

const char* AsItIs(const char* form) { return form; }
std::string EnglishFault(const fault::EFloatFault& fault) { return fault::EnglishText(fault); }
std::string EnglishIauReason(const iau::TIauReason& reason) { return iau::EnglishText(reason); }

const char* DateForm(EDateReason reason) {
  switch (reason) {
    case EDateReason::NotIsoForm: break;
    case EDateReason::YearOutOfRange: return ForTranslation("year out of range");
    case EDateReason::SignedYearDigits: return ForTranslation("a signed year needs at least four digits");
    case EDateReason::MonthOutOfRange: return ForTranslation("month out of range 01-12");
    case EDateReason::DayOutOfRange: return ForTranslation("day out of range for {}");
    case EDateReason::HourOutOfRange: return ForTranslation("hour out of range 00-23");
    case EDateReason::MinuteOutOfRange: return ForTranslation("minute out of range 00-59");
    case EDateReason::DigitsAfterPoint: return ForTranslation("digits expected after the decimal point");
    case EDateReason::SecondOutOfRange: return ForTranslation("second out of range 00-60");
    case EDateReason::SecondSixtyNotAtEnd: return ForTranslation("second 60 only at 23:59 (a leap second)");
    case EDateReason::TimeZoneOffset:
      return ForTranslation("time-zone offsets are not accepted: dates are UT (end with Z or nothing)");
    case EDateReason::NotATime: return ForTranslation("not a time");
  }
  return ForTranslation("expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]");
}

}  // namespace

std::string IauRefusalText(const TRowRefusal& r, const TWording& wording) {
  switch (r.reason) {
    case ERowRefusal::IauReason: break;
    case ERowRefusal::PositionBeyondDouble:
      return Worded(wording, ForTranslation("a position is beyond the range of a double in metres"));
    case ERowRefusal::UtcBeforeItsStart:
      return Worded(wording, ForTranslation("UTC is defined from 1960 on; the date is in {}"), r.year);
    case ERowRefusal::NoLeapSecond:
      return Worded(wording, ForTranslation("second 60: no leap second ends this day of UTC"));
    case ERowRefusal::NegativeEccentricity:
      return Worded(wording, ForTranslation("the eccentricity is negative: {}"), r.value);
    case ERowRefusal::ApogeeBelowPerigee:
      return Worded(wording, ForTranslation("the apogee height {} km is below the perigee height {} km"), r.value,
                    r.other);
    case ERowRefusal::NoGeodeticPoint:
      return Worded(wording, ForTranslation("no WGS 84 geodetic point: a latitude beyond a pole, or a position the "
                                            "geodetic coordinates do not take"));
    case ERowRefusal::OutsideEopData:
      return Worded(wording,
                    ForTranslation("{}: no Earth orientation data for MJD {} (UTC); the file covers {} to {} (MJD {} "
                                   "to {})"),
                    r.source, iau::MjdOutsideText(r.mjd, r.firstMjd, r.lastMjd), iau::IsoDateOfMjd(r.firstMjd),
                    iau::IsoDateOfMjd(r.lastMjd), r.firstMjd, r.lastMjd);
  }
  return wording.iauReason(r.iauReason);
}

std::string ColumnList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) {
    if (!list.empty()) list += ' ';
    list += n;
  }
  return list;
}

const TWording& EnglishWording() {
  static const TWording english{AsItIs, EnglishFault, EnglishIauReason};
  return english;
}

std::string DateReasonText(const TDateError& error, const TWording& wording) {
  return Worded(wording, DateForm(error.reason), error.month);
}

std::string ConversionFailureText(const TConversionFailure& failure, EConversion conversion, const TWording& wording) {
  switch (failure.kind) {
    case TConversionFailure::EKind::Fault:
      return Worded(wording, ForTranslation("conversion failed: {}"), wording.fault(*failure.fault));
    case TConversionFailure::EKind::Refused:
      return Worded(wording, ForTranslation("conversion failed: {}"), IauRefusalText(failure.refusal, wording));
    case TConversionFailure::EKind::DomainError:
      return Worded(wording, ForTranslation("conversion failed: {}: DOMAIN error"), failure.function);
    case TConversionFailure::EKind::NotFinite: break;
  }
  return Worded(wording, ForTranslation("conversion failed: result {} is not finite"),
                Info(conversion).results[failure.result].name);
}

std::string RowFaultText(const TRowFault& fault, EConversion conversion, const std::vector<std::string>& names,
                         const TWording& wording) {
  const auto name = [&] { return fault.value < names.size() ? names[fault.value] : std::string(); };
  switch (fault.reason) {
    case ERowReason::EmptyValue: return Worded(wording, ForTranslation("empty value"));
    case ERowReason::TooFewValues:
      return Worded(wording, ForTranslation("too few values: expected {} ({}), found {}"), fault.expected,
                    ColumnList(names), fault.found);
    case ERowReason::TooManyValues:
      return Worded(wording, ForTranslation("too many values: expected {} ({}), found {}"), fault.expected,
                    ColumnList(names), fault.found);
    case ERowReason::NotANumber:
      return Worded(wording, ForTranslation("{}: not a number: {}"), name(), Quoted(fault.text));
    case ERowReason::BeyondDouble:
      return Worded(wording, ForTranslation("{}: beyond the range of a double: {}"), name(), Quoted(fault.text));
    case ERowReason::NotFinite:
      return Worded(wording, ForTranslation("{}: not a finite number: {}"), name(),
                    std::isnan(fault.number) ? "nan"
                    : fault.number > 0       ? "inf"
                                             : "-inf");
    case ERowReason::BadDate:
      return Worded(wording, ForTranslation("bad date: {}: {}"), DateReasonText(fault.date, wording),
                    fault.quoted ? Quoted(fault.text) : fault.text);
    case ERowReason::DateCellNotWhole:
    case ERowReason::DateCellNotSeconds:
    case ERowReason::DateCellCount:
      // The date in six cells, a form of the table window's own.
      return Worded(wording, ForTranslation("bad date: {}: {}"), Worded(wording, DateForm(EDateReason::NotIsoForm)),
                    Quoted(fault.text));
    case ERowReason::LineTooLong: return Worded(wording, ForTranslation("line longer than {} bytes"), fault.expected);
    case ERowReason::ConversionFailed: break;
  }
  return ConversionFailureText(fault.failure, conversion, wording);
}

const char* ReasonCode(const TRowFault& fault) {
  switch (fault.reason) {
    case ERowReason::EmptyValue: return "empty_value";
    case ERowReason::TooFewValues: return "too_few_values";
    case ERowReason::TooManyValues: return "too_many_values";
    case ERowReason::NotANumber: return "not_a_number";
    case ERowReason::BeyondDouble: return "beyond_double";
    case ERowReason::NotFinite: return "not_finite";
    case ERowReason::BadDate:
    case ERowReason::DateCellNotWhole:
    case ERowReason::DateCellNotSeconds:
    case ERowReason::DateCellCount: return "bad_date";
    case ERowReason::LineTooLong: return "line_too_long";
    case ERowReason::ConversionFailed: return "conversion_failed";
  }
  return "";
}

const char* ReasonDetailCode(const TRowFault& fault) {
  if (fault.reason == ERowReason::ConversionFailed) {
    switch (fault.failure.kind) {
      case TConversionFailure::EKind::Fault: return "fault";
      case TConversionFailure::EKind::DomainError: return "domain_error";
      case TConversionFailure::EKind::NotFinite: return "result_not_finite";
      case TConversionFailure::EKind::Refused: return "refused";
    }
    return "";
  }
  if (fault.reason != ERowReason::BadDate) return "";
  switch (fault.date.reason) {
    case EDateReason::NotIsoForm: return "not_iso_form";
    case EDateReason::YearOutOfRange: return "year_out_of_range";
    case EDateReason::SignedYearDigits: return "signed_year_digits";
    case EDateReason::MonthOutOfRange: return "month_out_of_range";
    case EDateReason::DayOutOfRange: return "day_out_of_range";
    case EDateReason::HourOutOfRange: return "hour_out_of_range";
    case EDateReason::MinuteOutOfRange: return "minute_out_of_range";
    case EDateReason::DigitsAfterPoint: return "digits_after_point";
    case EDateReason::SecondOutOfRange: return "second_out_of_range";
    case EDateReason::SecondSixtyNotAtEnd: return "second_sixty_not_at_end";
    case EDateReason::TimeZoneOffset: return "time_zone_offset";
    case EDateReason::NotATime: return "not_a_time";
  }
  return "";
}

std::string IauNoticeText(EIauNotice notice, const TWording& wording, const iau::TEarthOrientation& eop) {
  switch (notice) {
    case kNoticeZeroEop:
      return Worded(wording, ForTranslation("no Earth orientation data given (--eop, or --dut1, --xp, --yp, --dx, "
                                            "--dy): UT1 - UTC, polar motion and the celestial pole offsets are "
                                            "taken as zero"));
    case kNoticeLeapSecondsUnsure:
      return Worded(wording, ForTranslation("a date lies more than five years past the last year of ERFA's "
                                            "leap-second table: a leap second announced since would be missing "
                                            "from TT"));
    case kNoticeNoPoleOffsets:
      return Worded(wording, ForTranslation("the Earth orientation file gives no celestial pole offsets dX, dY for "
                                            "some dates: they are taken as zero there"));
    case kNoticePredictions: {
      const iau::TEopTable* table = eop.Table();
      if (table == nullptr || !table->FirstPredictedMjd()) break;
      return Worded(wording,
                    ForTranslation("some dates lie past the last observed day of the Earth orientation file: its "
                                   "values from {} on are predictions"),
                    iau::IsoDateOfMjd(*table->FirstPredictedMjd()));
    }
  }
  return {};
}

}  // namespace rows
