#include "python/OdmBindings.h"

#include "io/WholeFile.h"
#include "odm/Epoch.h"
#include "odm/FrameMapping.h"
#include "odm/OdmErrorText.h"
#include "odm/OdmReader.h"
#include "odm/OdmWriter.h"
#include "odm/OmmMeanElements.h"
#include "text/NumberFormat.h"
#include "text/WholeNumber.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace py = pybind11;

namespace pyorbconv {

namespace {

using TTicks = py::array_t<std::int64_t, py::array::c_style>;
using TValues = py::array_t<double, py::array::c_style>;

constexpr double kJdOf1970 = 2440587.5;
constexpr double kMicrosecondsPerDay = 86'400'000'000.0;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr const char* kArraysFile = "<arrays>";
// The six components of a state, in the covariance keywords' order (CX_X,
// CY_X, CY_Y, ... CZ_DOT_Z_DOT: the lower triangle, row by row).
constexpr std::array<std::string_view, 6> kComponents = {"X", "Y", "Z", "X_DOT", "Y_DOT", "Z_DOT"};

const char* CodeName(odm::EOdmError code) {
  using E = odm::EOdmError;
  switch (code) {
    case E::CannotOpen: return "cannot_open";
    case E::ReadError: return "read_error";
    case E::LineTooLong: return "line_too_long";
    case E::NotAMessage: return "not_a_message";
    case E::BadCharacter: return "bad_character";
    case E::UnsupportedVersion: return "unsupported_version";
    case E::NotKeywordValue: return "not_keyword_value";
    case E::UnknownKeyword: return "unknown_keyword";
    case E::KeywordOutOfPlace: return "keyword_out_of_place";
    case E::DuplicateKeyword: return "duplicate_keyword";
    case E::MissingKeyword: return "missing_keyword";
    case E::EmptyValue: return "empty_value";
    case E::NotANumber: return "not_a_number";
    case E::NotAnInteger: return "not_an_integer";
    case E::NotAnEpoch: return "not_an_epoch";
    case E::WrongUnit: return "wrong_unit";
    case E::UnitNotWanted: return "unit_not_wanted";
    case E::CommentOutOfPlace: return "comment_out_of_place";
    case E::DataLineFieldCount: return "data_line_field_count";
    case E::DataLineOutOfPlace: return "data_line_out_of_place";
    case E::CovarianceRowCount: return "covariance_row_count";
    case E::MarkerOutOfPlace: return "marker_out_of_place";
    case E::NoSegment: return "no_segment";
    case E::XmlSyntax: return "xml_syntax";
    case E::XmlElementOutOfPlace: return "xml_element_out_of_place";
    case E::XmlDoctype: return "xml_doctype";
    case E::CenterNotEarth: return "center_not_earth";
    case E::FrameNotSupported: return "frame_not_supported";
    case E::TimeSystemNotSupported: return "time_system_not_supported";
    case E::NotSgp4Elements: return "not_sgp4_elements";
    case E::NoMeanMotion: return "no_mean_motion";
    case E::NoBstar: return "no_bstar";
  }
  return "";
}

// Text that may hold bytes that are not UTF-8 (a file's name, a line the
// reader quotes) as Python text, those bytes as escapes.
py::str TextOf(const std::string& s) {
  PyObject* text = PyUnicode_DecodeUTF8(s.data(), static_cast<py::ssize_t>(s.size()), "surrogateescape");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

py::tuple RefusalTuple(const std::string& file, int line, const std::string& keyword, const char* code,
                       const std::string& reason) {
  odm::TOdmFault where;
  where.file = file, where.line = line;
  return py::make_tuple(TextOf(odm::LocationText(where) + reason), TextOf(file), line, keyword, code, TextOf(reason));
}

// Microseconds since 1970-01-01T00:00 of a Julian date in two parts, the
// time of day rounded to the microsecond (a leap second's fraction, past 1,
// falls in the next day's first second).
std::int64_t MicrosecondsOf(const odm::TJulianDate& jd) {
  const auto days = static_cast<std::int64_t>(std::llround(jd.day - kJdOf1970));
  return days * static_cast<std::int64_t>(kMicrosecondsPerDay) +
         static_cast<std::int64_t>(std::llround(jd.fraction * kMicrosecondsPerDay));
}

double NumberOf(const std::string& value) {
  const text::TNumber n = text::ReadWholeNumber(value);
  return n.status == text::ENumberStatus::Ok ? n.value : std::numeric_limits<double>::quiet_NaN();
}

void Append(TEphemeris& e, odm::TOemState&& s) {
  const std::size_t before = e.epochs.size();
  e.texts += s.epochText;
  for (const std::string& t : s.texts) (e.texts += ' ') += t;
  e.texts += '\n';
  e.epochs.push_back(MicrosecondsOf(s.epoch));
  e.julian.push_back(s.epoch.day);
  e.julian.push_back(s.epoch.fraction);
  e.states.insert(e.states.end(), s.values.begin(), s.values.begin() + 6);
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

// The message of `in` through odm's streaming reader, the ephemeris lines
// gathered compact as they come.
TOdmCore ReadCore(std::istream& in, const std::string& file) {
  odm::TOdmReader reader(in, file);
  TOdmCore core;
  core.file = file;
  core.xml = reader.IsXml();
  odm::TMessage& m = core.message;
  m.type = reader.Type();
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

// The whole message, the ephemeris lines back as odm's states, for its writer.
odm::TMessage FullMessage(const TOdmCore& core) {
  odm::TMessage m = core.message;
  for (std::size_t k = 0; k < m.segments.size() && k < core.ephemerides.size(); ++k) {
    const std::string_view texts = core.ephemerides[k].texts;
    std::vector<odm::TOemState>& states = m.segments[k].states;
    states.reserve(core.ephemerides[k].epochs.size());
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
      states.push_back(std::move(s));
      pos = end + 1;
    }
  }
  return m;
}

py::list Entries(const odm::TBlock& b) {
  py::list out;
  for (const odm::TEntry& e : b.entries)
    out.append(py::make_tuple(e.keyword, TextOf(e.value), e.hasUnit ? py::object(TextOf(e.unit)) : py::none(), e.line));
  return out;
}

const char* BlockName(odm::EBlock kind) {
  switch (kind) {
    case odm::EBlock::Header: return "header";
    case odm::EBlock::Metadata: return "metadata";
    case odm::EBlock::StateVector: return "state_vector";
    case odm::EBlock::MeanElements: return "mean_elements";
    case odm::EBlock::Keplerian: return "keplerian";
    case odm::EBlock::Spacecraft: return "spacecraft";
    case odm::EBlock::TleParameters: return "tle_parameters";
    case odm::EBlock::Covariance: return "covariance";
    case odm::EBlock::Maneuver: return "maneuver";
    case odm::EBlock::UserDefined: return "user_defined";
    case odm::EBlock::EphemerisComments: return "ephemeris_comments";
  }
  return "";
}

// A numpy view of `count` rows of `width` values of the core's buffer, read
// only, keeping the core alive.
template <class T>
py::object View(const py::object& owner, const std::vector<T>& values, std::size_t width) {
  const auto rows = static_cast<py::ssize_t>(width == 0 ? values.size() : values.size() / width);
  std::vector<py::ssize_t> shape{rows};
  if (width != 0) shape.push_back(static_cast<py::ssize_t>(width));
  if (values.empty()) return py::array_t<T>(shape);
  py::array_t<T> a(shape, values.data(), owner);
  a.attr("setflags")(py::arg("write") = false);
  return a;
}

// The 6x6 matrix of a covariance block's lower triangle, by its keywords.
void FillCovariance(const odm::TBlock& b, double* matrix) {
  std::fill_n(matrix, 36, std::numeric_limits<double>::quiet_NaN());
  for (std::size_t i = 0; i < kComponents.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j) {
      const std::string keyword = "C" + std::string(kComponents[i]) + "_" + std::string(kComponents[j]);
      const odm::TEntry* e = b.Find(keyword);
      if (!e) continue;
      matrix[i * 6 + j] = matrix[j * 6 + i] = NumberOf(e->value);
    }
}

std::int64_t EpochOfBlock(const odm::TBlock* b) {
  const auto jd = b ? odm::ReadEpoch(b->ValueOf("EPOCH")) : std::nullopt;
  return jd ? MicrosecondsOf(*jd) : std::numeric_limits<std::int64_t>::min();  // NaT
}

// A segment's numbers: epochs (microseconds), Julian dates, states,
// accelerations or None, covariance matrices with their epochs and frames.
py::dict SegmentArrays(const py::object& owner, std::size_t k) {
  const TOdmCore& core = owner.cast<const TOdmCore&>();
  if (k >= core.message.segments.size()) throw py::index_error("segment index out of range");
  const odm::TSegment& s = core.message.segments[k];
  py::dict out;
  std::vector<const odm::TBlock*> covariances;
  std::int64_t blockEpoch = 0;
  if (core.message.type == odm::EMessage::Oem) {
    const TEphemeris& e = core.ephemerides[k];
    out["epochs"] = View(owner, e.epochs, 0);
    out["julian_dates"] = View(owner, e.julian, 2);
    out["states"] = View(owner, e.states, 6);
    out["accelerations"] = !e.anyAcceleration ? py::object(py::none()) : View(owner, e.accelerations, 3);
    for (const odm::TBlock& c : s.covariances) covariances.push_back(&c);
  } else {
    const bool opm = core.message.type == odm::EMessage::Opm;
    const odm::TBlock* epochBlock = s.FindBlock(opm ? odm::EBlock::StateVector : odm::EBlock::MeanElements);
    blockEpoch = EpochOfBlock(epochBlock);
    const auto jd = epochBlock ? odm::ReadEpoch(epochBlock->ValueOf("EPOCH")) : std::nullopt;
    TTicks epochs(jd ? 1 : 0);
    TValues julian({py::ssize_t{jd ? 1 : 0}, py::ssize_t{2}});
    if (jd) {
      epochs.mutable_data()[0] = blockEpoch;
      julian.mutable_data()[0] = jd->day, julian.mutable_data()[1] = jd->fraction;
    }
    const py::ssize_t rows = opm && epochBlock ? 1 : 0;
    TValues states({rows, py::ssize_t{6}});
    for (py::ssize_t i = 0; i < rows * 6; ++i)
      states.mutable_data()[i] = NumberOf(epochBlock->ValueOf(kComponents[static_cast<std::size_t>(i)]));
    out["epochs"] = epochs;
    out["julian_dates"] = julian;
    out["states"] = states;
    out["accelerations"] = py::none();
    for (const odm::TBlock& b : s.data)
      if (b.kind == odm::EBlock::Covariance) covariances.push_back(&b);
  }
  const auto m = static_cast<py::ssize_t>(covariances.size());
  TValues matrices({m, py::ssize_t{6}, py::ssize_t{6}});
  TTicks epochs(m);
  py::list frames;
  for (std::size_t c = 0; c < covariances.size(); ++c) {
    FillCovariance(*covariances[c], matrices.mutable_data() + c * 36);
    epochs.mutable_data()[c] = core.message.type == odm::EMessage::Oem ? EpochOfBlock(covariances[c]) : blockEpoch;
    frames.append(TextOf(covariances[c]->ValueOf("COV_REF_FRAME")));
  }
  out["covariances"] = matrices;
  out["covariance_epochs"] = epochs;
  out["covariance_frames"] = frames;
  return out;
}

// ---- An OEM made from arrays ----

// The proleptic Gregorian date of a count of days since 1970-01-01.
void CivilFromDays(std::int64_t z, std::int64_t& year, unsigned& month, unsigned& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

// The epoch text of datetime64 ticks: YYYY-MM-DDThh:mm:ss with the decimals
// of the unit (none for seconds, 3, 6 or 9); nothing for a year beyond
// 0000..9999, which the epochs' four digits cannot write.
std::optional<std::string> EpochText(std::int64_t ticks, int decimals) {
  std::int64_t perSecond = 1;
  for (int i = 0; i < decimals; ++i) perSecond *= 10;
  std::int64_t seconds = ticks / perSecond, part = ticks % perSecond;
  if (part < 0) part += perSecond, --seconds;
  std::int64_t days = seconds / kSecondsPerDay, inDay = seconds % kSecondsPerDay;
  if (inDay < 0) inDay += kSecondsPerDay, --days;
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, year, month, day);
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

int DecimalsOf(const std::string& unit) {
  if (unit == "s") return 0;
  if (unit == "ms") return 3;
  if (unit == "us") return 6;
  if (unit == "ns") return 9;
  throw py::value_error("epochs: datetime64 unit '" + unit + "' is not taken here");
}

// The argument of oem_from_arrays that gives `keyword`.
std::string ArgumentOf(const std::string& keyword) {
  std::string name = keyword;
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

odm::TBlock BlockOf(odm::EBlock kind, const std::vector<std::pair<std::string, std::string>>& pairs) {
  odm::TBlock b{kind, {}, 0};
  for (const auto& [keyword, value] : pairs) b.entries.push_back(odm::TEntry{keyword, value, "", false, 0});
  return b;
}

// The reader's error, worded for the argument that gave the keyword.
[[noreturn]] void RefuseArgument(const std::string& argument, odm::TOdmFault fault) {
  fault.keyword = argument;
  const std::string reason = odm::FilledForm(odm::EnglishForm(fault.code), fault).value_or(argument);
  PyErr_SetObject(PyExc_ValueError, TextOf(reason).ptr());
  throw py::error_already_set();
}

// Covariance matrices (m, 6, 6) as an OEM's blocks: EPOCH, COV_REF_FRAME
// where one is given, then the lower triangle row by row (CX_X, CY_X, CY_Y
// ... CZ_DOT_Z_DOT), the shortest texts of the numbers.
std::vector<odm::TBlock> CovarianceBlocks(const TTicks& ticks, const std::string& unit, const TValues& matrices,
                                          const std::vector<std::string>& frames) {
  const int decimals = DecimalsOf(unit);
  const auto m = static_cast<std::size_t>(ticks.size());
  if (static_cast<std::size_t>(matrices.size()) != m * 36)
    throw py::value_error("covariances: (m, 6, 6) values, one matrix per covariance epoch, expected");
  if (!frames.empty() && frames.size() != m) throw py::value_error("covariance_frames: one per matrix expected");
  std::vector<odm::TBlock> blocks;
  for (std::size_t c = 0; c < m; ++c) {
    auto epoch = EpochText(ticks.data()[c], decimals);
    if (!epoch)
      throw py::value_error("covariance_epochs: index " + std::to_string(c) +
                            ": a year beyond 0000..9999, which an orbit data message cannot write");
    odm::TBlock b{odm::EBlock::Covariance, {}, 0};
    b.entries.push_back(odm::TEntry{"EPOCH", std::move(*epoch), "", false, 0});
    if (!frames.empty() && !frames[c].empty())
      b.entries.push_back(odm::TEntry{"COV_REF_FRAME", frames[c], "", false, 0});
    const double* matrix = matrices.data() + c * 36;
    for (std::size_t i = 0; i < kComponents.size(); ++i)
      for (std::size_t j = 0; j <= i; ++j)
        b.entries.push_back(odm::TEntry{"C" + std::string(kComponents[i]) + "_" + std::string(kComponents[j]),
                                        text::ShortestText(matrix[i * 6 + j]), "", false, 0});
    blocks.push_back(std::move(b));
  }
  return blocks;
}

// The optional parts of an OEM made from arrays: accelerations, covariances.
struct TMoreArrays {
  std::optional<TValues> accelerations;
  std::optional<TTicks> covarianceTicks;
  std::string covarianceUnit;
  std::optional<TValues> covariances;
  std::vector<std::string> covarianceFrames;
};

// An OEM of one segment: the header's and the metadata's keywords as given
// (in the standard's order), START_TIME and STOP_TIME from the first and the
// last epoch, a line per epoch with the shortest texts of the numbers. The
// message is written and read back by odm, so what is returned is what a
// reader of the file gets; a value it refuses is a ValueError naming the
// argument.
py::object FromArrays(const TTicks& ticks, const std::string& unit, const TValues& states, const TMoreArrays& more,
                      const std::vector<std::pair<std::string, std::string>>& header,
                      const std::vector<std::pair<std::string, std::string>>& metadata,
                      const std::vector<std::pair<std::string, std::string>>& trailing) {
  const int decimals = DecimalsOf(unit);
  const auto n = static_cast<std::size_t>(ticks.size());
  if (n == 0) throw py::value_error("epochs: an ephemeris needs one epoch at least");
  if (static_cast<std::size_t>(states.size()) != n * 6) throw py::value_error("states: (n, 6) values expected");
  const std::optional<TValues>& accelerations = more.accelerations;
  if (accelerations && static_cast<std::size_t>(accelerations->size()) != n * 3)
    throw py::value_error("accelerations: (n, 3) values expected");
  odm::TMessage m;
  m.type = odm::EMessage::Oem;
  m.header = BlockOf(odm::EBlock::Header, header);
  m.segments.emplace_back();
  odm::TSegment& s = m.segments.back();
  std::vector<std::string> epochs(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto text = EpochText(ticks.data()[i], decimals);
    if (!text)
      throw py::value_error("epochs: index " + std::to_string(i) +
                            ": a year beyond 0000..9999, which an orbit data message cannot write");
    epochs[i] = std::move(*text);
  }
  std::vector<std::pair<std::string, std::string>> meta = metadata;
  meta.emplace_back("START_TIME", epochs.front());
  for (const auto& pair : trailing)
    if (pair.first == "USEABLE_START_TIME" || pair.first == "USEABLE_STOP_TIME") meta.push_back(pair);
  meta.emplace_back("STOP_TIME", epochs.back());
  for (const auto& pair : trailing)
    if (pair.first != "USEABLE_START_TIME" && pair.first != "USEABLE_STOP_TIME") meta.push_back(pair);
  s.metadata = BlockOf(odm::EBlock::Metadata, meta);
  try {
    odm::MapFrame(s.metadata, kArraysFile);
  } catch (const odm::TOdmError& e) {
    RefuseArgument(ArgumentOf(e.Fault().keyword), e.Fault());
  }
  const double* st = states.data();
  const double* acc = accelerations ? accelerations->data() : nullptr;
  s.states.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    odm::TOemState& line = s.states[i];
    line.epochText = std::move(epochs[i]);
    for (std::size_t j = 0; j < 6; ++j) line.texts.push_back(text::ShortestText(st[i * 6 + j]));
    if (acc)
      for (std::size_t j = 0; j < 3; ++j) line.texts.push_back(text::ShortestText(acc[i * 3 + j]));
  }
  if (more.covariances && more.covarianceTicks)
    s.covariances =
        CovarianceBlocks(*more.covarianceTicks, more.covarianceUnit, *more.covariances, more.covarianceFrames);
  std::istringstream written(odm::WriteKvn(m));
  m = {};
  try {
    return py::cast(ReadCore(written, kArraysFile));
  } catch (const odm::TOdmError& e) {
    const odm::TOdmFault& f = e.Fault();
    for (const auto* pairs : {&header, &metadata, &trailing})
      for (const auto& pair : *pairs)
        if (pair.first == f.keyword) RefuseArgument(ArgumentOf(f.keyword), f);
    if (f.keyword == "COV_REF_FRAME") RefuseArgument("covariance_frames", f);
    PyErr_SetObject(PyExc_ValueError, TextOf("arrays: " + odm::EnglishText(f)).ptr());
    throw py::error_already_set();
  }
}

// Reads through `read` with the GIL released: the message, or the error
// tuple for the package to raise.
template <class TRead>
py::object Guarded(TRead read) {
  std::optional<TOdmCore> core;
  std::optional<odm::TOdmFault> fault;
  {
    py::gil_scoped_release released;
    try {
      core.emplace(read());
    } catch (const odm::TOdmError& e) {
      fault = e.Fault();
    }
  }
  if (fault) return ErrorTuple(*fault);
  return py::cast(std::move(*core));
}

py::bytes Written(const TOdmCore& core, bool xml) {
  std::string text;
  {
    py::gil_scoped_release released;
    const odm::TMessage m = FullMessage(core);
    text = xml ? odm::WriteXml(m) : odm::WriteKvn(m);
  }
  return py::bytes(text);
}

// `bytes` in place of the file at `path`, whole or not at all; OSError
// with the system's reason otherwise.
void WriteWhole(const std::string& path, const std::string& bytes) {
  std::optional<io::TFileError> error;
  {
    py::gil_scoped_release released;
    error = io::ReplaceWholeFile(path, bytes);
  }
  if (!error) return;
  errno = error->error;
  PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
  throw py::error_already_set();
}

}  // namespace

py::tuple ErrorTuple(const odm::TOdmFault& fault) {
  return py::make_tuple(TextOf(odm::EnglishText(fault)), TextOf(fault.file), fault.line, TextOf(fault.keyword),
                        CodeName(fault.code),
                        TextOf(odm::FilledForm(odm::EnglishForm(fault.code), fault).value_or("")));
}

std::optional<tle::TTle> TleOfOmm(const TOdmCore& omm, py::object& refusal) {
  const odm::TMessage& m = omm.message;
  const odm::TSegment& s = m.segments.at(0);
  const odm::TBlock& meta = s.metadata;
  const odm::TFrameAndScale frame = odm::MapFrame(meta, omm.file);
  const auto lineOf = [&](const char* keyword) {
    const odm::TEntry* e = meta.Find(keyword);
    return e ? e->line : meta.line;
  };
  if (frame.frame != odm::EFrame::Teme) {
    refusal = RefusalTuple(omm.file, lineOf("REF_FRAME"), "REF_FRAME", "frame_not_teme",
                           "REF_FRAME: SGP4's mean elements are of TEME, not \"" + meta.ValueOf("REF_FRAME") + "\"");
    return std::nullopt;
  }
  if (frame.scale != odm::ETimeScale::Utc) {
    refusal = RefusalTuple(omm.file, lineOf("TIME_SYSTEM"), "TIME_SYSTEM", "time_system_not_utc",
                           "TIME_SYSTEM: SGP4's epochs are UTC, not \"" + meta.ValueOf("TIME_SYSTEM") + "\"");
    return std::nullopt;
  }
  tle::TTle t;
  t.elements = odm::Sgp4Elements(m, omm.file);
  t.name = meta.ValueOf("OBJECT_NAME");
  t.internationalDesignator = meta.ValueOf("OBJECT_ID");
  if (const odm::TBlock* p = s.FindBlock(odm::EBlock::TleParameters)) {
    t.catalogNumber = p->ValueOf("NORAD_CAT_ID");
    const auto whole = [&](const char* keyword) { return text::ReadWholeInteger(p->ValueOf(keyword)).value_or(0); };
    t.catalogNumberValue = whole("NORAD_CAT_ID");
    t.ephemerisType = whole("EPHEMERIS_TYPE");
    t.elementSetNumber = whole("ELEMENT_SET_NO");
    t.revolutionNumber = whole("REV_AT_EPOCH");
    const std::string classification = p->ValueOf("CLASSIFICATION_TYPE");
    if (!classification.empty()) t.classification = classification[0];
  }
  // The year and the day of the year, as a TLE gives its epoch.
  const std::string epoch = s.FindBlock(odm::EBlock::MeanElements)->ValueOf("EPOCH");
  t.epochYear = std::stoi(epoch.substr(0, 4));
  const auto newYear = odm::ReadEpoch(epoch.substr(0, 4) + "-001T00:00:00");
  t.epochDay = t.elements.epochJd - newYear->day + 1.0 + t.elements.epochJdFraction;
  t.firstLine = 1;
  return t;
}

void AddOdmFunctions(py::module_& m) {
  py::class_<TOdmCore>(m, "OdmCore")
      .def_property_readonly("type", [](const TOdmCore& c) { return odm::MessageName(c.message.type); })
      .def_property_readonly("file", [](const TOdmCore& c) { return TextOf(c.file); })
      .def_readonly("xml", &TOdmCore::xml)
      .def("header", [](const TOdmCore& c) { return Entries(c.message.header); })
      .def("segment_count", [](const TOdmCore& c) { return c.message.segments.size(); })
      .def("metadata", [](const TOdmCore& c, std::size_t k) { return Entries(c.message.segments.at(k).metadata); })
      .def("blocks",
           [](const TOdmCore& c, std::size_t k) {
             py::list out;
             for (const odm::TBlock& b : c.message.segments.at(k).data)
               out.append(py::make_tuple(BlockName(b.kind), Entries(b), b.line));
             return out;
           })
      .def("ephemeris_comments",
           [](const TOdmCore& c, std::size_t k) { return Entries(c.message.segments.at(k).ephemerisComments); })
      .def("covariance_blocks",
           [](const TOdmCore& c, std::size_t k) {
             py::list out;
             for (const odm::TBlock& b : c.message.segments.at(k).covariances) out.append(Entries(b));
             return out;
           })
      .def("arrays", &SegmentArrays, py::arg("segment"))
      .def("write", &Written, py::arg("xml"));
  m.def(
      "odm_read_file", [](const std::string& path) { return Guarded([&] { return ReadCoreFile(path); }); },
      py::arg("path"));
  m.def(
      "odm_read_text",
      [](const py::bytes& data, const std::string& file) {
        std::string text = data;
        return Guarded([&] {
          std::istringstream in(std::move(text));
          return ReadCore(in, file);
        });
      },
      py::arg("text"), py::arg("file"));
  m.def(
      "odm_from_arrays",
      [](const TTicks& ticks, const std::string& unit, const TValues& states,
         const std::optional<TValues>& accelerations, const std::optional<TTicks>& covarianceTicks,
         const std::string& covarianceUnit, const std::optional<TValues>& covariances,
         const std::vector<std::string>& covarianceFrames,
         const std::vector<std::pair<std::string, std::string>>& header,
         const std::vector<std::pair<std::string, std::string>>& metadata,
         const std::vector<std::pair<std::string, std::string>>& trailing) {
        return FromArrays(ticks, unit, states,
                          TMoreArrays{accelerations, covarianceTicks, covarianceUnit, covariances, covarianceFrames},
                          header, metadata, trailing);
      },
      py::arg("ticks"), py::arg("unit"), py::arg("states"), py::arg("accelerations"), py::arg("covariance_ticks"),
      py::arg("covariance_unit"), py::arg("covariances"), py::arg("covariance_frames"), py::arg("header"),
      py::arg("metadata"), py::arg("trailing"));
  m.def("odm_write_file", &WriteWhole, py::arg("path"), py::arg("data"));
  m.def("odm_number", [](const std::string& value) -> py::object {
    const text::TNumber n = text::ReadWholeNumber(value);
    if (n.status != text::ENumberStatus::Ok) return py::none();
    return py::float_(n.value);
  });
}

}  // namespace pyorbconv
