#include "python/OemFromArrays.h"

#include "matem/CivilDays.h"
#include "odm/FrameMapping.h"
#include "odm/OdmError.h"
#include "odm/OdmErrorText.h"
#include "odm/OdmWriter.h"
#include "text/NumberFormat.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace pyorbconv {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr const char* kArraysFile = "<arrays>";
// The six components of a state, in the covariance keywords' order (CX_X,
// CY_X, CY_Y, ... CZ_DOT_Z_DOT: the lower triangle, row by row).
constexpr std::array<std::string_view, 6> kComponents = {"X", "Y", "Z", "X_DOT", "Y_DOT", "Z_DOT"};


// The epoch text of ticks: YYYY-MM-DDThh:mm:ss with `decimals` decimals of
// the second; nothing for a year beyond 0000..9999, which the epochs' four
// digits cannot write.
std::optional<std::string> EpochText(std::int64_t ticks, int decimals) {
  std::int64_t perSecond = 1;
  for (int i = 0; i < decimals; ++i) perSecond *= 10;
  std::int64_t seconds = ticks / perSecond, part = ticks % perSecond;
  if (part < 0) part += perSecond, --seconds;
  std::int64_t days = seconds / kSecondsPerDay, inDay = seconds % kSecondsPerDay;
  if (inDay < 0) inDay += kSecondsPerDay, --days;
  const matem::TCivilDate civil = matem::CivilFromDays(days);
  const std::int64_t year = civil.year;
  const auto month = static_cast<unsigned>(civil.month), day = static_cast<unsigned>(civil.day);
  if (year < 0 || year > 9999) return std::nullopt;
  std::array<char, 64> buffer{};
  int n =
      std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(year), month, day,
                    static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  if (decimals > 0)
    n += std::snprintf(buffer.data() + n, buffer.size() - static_cast<std::size_t>(n), ".%0*lld", decimals,
                       static_cast<long long>(part));
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::vector<std::string> EpochTexts(std::span<const std::int64_t> ticks, int decimals, const char* argument) {
  std::vector<std::string> texts;
  texts.reserve(ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    auto text = EpochText(ticks[i], decimals);
    if (!text)
      throw TArgumentError(std::string(argument) + ": index " + std::to_string(i) +
                           ": a year beyond 0000..9999, which an orbit data message cannot write");
    texts.push_back(std::move(*text));
  }
  return texts;
}

// The argument of oem_from_arrays that gives `keyword`.
std::string ArgumentOf(const std::string& keyword) {
  if (keyword == "COV_REF_FRAME") return "covariance_frames";
  std::string name = keyword;
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

odm::TBlock BlockOf(odm::EBlock kind, const std::vector<TKeywordValue>& pairs) {
  odm::TBlock b{kind, {}, 0};
  for (const auto& [keyword, value] : pairs) b.entries.push_back(odm::TEntry{keyword, value, "", false, 0});
  return b;
}

// The reader's error, worded for the argument that gave the keyword.
[[noreturn]] void RefuseArgument(odm::TOdmFault fault) {
  fault.keyword = ArgumentOf(fault.keyword);
  throw TArgumentError(odm::FilledForm(odm::EnglishForm(fault.code), fault).value_or(fault.keyword));
}

// The covariance matrices as an OEM's blocks: EPOCH, COV_REF_FRAME where
// one is given, then the lower triangle row by row.
std::vector<odm::TBlock> CovarianceBlocks(const TOemArrays& a) {
  const std::size_t m = a.covarianceEpochs.size();
  if (a.covariances.size() != m * 36)
    throw TArgumentError("covariances: (m, 6, 6) values, one matrix per covariance epoch, expected");
  if (!a.covarianceFrames.empty() && a.covarianceFrames.size() != m)
    throw TArgumentError("covariance_frames: one per matrix expected");
  std::vector<std::string> epochs = EpochTexts(a.covarianceEpochs, a.covarianceDecimals, "covariance_epochs");
  std::vector<odm::TBlock> blocks;
  for (std::size_t c = 0; c < m; ++c) {
    odm::TBlock b{odm::EBlock::Covariance, {}, 0};
    b.entries.push_back(odm::TEntry{"EPOCH", std::move(epochs[c]), "", false, 0});
    if (!a.covarianceFrames.empty() && !a.covarianceFrames[c].empty())
      b.entries.push_back(odm::TEntry{"COV_REF_FRAME", a.covarianceFrames[c], "", false, 0});
    const double* matrix = a.covariances.data() + c * 36;
    for (std::size_t i = 0; i < kComponents.size(); ++i)
      for (std::size_t j = 0; j <= i; ++j)
        b.entries.push_back(odm::TEntry{"C" + std::string(kComponents[i]) + "_" + std::string(kComponents[j]),
                                        text::ShortestText(matrix[i * 6 + j]), "", false, 0});
    blocks.push_back(std::move(b));
  }
  return blocks;
}

// The metadata: as given, START_TIME and STOP_TIME in their places.
std::vector<TKeywordValue> MetadataOf(const TOemArrays& a, const std::string& start, const std::string& stop) {
  const auto isUseable = [](const TKeywordValue& p) {
    return p.first == "USEABLE_START_TIME" || p.first == "USEABLE_STOP_TIME";
  };
  std::vector<TKeywordValue> meta = a.metadata;
  meta.emplace_back("START_TIME", start);
  for (const TKeywordValue& pair : a.trailing)
    if (isUseable(pair)) meta.push_back(pair);
  meta.emplace_back("STOP_TIME", stop);
  for (const TKeywordValue& pair : a.trailing)
    if (!isUseable(pair)) meta.push_back(pair);
  return meta;
}

}  // namespace

std::optional<int> EpochDecimals(std::string_view unit) {
  if (unit == "s") return 0;
  if (unit == "ms") return 3;
  if (unit == "us") return 6;
  if (unit == "ns") return 9;
  return std::nullopt;
}

TOdmCore OemFromArrays(const TOemArrays& a) {
  const std::size_t n = a.epochs.size();
  if (n == 0) throw TArgumentError("epochs: an ephemeris needs one epoch at least");
  if (a.states.size() != n * 6) throw TArgumentError("states: (n, 6) values expected");
  if (!a.accelerations.empty() && a.accelerations.size() != n * 3)
    throw TArgumentError("accelerations: (n, 3) values expected");
  odm::TMessage m;
  m.type = odm::EMessage::Oem;
  m.header = BlockOf(odm::EBlock::Header, a.header);
  odm::TSegment& s = m.segments.emplace_back();
  std::vector<std::string> epochs = EpochTexts(a.epochs, a.epochDecimals, "epochs");
  s.metadata = BlockOf(odm::EBlock::Metadata, MetadataOf(a, epochs.front(), epochs.back()));
  try {
    odm::MapFrame(s.metadata, kArraysFile);
  } catch (const odm::TOdmError& e) {
    RefuseArgument(e.Fault());
  }
  s.states.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    odm::TOemState& line = s.states[i];
    line.epochText = std::move(epochs[i]);
    for (std::size_t j = 0; j < 6; ++j) line.texts.push_back(text::ShortestText(a.states[i * 6 + j]));
    if (!a.accelerations.empty())
      for (std::size_t j = 0; j < 3; ++j) line.texts.push_back(text::ShortestText(a.accelerations[i * 3 + j]));
  }
  s.covariances = CovarianceBlocks(a);
  std::istringstream written(odm::WriteKvn(m));
  m = {};
  try {
    return ReadCore(written, kArraysFile);
  } catch (const odm::TOdmError& e) {
    const odm::TOdmFault& f = e.Fault();
    if (f.keyword == "COV_REF_FRAME") RefuseArgument(f);
    for (const auto* pairs : {&a.header, &a.metadata, &a.trailing})
      for (const TKeywordValue& pair : *pairs)
        if (pair.first == f.keyword) RefuseArgument(f);
    throw TArgumentError("arrays: " + odm::EnglishText(f));
  }
}

}  // namespace pyorbconv
