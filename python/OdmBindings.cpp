#include "python/OdmBindings.h"

#include "io/WholeFile.h"
#include "odm/Epoch.h"
#include "odm/OdmErrorText.h"
#include "odm/OdmWriter.h"
#include "python/OemFromArrays.h"
#include "python/OmmElementSet.h"
#include "text/WholeNumber.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cerrno>
#include <limits>
#include <sstream>
#include <string_view>

namespace py = pybind11;

namespace pyorbconv {

namespace {

using TTicks = py::array_t<std::int64_t, py::array::c_style>;
using TValues = py::array_t<double, py::array::c_style>;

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

double NumberOf(const std::string& value) {
  const text::TNumber n = text::ReadWholeNumber(value);
  return n.status == text::ENumberStatus::Ok ? n.value : std::numeric_limits<double>::quiet_NaN();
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

template <class T>
std::span<const T> SpanOf(const std::optional<py::array_t<T, py::array::c_style>>& a) {
  if (!a) return {};
  return {a->data(), static_cast<std::size_t>(a->size())};
}

int DecimalsOf(const std::string& unit, const char* argument) {
  const std::optional<int> decimals = EpochDecimals(unit);
  if (!decimals) throw py::value_error(std::string(argument) + ": datetime64 unit '" + unit + "' is not taken here");
  return *decimals;
}

// An OEM made from the arrays the package has checked and brought to
// C-contiguous float64 and datetime64 ticks; ValueError naming the argument
// that the reader or the frames' table refuses.
py::object MadeOem(const TTicks& ticks, const std::string& unit, const TValues& states,
                   const std::optional<TValues>& accelerations, const std::optional<TTicks>& covarianceTicks,
                   const std::string& covarianceUnit, const std::optional<TValues>& covariances,
                   const std::vector<std::string>& covarianceFrames, const std::vector<TKeywordValue>& header,
                   const std::vector<TKeywordValue>& metadata, const std::vector<TKeywordValue>& trailing) {
  TOemArrays a;
  a.epochs = {ticks.data(), static_cast<std::size_t>(ticks.size())};
  a.epochDecimals = DecimalsOf(unit, "epochs");
  a.states = {states.data(), static_cast<std::size_t>(states.size())};
  a.accelerations = SpanOf(accelerations);
  if (covariances && covarianceTicks) {
    a.covarianceEpochs = SpanOf(covarianceTicks);
    a.covarianceDecimals = DecimalsOf(covarianceUnit, "covariance_epochs");
    a.covariances = SpanOf(covariances);
    a.covarianceFrames = covarianceFrames;
  }
  a.header = header, a.metadata = metadata, a.trailing = trailing;
  std::optional<TOdmCore> core;
  std::string refusal;
  {
    py::gil_scoped_release released;
    try {
      core.emplace(OemFromArrays(a));
    } catch (const TArgumentError& e) {
      refusal = e.what();
    }
  }
  if (!core) {
    PyErr_SetObject(PyExc_ValueError, TextOf(refusal).ptr());
    throw py::error_already_set();
  }
  return py::cast(std::move(*core));
}

}  // namespace

py::tuple RefusalTuple(const std::string& file, const TOmmRefusal& refusal) {
  odm::TOdmFault where;
  where.file = file, where.line = refusal.line;
  return py::make_tuple(TextOf(odm::LocationText(where) + refusal.reason), TextOf(file), refusal.line, refusal.keyword,
                        refusal.code, TextOf(refusal.reason));
}

py::tuple ErrorTuple(const odm::TOdmFault& fault) {
  return py::make_tuple(TextOf(odm::EnglishText(fault)), TextOf(fault.file), fault.line, TextOf(fault.keyword),
                        CodeName(fault.code),
                        TextOf(odm::FilledForm(odm::EnglishForm(fault.code), fault).value_or("")));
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
  m.def("odm_from_arrays", &MadeOem, py::arg("ticks"), py::arg("unit"), py::arg("states"), py::arg("accelerations"),
        py::arg("covariance_ticks"), py::arg("covariance_unit"), py::arg("covariances"), py::arg("covariance_frames"),
        py::arg("header"), py::arg("metadata"), py::arg("trailing"));
  m.def("odm_write_file", &WriteWhole, py::arg("path"), py::arg("data"));
  m.def("odm_number", [](const std::string& value) -> py::object {
    const text::TNumber n = text::ReadWholeNumber(value);
    if (n.status != text::ENumberStatus::Ok) return py::none();
    return py::float_(n.value);
  });
}

}  // namespace pyorbconv
