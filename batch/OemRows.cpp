#include "batch/OemRows.h"

#include "batch/Messages.h"
#include "matem/Constants.h"
#include "odm/Epoch.h"
#include "odm/OemStreamWriter.h"
#include "rows/OdmConversion.h"
#include "text/DecimalPoint.h"
#include "text/NumberFormat.h"
#include "text/WholeNumber.h"

#include <fmt/format.h>


namespace batch {

namespace {

// The first year of the two-digit years 57-99 of the element sets.
constexpr int kFirstTleCentury = 1957;


odm::TEntry Entry(const char* keyword, std::string value) { return {keyword, std::move(value), "", false, 0}; }

// A row's date as an epoch of the standard: the time of day in full.
std::optional<std::string> EpochOf(std::string_view date) {
  std::string e(date);
  for (char& c : e)
    if (c == 't' || c == 'z') c = static_cast<char>(c - 'a' + 'A');
  if (e.ends_with('Z')) e.pop_back();
  if (e.find('T') == std::string::npos) e += "T00:00";
  if (e.size() - e.find('T') == 6) e += ":00";
  if (!odm::ReadEpoch(e)) return std::nullopt;
  return e;
}

}  // namespace

std::string ObjectIdOfDesignator(std::string_view d) {
  if (d.size() < 5) return kUnknownObjectId;
  for (std::size_t k = 0; k < 5; ++k)
    if (d[k] < '0' || d[k] > '9') return std::string(d);
  const int yy = (d[0] - '0') * 10 + (d[1] - '0');
  const int year = yy + (yy >= kFirstTleCentury % 100 ? 1900 : 2000);
  return std::to_string(year) + "-" + std::string(d.substr(2, 3)) + std::string(d.substr(5));
}

TOemRows::TOemRows(const TOptions& options, std::function<bool(std::string_view)> sink,
                   const std::vector<rows::TTleSet>* sets, std::string spoolFolder)
    : options_(options),
      sets_(sets),
      writer_(std::make_unique<odm::TOemStreamWriter>(options.xml ? odm::EForm::Xml : odm::EForm::Kvn, std::move(sink),
                                                      std::move(spoolFolder))) {
  odm::TBlock header{odm::EBlock::Header, {}, 0};
  header.entries = {Entry("CCSDS_OEM_VERS", "3.0"),
                    Entry("CREATION_DATE",
                          options.creationDate.empty() ? odm::CreationDateNow() : options.creationDate),
                    Entry("ORIGINATOR", options.originator)};
  writer_->Header(header);
}

TOemRows::~TOemRows() = default;

void TOemRows::StartSegment(std::string_view number) {
  odm::TBlock m{odm::EBlock::Metadata, {}, 0};
  std::string name = options_.objectName, id = options_.objectId;
  if (sets_) {
    // The next set of this number, in the order of the rows.
    std::size_t k = nextSet_;
    while (k < sets_->size() && (*sets_)[k].tle.catalogNumber != number) ++k;
    if (k < sets_->size()) {
      const tle::TTle& t = (*sets_)[k].tle;
      name = t.name.empty() ? t.catalogNumber : t.name;
      id = ObjectIdOfDesignator(t.internationalDesignator);
      m.entries.push_back(Entry("COMMENT", fmt::format("Element set {} of epoch {}-{:012.8f}, propagated by SGP4",
                                                       t.catalogNumber, t.epochYear, t.epochDay)));
      nextSet_ = k + 1;
    } else {
      name = std::string(number);
      id = kUnknownObjectId;
    }
  }
  const std::string_view scale = sets_ ? "UTC" : iau::TimeScaleName(options_.timeScale);
  std::string system(scale);
  for (char& c : system)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  m.entries.push_back(Entry("OBJECT_NAME", name));
  m.entries.push_back(Entry("OBJECT_ID", id));
  m.entries.push_back(Entry("CENTER_NAME", "EARTH"));
  m.entries.push_back(Entry("REF_FRAME", options_.oemFrame));
  m.entries.push_back(Entry("TIME_SYSTEM", system));
  writer_->OpenSegment(m);
  started_ = true;
}

bool TOemRows::Row(std::string_view line) {
  rows::SplitRow(line, tokens_);
  if (tokens_.count == 0) return true;
  const std::size_t first = sets_ ? 1 : 0;
  if (tokens_.count != first + 7) {
    error_ = TrFormat("a result row of {} values is no state: '{}'", tokens_.count, line);
    return false;
  }
  const std::optional<std::string> epoch = EpochOf(tokens_.tokens[first].text);
  if (!epoch) {
    error_ = TrFormat("the date '{}' is no epoch of the orbit data messages (years 0000 to 9999)",
                      tokens_.tokens[first].text);
    return false;
  }
  const std::string_view number = sets_ ? tokens_.tokens[0].text : std::string_view();
  // A new set: another number, or a time not after the last (the dates are
  // written alike, so comparing their texts orders them).
  if (!started_ || (sets_ && (number != number_ || *epoch <= lastEpoch_))) {
    number_ = number;
    StartSegment(number);
  }
  lastEpoch_ = *epoch;
  char buffer[text::kShortestRoom];
  for (std::size_t k = 0; k < 6; ++k) {
    const std::string_view t = tokens_.tokens[first + 1 + k].text;
    if (k < 3) {
      texts_[k] = t;
      continue;
    }
    // The rows' m/s as the message's km/s, the decimal point moved: the
    // digits of the row, not those of a quotient of doubles.
    const text::TNumber v = text::ReadWholeNumber(t);
    const std::string_view shortest(buffer, text::WriteShortest(buffer, v.value));
    texts_[k] = text::ScaledDecimal(shortest, -rows::kMetresPerKmPower).value_or(std::string(shortest));
  }
  writer_->State(*epoch, texts_);
  return true;
}

bool TOemRows::Write(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    if (!Row(text.substr(pos, end - pos))) return false;
    pos = end + 1;
  }
  return true;
}

bool TOemRows::Finish() {
  if (!started_) {
    error_ = Tr("no row was converted, and an OEM needs at least one ephemeris line");
    return false;
  }
  return writer_->Finish();
}

}  // namespace batch
