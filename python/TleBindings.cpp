#include "python/TleBindings.h"

#include "conversions/Teme.h"
#include "odm/OdmWriter.h"
#include "python/OdmBindings.h"
#include "python/RowDates.h"
#include "rows/RowFaultText.h"
#include "rows/TleFaultText.h"
#include "rows/TleFrames.h"
#include "rows/TleRows.h"
#include "sgp4/Grid.h"
#include "tle/TleErrorText.h"
#include "tle/TleReader.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace py = pybind11;

namespace pyorbconv {

namespace {

using TTimes = py::array_t<double, py::array::c_style>;
using TTicks = py::array_t<std::int64_t, py::array::c_style>;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kJdOf1970 = 2440587.5;
constexpr std::int64_t kMicrosecondsPerDay = 86'400'000'000;

// Element sets read, with the lines each came from, so that a part of them
// pickles as its text (for Dask's workers) and reads back the same.
struct TSets {
  std::vector<rows::TTleSet> sets;
  std::vector<std::string> texts;  // each set's lines, "\n" after each; or each OMM's KVN text
  std::string file;
  bool fromOmm = false;  // the sets are OMMs' mean elements, `texts` their messages
};

// The lines of each set, by its first line and its count of lines.
std::vector<std::string> SetTexts(std::string_view text, const std::vector<tle::TTle>& sets) {
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<std::string> texts;
  for (const tle::TTle& set : sets) {
    const std::size_t first = static_cast<std::size_t>(set.firstLine - 1);
    const bool named = first < lines.size() && !(lines[first].size() > 1 && lines[first][0] == '1' &&
                                                 (lines[first][1] == ' ' || lines[first].size() >= 69));
    std::string t;
    for (std::size_t k = first; k < std::min(lines.size(), first + (named ? 3 : 2)); ++k) {
      t.append(lines[k]);
      t += '\n';
    }
    texts.push_back(std::move(t));
  }
  return texts;
}

// The sets of `text`, or a tuple (message, file, line, column, reason) of
// the reader's refusal for the package to raise.
py::object ReadSets(const std::string& text, const std::string& file) {
  tle::TTleSets read = tle::ReadTles(text, file);
  if (const auto* e = std::get_if<tle::TTleError>(&read))
    return py::make_tuple(tle::EnglishText(*e), e->file, e->line, e->column, static_cast<int>(e->reason));
  auto& sets = std::get<std::vector<tle::TTle>>(read);
  TSets out;
  out.file = file;
  out.texts = SetTexts(text, sets);
  for (tle::TTle& set : sets) out.sets.push_back(rows::PrepareSet(std::move(set), 0));
  return py::cast(std::move(out));
}

// The element sets of OMMs (OdmCore objects), or the error tuple of the
// first that is not SGP4's.
py::object SetsOfOmms(const py::list& messages, const std::string& file) {
  TSets out;
  out.file = file;
  out.fromOmm = true;
  for (const py::handle& message : messages) {
    const TOdmCore& omm = message.cast<const TOdmCore&>();
    std::variant<tle::TTle, TOmmRefusal> set;
    try {
      set = ElementSetOfOmm(omm);
    } catch (const odm::TOdmError& e) {
      return ErrorTuple(e.Fault());
    }
    if (const auto* refusal = std::get_if<TOmmRefusal>(&set)) return RefusalTuple(omm.file, *refusal);
    out.sets.push_back(rows::PrepareSet(std::move(std::get<tle::TTle>(set)), 0));
    out.texts.push_back(odm::WriteKvn(omm.message));
  }
  return py::cast(std::move(out));
}

TSets Take(const TSets& from, std::size_t start, std::size_t stop) {
  TSets part;
  part.file = from.file;
  part.fromOmm = from.fromOmm;
  stop = std::min(stop, from.sets.size());
  start = std::min(start, stop);
  part.sets.assign(from.sets.begin() + static_cast<std::ptrdiff_t>(start),
                   from.sets.begin() + static_cast<std::ptrdiff_t>(stop));
  part.texts.assign(from.texts.begin() + static_cast<std::ptrdiff_t>(start),
                    from.texts.begin() + static_cast<std::ptrdiff_t>(stop));
  return part;
}

// The epochs as microseconds since 1970-01-01T00:00 UTC.
TTicks EpochMicroseconds(const TSets& s) {
  TTicks out(static_cast<py::ssize_t>(s.sets.size()));
  auto* p = out.mutable_data();
  for (std::size_t k = 0; k < s.sets.size(); ++k) {
    const rows::TUtcInstant at = rows::InstantAfterEpoch(s.sets[k].tle.elements, 0.0);
    p[k] = (at.mjd - 40587) * kMicrosecondsPerDay + at.microsecond;
  }
  return out;
}

std::int64_t TicksPerDay(ETickUnit unit) {
  switch (unit) {
    case ETickUnit::Day: return 1;
    case ETickUnit::Second: return 86'400;
    case ETickUnit::Milli: return 86'400'000;
    case ETickUnit::Micro: return kMicrosecondsPerDay;
    case ETickUnit::Nano: break;
  }
  return 86'400'000'000'000;
}

ETickUnit UnitNamed(const std::string& unit) {
  if (unit == "D") return ETickUnit::Day;
  if (unit == "s") return ETickUnit::Second;
  if (unit == "ms") return ETickUnit::Milli;
  if (unit == "us") return ETickUnit::Micro;
  if (unit == "ns") return ETickUnit::Nano;
  throw py::value_error("times: datetime64 unit '" + unit + "' is not taken here");
}

// The times of a call: minutes since each set's epoch (n x m), or UTC
// datetime64 ticks common to every set (m).
struct TTimeGrid {
  std::size_t sets = 0, times = 0;
  const double* minutes = nullptr;      // n x m, or null
  const std::int64_t* ticks = nullptr;  // m, or null
  ETickUnit unit = ETickUnit::Day;

  // The Julian date of 0h of time j's day and the fraction of the day.
  void JulianDate(std::size_t j, double& jd, double& fraction) const {
    const std::int64_t perDay = TicksPerDay(unit);
    std::int64_t day = ticks[j] / perDay, rem = ticks[j] % perDay;
    if (rem < 0) rem += perDay, --day;
    jd = static_cast<double>(day) + kJdOf1970;
    fraction = static_cast<double>(rem) / static_cast<double>(perDay);
  }

  void MinutesOf(const rows::TTleSet& set, std::size_t i, double* out) const {
    if (minutes) {
      std::copy_n(minutes + i * times, times, out);
      return;
    }
    for (std::size_t j = 0; j < times; ++j) {
      double jd = 0, fraction = 0;
      JulianDate(j, jd, fraction);
      out[j] = sgp4::MinutesSinceEpoch(set.satellite, jd, fraction);
    }
  }
};

TTimeGrid GridOf(const TSets& s, const std::string& kind, const py::object& times, const std::string& unit,
                 TTimes& heldMinutes, TTicks& heldTicks) {
  TTimeGrid g;
  g.sets = s.sets.size();
  if (kind == "minutes") {
    heldMinutes = times.cast<TTimes>();
    if (heldMinutes.ndim() != 2 || static_cast<std::size_t>(heldMinutes.shape(0)) != g.sets)
      throw py::value_error("times: minutes of shape (satellites, times) expected");
    g.times = static_cast<std::size_t>(heldMinutes.shape(1));
    g.minutes = heldMinutes.data();
  } else if (kind == "ticks") {
    heldTicks = times.cast<TTicks>();
    if (heldTicks.ndim() != 1) throw py::value_error("times: datetime64 of shape (times,) expected");
    g.times = static_cast<std::size_t>(heldTicks.shape(0));
    g.ticks = heldTicks.data();
    g.unit = UnitNamed(unit);
  } else {
    throw py::value_error("times: unknown kind '" + kind + "'");
  }
  return g;
}

// Sets [first, last) of the call on one thread each part; each part's
// results depend on its sets alone, so any count of jobs gives the same.
template <class TPart>
void InJobs(std::size_t sets, std::size_t times, unsigned jobs, TPart part) {
  constexpr std::size_t kRowsPerJob = 16384;
  const std::size_t rowsTotal = sets * times;
  std::size_t n = std::max<std::size_t>(1, std::min<std::size_t>(jobs, rowsTotal / kRowsPerJob));
  n = std::min(n, std::max<std::size_t>(1, sets));
  if (n <= 1) {
    part(0, sets);
    return;
  }
  std::vector<std::thread> threads;
  const std::size_t per = (sets + n - 1) / n;
  for (std::size_t first = per; first < sets; first += per)
    threads.emplace_back(part, first, std::min(sets, first + per));
  part(0, std::min(sets, per));
  for (std::thread& t : threads) t.join();
}

unsigned JobsOf(unsigned jobs) {
  if (jobs != 0) return jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// The states (n, m, 6) in km and km/s, TEME, and the theory's fault codes
// (n, m), zeros where it failed.
py::tuple Propagate(const TSets& s, const std::string& kind, const py::object& times, const std::string& unit,
                    unsigned jobs) {
  TTimes heldMinutes;
  TTicks heldTicks;
  const TTimeGrid g = GridOf(s, kind, times, unit, heldMinutes, heldTicks);
  const auto n = static_cast<py::ssize_t>(g.sets), m = static_cast<py::ssize_t>(g.times);
  py::array_t<double> states({n, m, py::ssize_t{6}});
  py::array_t<std::int32_t> codes({n, m});
  double* const out = states.mutable_data();
  std::int32_t* const code = codes.mutable_data();
  {
    py::gil_scoped_release released;
    InJobs(g.sets, g.times, JobsOf(jobs), [&](std::size_t first, std::size_t last) {
      const std::size_t count = (last - first) * g.times;
      std::vector<double> minutes(count);
      std::vector<sgp4::ESgp4Fault> faults(count);
      for (std::size_t i = first; i < last; ++i) g.MinutesOf(s.sets[i], i, minutes.data() + (i - first) * g.times);
      rows::PropagateSets(std::span(s.sets).subspan(first, last - first), minutes,
                          std::span(out + first * g.times * 6, count * 6), faults);
      for (std::size_t k = 0; k < count; ++k) code[first * g.times + k] = static_cast<std::int32_t>(faults[k]);
    });
  }
  return py::make_tuple(states, codes);
}

// A failed (set, time) of a conversion: its place and reason.
struct TFirstFailure {
  std::size_t set = 0, time = 0;
  std::string reason;
  const char* code = "";
};

// The states taken to `frame`: results (n, m, columns) in the module's
// units (km, m/s, degrees), NaN where a row failed; failed (n, m) when
// masked; the first failure; the notices of the IAU conversions.
py::tuple Convert(const TSets& s, const std::string& frameName, const std::string& kind, const py::object& times,
                  const std::string& unit, std::optional<double> sinceFreeze, double earthRadius,
                  const iau::TEarthOrientation* eop, bool mask, unsigned jobs, TNoticeTexts noticeTexts) {
  const auto frame = rows::TleFrameNamed(frameName);
  if (!frame) throw py::value_error("frame: no frame named '" + frameName + "'");
  TTimes heldMinutes;
  TTicks heldTicks;
  const TTimeGrid g = GridOf(s, kind, times, unit, heldMinutes, heldTicks);
  rows::TTleSettings settings;
  settings.frame = *frame;
  settings.rows.sinceFreeze = sinceFreeze;
  settings.rows.earthRadiusKm = earthRadius;
  if (eop) settings.rows.earthOrientation = *eop;
  const std::size_t columns = rows::TleResultColumns(*frame).size();
  const auto n = static_cast<py::ssize_t>(g.sets), m = static_cast<py::ssize_t>(g.times);
  py::array_t<double> results({n, m, static_cast<py::ssize_t>(columns)});
  py::array_t<bool> failed({n, m});
  double* const out = results.mutable_data();
  bool* const bad = failed.mutable_data();
  std::vector<std::optional<TFirstFailure>> firsts;
  std::vector<unsigned> notices;
  {
    py::gil_scoped_release released;
    const unsigned parts = JobsOf(jobs);
    firsts.resize(std::max<std::size_t>(1, std::min<std::size_t>(parts, g.sets)) + 1);
    notices.resize(firsts.size());
    std::mutex lock;
    std::size_t partIndex = 0;
    InJobs(g.sets, g.times, parts, [&](std::size_t first, std::size_t last) {
      std::size_t me = 0;
      {
        std::lock_guard guard(lock);
        me = partIndex++;
      }
      rows::TTleRows converter(settings);
      TDayMemo memo;
      const std::size_t count = (last - first) * g.times;
      std::vector<double> minutes(count), states(count * 6);
      std::vector<sgp4::ESgp4Fault> faults(count);
      for (std::size_t i = first; i < last; ++i) g.MinutesOf(s.sets[i], i, minutes.data() + (i - first) * g.times);
      rows::PropagateSets(std::span(s.sets).subspan(first, last - first), minutes, states, faults);
      rows::TRowResult values{};
      std::optional<TFirstFailure> firstFailure;
      for (std::size_t i = first; i < last; ++i)
        for (std::size_t j = 0; j < g.times; ++j) {
          const std::size_t k = (i - first) * g.times + j, row = i * g.times + j;
          double* const put = out + row * columns;
          rows::TTleRowFault fault;
          fault.set = i, fault.time = j, fault.minutes = minutes[k];
          fault.instant = rows::InstantAfterEpoch(s.sets[i].tle.elements, minutes[k]);
          matem::TCalendarTime date = rows::CalendarOf(fault.instant);
          std::string dateReason;
          bool ok = faults[k] == sgp4::ESgp4Fault::None;
          if (!ok) fault.propagation = faults[k];
          if (ok && g.ticks) {
            rows::TRowFault dateFault;
            ok = DateOfTicks(g.ticks[j], g.unit, date, dateFault, memo);
            if (!ok)
              dateReason = rows::RowFaultText(dateFault, rows::EConversion::JulianDate, {}, rows::EnglishWording());
          }
          if (ok) {
            const double* st = &states[k * 6];
            const std::array<double, 6> teme{st[0], st[1], st[2], st[3] * 1000.0, st[4] * 1000.0, st[5] * 1000.0};
            std::size_t got = 0;
            double T = 0.0;
            if (g.ticks) {
              double jd = 0, fraction = 0;
              g.JulianDate(j, jd, fraction);
              T = conversions::CenturiesOfInstant(jd, fraction);
            } else {
              T = rows::CenturiesOf(s.sets[i].tle.elements, rows::TTleTimes{rows::TAtEpoch{}}, j, minutes[k]);
            }
            if (auto failure = converter.Convert(date, T, teme, values, got)) {
              fault.failure = std::move(*failure);
              ok = false;
            } else {
              std::copy_n(values.begin(), columns, put);
            }
          }
          bad[row] = !ok;
          if (ok) continue;
          std::fill_n(put, columns, std::numeric_limits<double>::quiet_NaN());
          if (!firstFailure)
            firstFailure = dateReason.empty()
                               ? TFirstFailure{i, j, rows::TleRowFaultText(fault, *frame, rows::EnglishWording()),
                                               rows::TleRowFaultCode(fault)}
                               : TFirstFailure{i, j, dateReason, "bad_date"};
          if (!mask) break;
        }
      firsts[me] = std::move(firstFailure);
      notices[me] = converter.Notices();
    });
  }
  // The first failure in the order of the rows, whichever part found it.
  std::optional<TFirstFailure> first;
  unsigned allNotices = 0;
  for (std::size_t k = 0; k < firsts.size(); ++k) {
    allNotices |= notices[k];
    if (firsts[k] &&
        (!first || firsts[k]->set < first->set || (firsts[k]->set == first->set && firsts[k]->time < first->time)))
      first = firsts[k];
  }
  py::object firstObject = py::none();
  if (first) firstObject = py::make_tuple(first->set, first->time, first->reason, first->code);
  py::list noticeList;
  if (eop)
    for (const std::string& text : noticeTexts(allNotices, *eop)) noticeList.append(text);
  return py::make_tuple(results, mask ? py::object(failed) : py::object(py::none()), firstObject, noticeList);
}

}  // namespace

void AddTleFunctions(py::module_& m, TNoticeTexts noticeTexts) {
  py::class_<TSets>(m, "TleSets")
      .def("__len__", [](const TSets& s) { return s.sets.size(); })
      .def("numbers",
           [](const TSets& s) {
             std::vector<std::string> v;
             for (const auto& set : s.sets) v.push_back(set.tle.catalogNumber);
             return v;
           })
      .def("names",
           [](const TSets& s) {
             std::vector<std::string> v;
             for (const auto& set : s.sets) v.push_back(set.tle.name);
             return v;
           })
      .def("epochs_us", &EpochMicroseconds)
      .def("texts", [](const TSets& s) { return s.texts; })
      .def_readonly("file", &TSets::file)
      .def_readonly("from_omm", &TSets::fromOmm)
      .def("take", &Take, py::arg("start"), py::arg("stop"));
  m.def("read_tle", &ReadSets, py::arg("text"), py::arg("file"));
  m.def("tle_of_omms", &SetsOfOmms, py::arg("messages"), py::arg("file"));
  m.def("tle_propagate", &Propagate, py::arg("sets"), py::arg("kind"), py::arg("times"), py::arg("unit"),
        py::arg("jobs"));
  m.def(
      "tle_convert",
      [noticeTexts](const TSets& s, const std::string& frame, const std::string& kind, const py::object& times,
                    const std::string& unit, std::optional<double> sinceFreeze, double earthRadius,
                    const iau::TEarthOrientation* eop, bool mask, unsigned jobs) {
        return Convert(s, frame, kind, times, unit, sinceFreeze, earthRadius, eop, mask, jobs, noticeTexts);
      },
      py::arg("sets"), py::arg("frame"), py::arg("kind"), py::arg("times"), py::arg("unit"), py::arg("since_freeze"),
      py::arg("earth_radius"), py::arg("eop"), py::arg("mask"), py::arg("jobs"));
}

}  // namespace pyorbconv
