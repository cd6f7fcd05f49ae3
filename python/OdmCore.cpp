#include "python/OdmCore.h"

#include "odm/OdmError.h"
#include "odm/OdmReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

namespace pyorbconv {

namespace {

constexpr double kJdOf1970 = 2440587.5;
constexpr double kMicrosecondsPerDay = 86'400'000'000.0;

void Append(TEphemeris& e, odm::TOemState&& s) {
  const std::size_t before = e.epochs.size();
  e.texts += s.epochText;
  for (const std::string& t : s.texts) (e.texts += ' ') += t;
  e.texts += '\n';
  e.epochs.push_back(MicrosecondsOf(s.epoch));
  e.julian.push_back(s.epoch.day);
  e.julian.push_back(s.epoch.fraction);
  e.states.insert(e.states.end(), s.values.begin(), s.values.begin() + 6);
  if (!s.units.empty()) e.units.emplace_back(before, std::move(s.units));
  if (s.hasAcceleration && !e.anyAcceleration) {
    e.anyAcceleration = true;
    e.accelerations.assign(before * 3, std::numeric_limits<double>::quiet_NaN());
  }
  if (e.anyAcceleration) {
    if (s.hasAcceleration)
      e.accelerations.insert(e.accelerations.end(), s.values.begin() + 6, s.values.end());
    else
      e.accelerations.insert(e.accelerations.end(), 3, std::numeric_limits<double>::quiet_NaN());
  }
}

}  // namespace

std::int64_t MicrosecondsOf(const odm::TJulianDate& jd) {
  const auto days = static_cast<std::int64_t>(std::llround(jd.day - kJdOf1970));
  return days * static_cast<std::int64_t>(kMicrosecondsPerDay) +
         static_cast<std::int64_t>(std::llround(jd.fraction * kMicrosecondsPerDay));
}

TOdmCore ReadCore(std::istream& in, const std::string& file) {
  odm::TOdmReader reader(in, file);
  TOdmCore core;
  core.file = file;
  core.xml = reader.IsXml();
  odm::TMessage& m = core.message;
  m.type = reader.Type();
  m.xmlAttributes = reader.XmlAttributes();
  m.combined = reader.Combined();
  for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next()) {
    switch (e.kind) {
      case odm::EEvent::Header: m.header = std::move(e.block); break;
      case odm::EEvent::Metadata:
        m.segments.emplace_back();
        m.segments.back().metadata = std::move(e.block);
        core.ephemerides.emplace_back();
        break;
      case odm::EEvent::DataBlock: m.segments.back().data.push_back(std::move(e.block)); break;
      case odm::EEvent::EphemerisComments: m.segments.back().ephemerisComments = std::move(e.block); break;
      case odm::EEvent::State: Append(core.ephemerides.back(), std::move(e.state)); break;
      case odm::EEvent::Covariance: m.segments.back().covariances.push_back(std::move(e.block)); break;
      case odm::EEvent::End: break;
    }
  }
  return core;
}

TOdmCore ReadCoreFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) odm::Refuse(odm::EOdmError::CannotOpen, path, 0);
  return ReadCore(in, path);
}

odm::TMessage FullMessage(const TOdmCore& core) {
  odm::TMessage m = core.message;
  for (std::size_t k = 0; k < m.segments.size() && k < core.ephemerides.size(); ++k) {
    const std::string_view texts = core.ephemerides[k].texts;
    std::vector<odm::TOemState>& states = m.segments[k].states;
    states.reserve(core.ephemerides[k].epochs.size());
    auto units = core.ephemerides[k].units.begin();
    for (std::size_t pos = 0; pos < texts.size();) {
      const std::size_t end = texts.find('\n', pos);
      odm::TOemState s;
      std::size_t field = pos;
      while (field < end) {
        std::size_t blank = texts.find(' ', field);
        if (blank == std::string_view::npos || blank > end) blank = end;
        const std::string_view t = texts.substr(field, blank - field);
        if (s.epochText.empty())
          s.epochText = t;
        else
          s.texts.emplace_back(t);
        field = blank + 1;
      }
      if (units != core.ephemerides[k].units.end() && units->first == states.size()) {
        s.units = units->second;
        ++units;
      }
      states.push_back(std::move(s));
      pos = end + 1;
    }
  }
  return m;
}

}  // namespace pyorbconv
