// orbconv._core: the row loop over numpy arrays. The Python package around
// it (orbconv/__init__.py) checks the arguments and brings them to the
// forms taken here: C-contiguous float64 rows, int64 datetime64 ticks in one
// of the units of RowDates.h, or fixed-width strings.

#include "fault/DomainError.h"
#include "iau/EopDates.h"
#include "iau/EopSearch.h"
#include "iau/IauError.h"
#include "iau/IauErrorText.h"
#include "orbconv/Version.h"
#include "python/EopWatch.h"
#include "python/OdmBindings.h"
#include "python/RowLoop.h"
#include "python/TleBindings.h"
#include "rows/Conversion.h"
#include "rows/EarthOrientationInput.h"
#include "rows/IauConverter.h"
#include "rows/RowFaultText.h"
#include "rows/RowSettings.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace py = pybind11;

namespace {

using TRows = py::array_t<double, py::array::c_style>;
using TTicks = py::array_t<std::int64_t, py::array::c_style>;

// The package hands over aligned arrays; one that is not would be read
// with misaligned loads.
template <class T>
const T* AlignedData(const py::array_t<T, py::array::c_style>& a, const char* name) {
  if (reinterpret_cast<std::uintptr_t>(a.data()) % alignof(T) != 0)
    throw py::value_error(std::string(name) + ": an aligned array expected");
  return a.data();
}

// A reason as Python text. It may quote a date given as bytes that are not
// UTF-8: those show as escapes rather than failing the decoding.
py::str TextOf(const std::string& reason) {
  PyObject* text = PyUnicode_DecodeUTF8(reason.data(), static_cast<py::ssize_t>(reason.size()), "backslashreplace");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

rows::EConversion ConversionOf(const std::string& name) {
  // The last name found: a script converts in many calls of one conversion.
  // Asked with the GIL held.
  static std::string lastName;
  static rows::EConversion last = rows::EConversion::JulianDate;
  if (!lastName.empty() && name == lastName) return last;
  const auto conversion = rows::ConversionNamed(name);
  if (!conversion) throw py::value_error("conversion: no conversion named '" + name + "'");
  lastName = name;
  last = *conversion;
  return *conversion;
}

pyorbconv::ETickUnit UnitOf(const std::string& unit) {
  if (unit == "D") return pyorbconv::ETickUnit::Day;
  if (unit == "s") return pyorbconv::ETickUnit::Second;
  if (unit == "ms") return pyorbconv::ETickUnit::Milli;
  if (unit == "us") return pyorbconv::ETickUnit::Micro;
  if (unit == "ns") return pyorbconv::ETickUnit::Nano;
  throw py::value_error("dates: datetime64 unit '" + unit + "' is not taken here");
}

rows::TConverterSettings SettingsOf(const std::string& conversion, double earthRadius, bool axis, bool trueAnomaly,
                                    bool fromPerigee) {
  return {ConversionOf(conversion), earthRadius, {axis, trueAnomaly, fromPerigee}, iau::ETimeScale::Utc};
}

// What a row of the conversion holds and gives.
py::tuple Columns(const std::string& conversion, bool axis, bool trueAnomaly, bool fromPerigee) {
  const rows::TConverterSettings settings = SettingsOf(conversion, 0.0, axis, trueAnomaly, fromPerigee);
  const rows::TConversionInfo& info = rows::Info(settings.conversion);
  return py::make_tuple(pyorbconv::TypedColumnNames(settings), pyorbconv::ResultColumnNames(settings.conversion),
                        info.usesDate, info.usesSinceFreeze);
}

// Every array the row loop reads, kept alive while it runs.
struct THeldArrays {
  // Made only for the arguments a call has: an empty numpy array costs
  // about as much as a row's conversion.
  std::optional<TRows> values, panel, sinceFreeze;
  std::optional<TTicks> ticks;
  std::optional<py::array> text;
};

// The date of the first row of `d`; a date the reader refuses is a
// ValueError naming the argument, as orbconv-batch refuses a bad --date.
matem::TCalendarTime OneDateOf(const pyorbconv::TRowDates& d) {
  matem::TCalendarTime date;
  rows::TRowFault fault;
  pyorbconv::TDayMemo memo;
  if (!pyorbconv::DateOfRow(d, 0, date, fault, memo)) {
    const std::string reason = rows::RowFaultText(fault, rows::EConversion::JulianDate, {}, rows::EnglishWording());
    PyErr_SetObject(PyExc_ValueError, TextOf("dates: " + reason).ptr());
    throw py::error_already_set();
  }
  return date;
}

// The ticks of one date: an int, or a numpy datetime64 scalar, read from
// its buffer (cheaper than its conversion to an int in Python).
std::int64_t TicksOf(const py::object& date) {
  if (PyLong_Check(date.ptr())) return date.cast<std::int64_t>();
  const py::buffer_info info = py::reinterpret_borrow<py::buffer>(date).request();
  // numpy gives a datetime64 scalar's buffer as its eight bytes.
  if (info.itemsize * info.size != static_cast<py::ssize_t>(sizeof(std::int64_t)))
    throw py::type_error("dates: one datetime64 expected");
  std::int64_t ticks = 0;
  std::memcpy(&ticks, info.ptr, sizeof ticks);
  return ticks;
}

pyorbconv::TRowDates DatesOf(const std::string& kind, const py::object& dates, const std::string& unit,
                             THeldArrays& held) {
  pyorbconv::TRowDates d;
  if (kind == "none") return d;
  if (kind == "one") {
    const auto v = dates.cast<std::array<double, 6>>();
    d.kind = pyorbconv::TRowDates::EKind::One;
    d.one = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (kind == "tick") {
    // One datetime64's ticks as an int, for every row: read here as "one".
    pyorbconv::TRowDates single;
    single.kind = pyorbconv::TRowDates::EKind::Ticks;
    const std::int64_t ticks = TicksOf(dates);
    single.ticks = &ticks;
    single.unit = UnitOf(unit);
    d.kind = pyorbconv::TRowDates::EKind::One;
    d.one = OneDateOf(single);
  } else if (kind == "ticks") {
    held.ticks.emplace(dates.cast<TTicks>());
    d.kind = pyorbconv::TRowDates::EKind::Ticks;
    d.ticks = AlignedData(*held.ticks, "dates");
    d.unit = UnitOf(unit);
  } else if (kind == "panel") {
    held.panel.emplace(dates.cast<TRows>());
    d.kind = pyorbconv::TRowDates::EKind::Panel;
    d.panel = AlignedData(*held.panel, "dates");
  } else if (kind == "text") {
    held.text.emplace(dates.cast<py::array>());
    const char dtype = held.text->dtype().kind();
    if ((dtype != 'U' && dtype != 'S') || !(held.text->flags() & py::array::c_style))
      throw py::type_error("dates: a contiguous array of str or bytes expected");
    d.kind = pyorbconv::TRowDates::EKind::Text;
    d.text = static_cast<const char*>(held.text->data());
    d.itemBytes = static_cast<std::size_t>(held.text->itemsize());
    d.ucs4 = dtype == 'U';
  } else {
    throw py::value_error("dates: unknown kind '" + kind + "'");
  }
  return d;
}

// The date panel's six values of a single date given as a one-item array
// of one kind ("ticks", "panel", "text").
std::array<double, 6> OneDate(const std::string& kind, const py::object& dates, const std::string& unit) {
  THeldArrays held;
  const matem::TCalendarTime date = OneDateOf(DatesOf(kind, dates, unit, held));
  return {date.year, date.month, date.day, date.hour, date.minute, date.second};
}

// A typed Earth orientation value beyond its physical range, named by its
// argument, with its bound in its unit.
std::string BeyondBoundText(const rows::TEopValueBeyondBound& beyond) {
  const char* argument = "dy";
  const char* unit = "mas";
  switch (beyond.Which()) {
    case rows::EEopValue::Dut1: argument = "dut1", unit = "s"; break;
    case rows::EEopValue::Xp: argument = "xp", unit = "arcsec"; break;
    case rows::EEopValue::Yp: argument = "yp", unit = "arcsec"; break;
    case rows::EEopValue::DX: argument = "dx"; break;
    case rows::EEopValue::DY: break;
  }
  std::ostringstream text;
  text << argument << ": " << beyond.Value() << " is larger in magnitude than " << rows::BoundOf(beyond.Which()) << ' '
       << unit << ", the IERS series' extreme with a margin";
  return text.str();
}

// The Earth orientation data of the IAU conversions, made as orbconv-batch
// makes it from its options: an IERS file (its format by `format`, or by
// its name when `format` is ""), or values for every row (s, arcsec, mas),
// or zero. What cannot be read, or a value beyond its physical range, is a
// ValueError naming the argument and, for a file, the line and the reason.
iau::TEarthOrientation EarthOrientation(const std::string& file, const std::string& format, std::optional<double> dut1,
                                        std::optional<double> xp, std::optional<double> yp, std::optional<double> dx,
                                        std::optional<double> dy) {
  rows::TEarthOrientationOptions o;
  o.file = file;
  if (format == "finals2000a")
    o.format = iau::TEopFormat::Finals2000A;
  else if (format == "finals")
    o.format = iau::TEopFormat::Finals1980;
  else if (format == "c04")
    o.format = iau::TEopFormat::C04;
  else if (!format.empty())
    throw py::value_error("eop_format: 'finals2000a', 'finals' or 'c04' expected, got '" + format + "'");
  o.dut1 = dut1, o.xp = xp, o.yp = yp, o.dX = dx, o.dY = dy;
  std::string failure;
  {
    py::gil_scoped_release released;  // a file of decades of days takes a moment
    try {
      return rows::LoadEarthOrientation(o);
    } catch (const rows::TEopValueBeyondBound& beyond) {
      failure = BeyondBoundText(beyond);
    } catch (const rows::TEopFormatUnknown& unknown) {
      failure = "eop: " + unknown.File() +
                ": the file's name does not tell its format: give eop_format 'finals2000a', 'finals' or 'c04'";
    } catch (const iau::TIauError& error) {
      failure = "eop: " + iau::EnglishText(error);
    }
  }
  PyErr_SetObject(PyExc_ValueError, TextOf(failure).ptr());
  throw py::error_already_set();
}

// The Earth orientation data the search finds, as every front end takes it
// when the user names none: (the data or None, "folder", "astropy" or
// "nothing", the data folder, the files read, the first, last and last
// observed days, the age of the data in days). A file found that cannot be
// read is a ValueError naming its line and the reason.
py::tuple DefaultEarthOrientation() {
  iau::TFoundEop found;
  std::string failure;
  {
    py::gil_scoped_release released;
    try {
      found = iau::FindDefaultEop();
    } catch (const iau::TIauError& error) {
      failure = "eop: " + iau::EnglishText(error);
    }
  }
  if (!failure.empty()) {
    PyErr_SetObject(PyExc_ValueError, TextOf(failure).ptr());
    throw py::error_already_set();
  }
  const char* kind = found.found == iau::EEopFound::DataFolder ? "folder"
                     : found.found == iau::EEopFound::Astropy  ? "astropy"
                                                               : "nothing";
  if (!found.table) return py::make_tuple(py::none(), kind, found.places.folder, found.files, "", "", "", 0);
  const iau::TEopTable& t = *found.table;
  return py::make_tuple(iau::TEarthOrientation::FromTable(t), kind, found.places.folder, found.files,
                        iau::IsoDateOfMjd(t.FirstMjd()), iau::IsoDateOfMjd(t.LastMjd()),
                        iau::IsoDateOfMjd(t.LastObservedMjd()), iau::EopAgeDays(t, iau::TodayMjd()));
}

// The texts of the notices the results rest on (rows::EIauNotice bits).
std::vector<std::string> NoticeTexts(unsigned notices, const iau::TEarthOrientation& eop) {
  std::vector<std::string> texts;
  for (const rows::EIauNotice n : rows::kIauNotices)
    if ((notices & n) != 0) texts.push_back(rows::IauNoticeText(n, rows::EnglishWording(), eop));
  return texts;
}

py::tuple ConvertWith(const std::string& conversion, std::size_t rows, const py::object& values,
                      const std::string& datesKind, const py::object& dates, const std::string& unit,
                      const py::object& sinceFreeze, double earthRadius, bool axis, bool trueAnomaly, bool fromPerigee,
                      bool mask, const py::object& into, unsigned jobs, const iau::TEarthOrientation* eop,
                      iau::ETimeScale scale);

// Returns (results, failed or None, (row, reason) or None).
py::tuple Convert(const std::string& conversion, std::size_t rows, const py::object& values,
                  const std::string& datesKind, const py::object& dates, const std::string& unit,
                  const py::object& sinceFreeze, double earthRadius, bool axis, bool trueAnomaly, bool fromPerigee,
                  bool mask, const py::object& into, unsigned jobs) {
  return ConvertWith(conversion, rows, values, datesKind, dates, unit, sinceFreeze, earthRadius, axis, trueAnomaly,
                     fromPerigee, mask, into, jobs, nullptr, iau::ETimeScale::Utc);
}

// The IAU conversions: returns (results, failed or None, (row, reason) or
// None, the texts of the notices the results rest on).
py::tuple ConvertIau(const std::string& conversion, std::size_t rows, const py::object& values,
                     const std::string& datesKind, const py::object& dates, const std::string& unit, bool mask,
                     const py::object& into, unsigned jobs, const iau::TEarthOrientation& eop,
                     const std::string& timeScale) {
  const std::optional<iau::ETimeScale> scale = iau::TimeScaleNamed(timeScale);
  if (!scale) throw py::value_error("time_scale: 'utc', 'tt', 'tai', 'gps' or 'ut1' expected, got '" + timeScale + "'");
  return ConvertWith(conversion, rows, values, datesKind, dates, unit, py::none(), 0.0, true, true, true, mask, into,
                     jobs, &eop, *scale);
}

py::tuple ConvertWith(const std::string& conversion, std::size_t rows, const py::object& values,
                      const std::string& datesKind, const py::object& dates, const std::string& unit,
                      const py::object& sinceFreeze, double earthRadius, bool axis, bool trueAnomaly, bool fromPerigee,
                      bool mask, const py::object& into, unsigned jobs, const iau::TEarthOrientation* eop,
                      iau::ETimeScale scale) {
  rows::TConverterSettings settings = SettingsOf(conversion, earthRadius, axis, trueAnomaly, fromPerigee);
  settings.timeScale = scale;
  THeldArrays held;
  pyorbconv::TRowsIn in;
  in.rows = rows;
  in.typed = rows::TypedColumns(settings.conversion, settings.modes).size();
  if (in.typed != 0) {
    held.values.emplace(values.cast<TRows>());
    if (held.values->size() != static_cast<py::ssize_t>(rows * in.typed))
      throw py::value_error("rows: " + std::to_string(rows) + " rows of " + std::to_string(in.typed) +
                            " values expected");
    in.values = AlignedData(*held.values, "rows");
  }
  in.dates = DatesOf(datesKind, dates, unit, held);
  if (!sinceFreeze.is_none()) {
    held.sinceFreeze.emplace(sinceFreeze.cast<TRows>());
    in.sinceFreeze = AlignedData(*held.sinceFreeze, "since_freeze");
    in.oneSinceFreeze = held.sinceFreeze->size() == 1;
  }

  if (eop != nullptr) in.earthOrientation = *eop;

  pyorbconv::TRowsOut out;
  out.columns = rows::Info(settings.conversion).results.size();
  unsigned notices = 0;
  out.notices = &notices;
  // The caller's array when given (the package has checked its shape,
  // dtype, layout and that it can be written), else a new one.
  TRows results = into.is_none() ? TRows({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(out.columns)})
                                 : into.cast<TRows>();
  if (results.size() != static_cast<py::ssize_t>(rows * out.columns))
    throw py::value_error("out: " + std::to_string(rows) + " rows of " + std::to_string(out.columns) +
                          " values expected");
  AlignedData(results, "out");
  out.values = results.mutable_data();
  py::object failedArray = py::none();
  if (mask) {
    py::array_t<bool> failed(static_cast<py::ssize_t>(rows));
    out.failed = reinterpret_cast<std::uint8_t*>(failed.mutable_data());
    failedArray = failed;
  }
  std::optional<pyorbconv::TRowFailure> failure;
  {
    py::gil_scoped_release released;
    failure = pyorbconv::ConvertRowsInJobs(settings, in, out, jobs != 0 ? jobs : std::thread::hardware_concurrency());
  }
  py::object first = py::none();
  if (failure)
    first = py::make_tuple(failure->row, TextOf(failure->reason), rows::ReasonCode(failure->fault),
                           rows::ReasonDetailCode(failure->fault));
  if (eop != nullptr) return py::make_tuple(results, failedArray, first, NoticeTexts(notices, *eop));
  return py::make_tuple(results, failedArray, first);
}

// The table of conversions: (name, description, IAU frames, Earth
// orientation, typed columns, result columns) for each, in its order.
py::list ConversionTable() {
  py::list table;
  for (const rows::TConversionInfo& c : rows::Conversions()) {
    std::vector<std::string> typed, results;
    for (const rows::TColumn& k : c.typed) typed.emplace_back(k.name);
    for (const rows::TColumn& k : c.results) results.emplace_back(k.name);
    table.append(py::make_tuple(std::string(c.name), TextOf(std::string(c.description)), c.IauFrames(),
                                c.earthOrientation, typed, results));
  }
  return table;
}

// The unit of every column of the table's conversions, by its name ("km",
// "m/s", "deg"; "" for a number without one), as astropy spells them.
py::dict ColumnUnits() {
  py::dict units;
  for (const rows::TConversionInfo& c : rows::Conversions())
    for (const auto* columns : {&c.typed, &c.results})
      for (const rows::TColumn& k : *columns) units[py::str(std::string(k.name))] = std::string(k.unit);
  return units;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "The row loop of orbconv; use the functions of the orbconv package.";
  // The module reads the count of domain errors instead of printing them.
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  m.attr("__version__") = ORBCONV_VERSION;
  m.attr("MAX_JOBS") = rows::kMaxJobs;
  m.attr("ROWS_PER_JOB") = pyorbconv::kRowsPerJob;
  m.def("columns", &Columns, py::arg("conversion"), py::arg("axis"), py::arg("true_anomaly"), py::arg("from_perigee"));
  m.def("conversions", &ConversionTable);
  m.def("column_units", &ColumnUnits);
  m.def("one_date", &OneDate, py::arg("kind"), py::arg("dates"), py::arg("unit"));
  py::class_<iau::TEarthOrientation>(m, "EarthOrientation")
      .def_property_readonly("zero_assumed", &iau::TEarthOrientation::ZeroAssumed);
  m.def("earth_orientation", &EarthOrientation, py::arg("file"), py::arg("format"), py::arg("dut1"), py::arg("xp"),
        py::arg("yp"), py::arg("dx"), py::arg("dy"));
  // A number that changes when the data the search finds may have changed
  // (python/EopWatch.h).
  m.def("default_eop_generation", &pyorbconv::EopGeneration);
  m.def("default_earth_orientation", &DefaultEarthOrientation);
  m.attr("EOP_OLD_AFTER_DAYS") = iau::kEopOldAfterDays;
  // The notice of zero data, which the package words as the choice it is
  // where eop="none" asked for zero.
  m.attr("ZERO_EOP_NOTICE") =
      rows::IauNoticeText(rows::kNoticeZeroEop, rows::EnglishWording(), iau::TEarthOrientation::Zero());
  m.def(
      "earth_orientation_applies",
      [](const std::string& conversion, const std::string& timeScale) {
        const std::optional<rows::EConversion> kind = rows::ConversionNamed(conversion);
        const std::optional<iau::ETimeScale> scale = iau::TimeScaleNamed(timeScale);
        if (!kind || !scale) throw py::value_error("earth_orientation_applies: " + conversion + ", " + timeScale);
        return rows::EarthOrientationApplies(*kind, *scale);
      },
      py::arg("conversion"), py::arg("time_scale"));
  m.def("convert_iau", &ConvertIau, py::arg("conversion"), py::arg("rows"), py::arg("values"), py::arg("dates_kind"),
        py::arg("dates"), py::arg("unit"), py::arg("mask"), py::arg("out"), py::arg("jobs"), py::arg("eop"),
        py::arg("time_scale"));
  m.def("convert", &Convert, py::arg("conversion"), py::arg("rows"), py::arg("values"), py::arg("dates_kind"),
        py::arg("dates"), py::arg("unit"), py::arg("since_freeze"), py::arg("earth_radius"), py::arg("axis"),
        py::arg("true_anomaly"), py::arg("from_perigee"), py::arg("mask"), py::arg("out"), py::arg("jobs"));
  pyorbconv::AddTleFunctions(m, &NoticeTexts);
  pyorbconv::AddOdmFunctions(m);
}
