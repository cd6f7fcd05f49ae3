#include "batch/OdmRun.h"

#include "batch/FileErrorText.h"
#include "batch/IauText.h"
#include "batch/Messages.h"
#include "batch/OdmBlockNames.h"
#include "batch/RowWords.h"
#include "iau/IauError.h"
#include "matem/Constants.h"
#include "odm/Epoch.h"
#include "odm/OdmErrorText.h"
#include "odm/OdmReader.h"
#include "odm/OdmWriter.h"
#include "odm/OemStreamWriter.h"
#include "odm/Schema.h"
#include "rows/RowFaultText.h"
#include "rows/TleFaultText.h"
#include "text/NumberFormat.h"

#include <fmt/format.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace batch {

namespace {

using TSay = std::function<void(std::string_view)>;

// The error of the reader, or of the frames' table, worded.
std::string OdmErrorText(const odm::TOdmError& error) {
  const odm::TOdmFault& f = error.Fault();
  std::optional<std::string> text = odm::FilledForm(Tr(odm::EnglishForm(f.code)), WithBlockNameTranslated(f));
  if (!text) text = odm::FilledForm(odm::EnglishForm(f.code), f);
  return fmt::format("orbconv-batch: {}{}\n", odm::LocationText(f), text.value_or(""));
}

// A place in a file and what is wrong there.
std::string AtLine(const std::string& file, int line, const std::string& what) {
  return fmt::format("orbconv-batch: {}:{}: {}\n", file, line, what);
}


// The header of a message written: CREATION_DATE and ORIGINATOR of the run.
odm::TBlock HeaderOf(odm::TBlock header, odm::EMessage type, const TOptions& o, const std::string& creation) {
  rows::SetEntry(header, type, "CREATION_DATE", creation);
  rows::SetEntry(header, type, "ORIGINATOR", o.originator);
  return header;
}

std::string ConversionFailure(const rows::TOdmStateFailure& f) {
  if (f.sgp4 != sgp4::ESgp4Fault::None)
    return TrFormat("SGP4 gives no state at the epoch: {}", rows::Sgp4FaultText(f.sgp4, RunWording()));
  if (f.conversion == rows::EConversion::JulianDate) return Tr("the epoch cannot be read as a date of the rows");
  return fmt::format("{}: {}", rows::Info(f.conversion).name,
                     rows::ConversionFailureText(f.failure, f.conversion, RunWording()));
}

const char* BlockWord(odm::EBlock kind) {
  return kind == odm::EBlock::Keplerian ? ForTranslation("the Keplerian elements are left out: they are those of "
                                                         "the state in the old frame")
                                        : ForTranslation("the TLE parameters are left out: an OPM has no such block");
}

// A row of --rows: the date, then km and m/s, as the row conversions write.
void AppendRow(std::string& out, std::string_view date, const std::array<double, 6>& state) {
  out += date;
  char number[text::kShortestRoom];
  for (const double x : state) {
    out += ' ';
    out.append(number, text::WriteShortest(number, x));
  }
  out += '\n';
}

struct TFileRun {
  const TOptions& options;
  const std::string& path;
  TOutputFile& out;
  const TSay& say;
  std::string creation;
  std::string spoolFolder;
  unsigned notices = 0;
};

odm::TMessage Gather(odm::TOdmReader& reader) {
  odm::TMessage m;
  m.type = reader.Type();
  m.xmlAttributes = reader.XmlAttributes();
  for (odm::TEvent* event = &reader.Next(); event->kind != odm::EEvent::End; event = &reader.Next()) {
    odm::TEvent& e = *event;
    if (e.kind == odm::EEvent::Header) m.header = std::move(e.block);
    if (e.kind == odm::EEvent::Metadata) m.segments.push_back({std::move(e.block), {}, {}, {}, {}});
    if (e.kind == odm::EEvent::DataBlock) m.segments.back().data.push_back(std::move(e.block));
  }
  return m;
}

// Two names of one frame of the program: the states stay as they are.
void SayRealisation(const TFileRun& run, const odm::TBlock& metadata, odm::EFrame from) {
  const std::string name = metadata.ValueOf("REF_FRAME");
  if (from != odm::EFrame::Itrs || run.options.odmTarget.frame != odm::EFrame::Itrs ||
      name == run.options.odmTarget.frameName)
    return;
  const odm::TEntry* e = metadata.Find("REF_FRAME");
  run.say(TrFormat("orbconv-batch: {}:{}: note: REF_FRAME {} becomes {} with the states as they are: the program "
                   "takes every ITRF as the ITRS; the realisations differ by millimetres to a few centimetres "
                   "(ITRF-93 by some 10 cm), which is not applied\n",
                   run.path, e ? e->line : metadata.line, name, run.options.odmTarget.frameName));
}

bool ConvertState(TFileRun& run, odm::TOdmReader& reader) {
  const odm::TMessage message = Gather(reader);
  if (!message.segments.empty())
    SayRealisation(run, message.segments.front().metadata,
                   odm::MapFrame(message.segments.front().metadata, run.path).frame);
  const rows::TConvertedState r =
      rows::ConvertStateMessage(message, run.options.odmTarget, run.options.earthOrientation, run.path);
  run.notices |= r.notices;
  if (r.failure) {
    run.say(AtLine(run.path, r.failure->line, ConversionFailure(*r.failure)));
    return false;
  }
  // What the message written leaves out or labels anew; rows keep nothing
  // but the states.
  for (const auto& [kind, line] : run.options.odmRows ? decltype(r.leftOut){} : r.leftOut)
    run.say(TrFormat("orbconv-batch: {}:{}: note: {}\n", run.path, line, Tr(BlockWord(kind))));
  const std::string oldFrame = message.segments.front().metadata.ValueOf("REF_FRAME");
  for (const int line : run.options.odmRows ? std::vector<int>{} : r.covarianceLabelled)
    run.say(TrFormat("orbconv-batch: {}:{}: note: the covariance matrix stays in {}, as its COV_REF_FRAME now says: "
                     "it is not turned into the new frame\n",
                     run.path, line, oldFrame));
  std::string text;
  if (run.options.odmRows) {
    AppendRow(text, r.rowDate, r.rowState);
  } else {
    odm::TMessage m = r.message;
    m.header = HeaderOf(m.header, m.type, run.options, run.creation);
    text = run.options.xml ? odm::WriteXml(m) : odm::WriteKvn(m);
  }
  return run.out.Write(text);
}

// The processors the run may use: the read-ahead pays only with a second.
unsigned ProcessorsOfRun() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(CPU_COUNT(&set));
}

// The events of an OEM read ahead on a thread of their own, in batches, so
// that reading the lines (the lexer, the checks of the numbers and epochs)
// goes on while the states before them are converted and written. At most
// kBatchesAhead batches wait: memory stays bounded whatever the file. The
// reader's error comes out of Next() where it stood in the file. The
// batches taken come back to the reading thread and are filled again, their
// events' texts written over in their room, so that no line allocates.
class TReadAhead {
public:
  explicit TReadAhead(odm::TOdmReader& reader) : reader_(reader), thread_([this] { Read(); }) {}
  ~TReadAhead() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // The next event, valid until the next call. The batches taken go back
  // to the reading thread, which fills them again (freeing them here would
  // contend for the allocator's lock).
  const odm::TEvent& Next() {
    if (at_ == batch_.size()) {
      std::unique_lock lock(mutex_);
      if (!batch_.empty()) spent_.push_back(std::move(batch_));
      batch_.clear();
      changed_.wait(lock, [&] { return !batches_.empty(); });
      batch_ = std::move(batches_.front());
      batches_.pop_front();
      at_ = 0;
      changed_.notify_all();
      // An empty batch ends the events: the end of the message or an error.
      if (batch_.empty()) {
        if (error_) std::rethrow_exception(error_);
        return end_;
      }
    }
    return batch_[at_++];
  }

private:
  static constexpr std::size_t kBatchEvents = 1024;
  static constexpr std::size_t kBatchesAhead = 4;

  // False when the reading is to stop.
  bool Hand(std::vector<odm::TEvent> batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || batches_.size() < kBatchesAhead; });
    if (stop_) return false;
    batches_.push_back(std::move(batch));
    for (auto& spent : spent_) recycled_.push_back(std::move(spent));
    spent_.clear();
    changed_.notify_all();
    return true;
  }

  // A batch to fill: one taken and given back, else a new one.
  std::vector<odm::TEvent> Recycled() {
    std::vector<odm::TEvent> batch;
    if (!recycled_.empty()) {
      batch = std::move(recycled_.front());
      recycled_.pop_front();
    }
    batch.reserve(kBatchEvents);
    return batch;
  }

  void Read() {
    try {
      for (bool end = false; !end;) {
        std::vector<odm::TEvent> batch = Recycled();
        std::size_t count = 0;
        while (count < kBatchEvents) {
          const odm::TEvent& e = reader_.Next();
          if (e.kind == odm::EEvent::End) {
            end = true;
            break;
          }
          // A copy: the reader's event and the batch's each keep their room.
          if (count == batch.size())
            batch.push_back(e);
          else
            batch[count] = e;
          ++count;
        }
        batch.resize(count);
        if (!batch.empty() && !Hand(std::move(batch))) return;
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
    Hand({});
  }

  odm::TOdmReader& reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<odm::TEvent>> batches_;
  std::deque<std::vector<odm::TEvent>> spent_;     // taken, to go back to the reading thread
  std::deque<std::vector<odm::TEvent>> recycled_;  // the reading thread's: back, to be filled again
  std::exception_ptr error_;
  const odm::TEvent end_{};
  bool stop_ = false;
  std::vector<odm::TEvent> batch_;  // the batch being taken
  std::size_t at_ = 0;
  std::thread thread_;  // last: it starts once the rest is made
};

// An OEM, event by event.
bool ConvertEphemeris(TFileRun& run, odm::TOdmReader& reader) {
  // Known from the root element, before the thread reads on.
  const std::optional<std::vector<odm::TXmlAttribute>> rootAttributes = reader.XmlAttributes();
  reader.ScaleVelocities(rows::kMetresPerKmPower);
  // On one processor the reading would only take turns with the conversion:
  // the events are then read here, each filled in the reader's own room.
  std::optional<TReadAhead> ahead;
  if (ProcessorsOfRun() > 1) ahead.emplace(reader);
  const auto next = [&]() -> const odm::TEvent& { return ahead ? ahead->Next() : reader.Next(); };
  const TOptions& o = run.options;
  odm::TOemStreamWriter writer(
      o.xml ? odm::EForm::Xml : odm::EForm::Kvn, [&](std::string_view t) { return run.out.Write(t); }, run.spoolFolder);
  std::optional<rows::TOdmStateConverter> converter;
  odm::TFrameAndScale from;
  odm::ETimeScale to = odm::ETimeScale::Utc;
  std::string oldFrame;
  bool frameChanges = false, saidAcceleration = false, saidCovariance = false;
  std::array<double, 6> state{}, converted{};
  std::array<std::string, 6> texts;
  std::string rowsText, epoch;
  for (const odm::TEvent* event = &next(); event->kind != odm::EEvent::End; event = &next()) {
    const odm::TEvent& e = *event;
    switch (e.kind) {
      case odm::EEvent::Header:
        if (!o.odmRows) writer.Header(HeaderOf(e.block, odm::EMessage::Oem, o, run.creation), rootAttributes);
        break;
      case odm::EEvent::Metadata:
        run.notices |= converter ? converter->Notices() : 0u;
        from = odm::MapFrame(e.block, run.path);
        to = o.odmTarget.scale.value_or(from.scale);
        converter.emplace(from, o.odmTarget.frame, o.earthOrientation);
        oldFrame = e.block.ValueOf("REF_FRAME");
        frameChanges = !converter->Identity();
        SayRealisation(run, e.block, from.frame);
        if (!o.odmRows)
          writer.Segment(
              rows::TargetMetadata(e.block, odm::EMessage::Oem, o.odmTarget, from.scale, o.earthOrientation));
        break;
      case odm::EEvent::EphemerisComments:
        if (!o.odmRows) writer.EphemerisComments(e.block);
        break;
      case odm::EEvent::State: {
        const odm::TOemState& s = e.state;
        const std::optional<matem::TCalendarTime> date = rows::EpochCalendar(s.epochText);
        // km and m/s, as a row of the same texts reads them (the reader
        // gives the velocities in m/s).
        std::copy_n(s.values.begin(), state.size(), state.begin());
        const std::optional<rows::TConversionFailure> failure =
            date ? converter->Convert(*date, state, converted) : std::nullopt;
        if (!date || failure) {
          rows::TOdmStateFailure f;
          f.line = s.line;
          if (failure) {
            f.conversion = converter->FailedConversion();
            f.failure = *failure;
          }
          run.say(AtLine(run.path, s.line, ConversionFailure(f)));
          return false;
        }
        if (from.scale != to) epoch = rows::EpochInScale(s.epochText, from.scale, to, o.earthOrientation);
        const std::string_view written = from.scale == to ? std::string_view(s.epochText) : std::string_view(epoch);
        if (o.odmRows) {
          // The rows' date: the calendar form, as the row conversions read it.
          if (written.size() > 7 && written[7] == '-' && !written.ends_with('Z') && !written.ends_with('z'))
            AppendRow(rowsText, written, converted);
          else
            AppendRow(rowsText, *rows::CalendarEpochText(written), converted);
          if (rowsText.size() >= TOutputFile::kBufferBytes) {
            if (!run.out.Write(rowsText)) return false;
            rowsText.clear();
          }
          break;
        }
        if (converter->Identity()) {
          writer.State(written, s.texts, s.units);
          break;
        }
        if (s.hasAcceleration && !saidAcceleration && !o.odmRows) {
          run.say(TrFormat("orbconv-batch: {}:{}: note: the accelerations are left out: the row conversions turn "
                           "states, not accelerations\n",
                           run.path, s.line));
          saidAcceleration = true;
        }
        for (std::size_t k = 0; k < 6; ++k) rows::StateTextInto(texts[k], k, converted[k]);
        // The units (km, km/s) as read: the same in the new frame.
        writer.State(written, texts, s.units);
        break;
      }
      case odm::EEvent::Covariance: {
        if (o.odmRows) break;
        odm::TBlock matrix = e.block;
        if (frameChanges && rows::KeepCovarianceFrame(matrix, odm::EMessage::Oem, oldFrame) && !saidCovariance) {
          run.say(TrFormat("orbconv-batch: {}:{}: note: the covariance matrix stays in {}, as its COV_REF_FRAME now "
                           "says: it is not turned into the new frame\n",
                           run.path, matrix.line, oldFrame));
          saidCovariance = true;
        }
        rows::MoveEpochs(matrix, from.scale, to, o.earthOrientation);
        writer.Covariance(matrix);
        break;
      }
      default: break;
    }
  }
  if (converter) run.notices |= converter->Notices();
  if (o.odmRows) return run.out.Write(rowsText);
  return writer.Finish() && !run.out.Failed();
}

// One file into `out`; false when it failed (said).
bool ConvertFile(TFileRun& run) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (run.path != "-") {
    file.open(run.path, std::ios::binary);
    if (!file) {
      run.say(TrFormat("orbconv-batch: {}: cannot open the file: {}\n", run.path, std::strerror(errno)));
      return false;
    }
    in = &file;
  }
  try {
    odm::TOdmReader reader(*in, run.path);
    return reader.Type() == odm::EMessage::Oem ? ConvertEphemeris(run, reader) : ConvertState(run, reader);
  } catch (const odm::TOdmError& error) {
    run.say(OdmErrorText(error));
  } catch (const iau::TIauError& error) {
    run.say(TrFormat("orbconv-batch: {}: {}\n", run.path, IauErrorText(error)));
  } catch (const rows::ERowRefused& refused) {
    run.say(TrFormat("orbconv-batch: {}: {}\n", run.path, rows::IauRefusalText(refused.Refusal(), RunWording())));
  }
  return false;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string OdmOutputPath(const std::string& folder, const std::string& path, bool xml, bool ephemeris) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot != 0) name.resize(dot);
  return folder + "/" + name + (xml ? ".xml" : ephemeris ? ".oem" : ".opm");
}

TOdmRunOutcome ConvertOdm(const TOptions& options, TOutputFile& output, const TSay& say) {
  TOdmRunOutcome outcome;
  const std::string creation = options.creationDate.empty() ? odm::CreationDateNow() : options.creationDate;
  // --output-dir: each file's output, named before any is written, so that
  // two inputs of one name (a.oem, a.xml) do not write one file in turn.
  std::vector<std::string> outputs;
  if (!options.outputDir.empty()) {
    for (const std::string& path : options.files) {
      // The kind of message decides the extension: its first keyword tells.
      bool ephemeris = false;
      std::ifstream probe(path, std::ios::binary);
      try {
        ephemeris = probe && odm::TOdmReader(probe, path).Type() == odm::EMessage::Oem;
      } catch (const odm::TOdmError&) {
        // Said when the file is converted.
      }
      outputs.push_back(OdmOutputPath(options.outputDir, path, options.xml, ephemeris));
      for (std::size_t j = 0; j + 1 < outputs.size(); ++j)
        if (outputs[j] == outputs.back()) {
          say(TrFormat("orbconv-batch: {} and {} would both be written to {}: convert them in two runs\n",
                       options.files[j], path, outputs.back()));
          outcome.failed = true;
          return outcome;
        }
    }
  }
  for (std::size_t k = 0; k < options.files.size(); ++k) {
    const std::string& path = options.files[k];
    if (options.outputDir.empty()) {
      TFileRun run{options, path,     output,
                   say,     creation, options.outputFile.empty() ? std::string() : FolderOf(options.outputFile)};
      if (!ConvertFile(run)) outcome.failed = true;
      outcome.notices |= run.notices;
      if (output.Failed()) {
        outcome.outputFailed = true;
        break;
      }
      continue;
    }
    io::TWholeFileWriter file(outputs[k]);
    if (file.Failed()) {
      say(FileErrorText(*file.Error()));
      outcome.failed = true;
      continue;
    }
    TOutputFile out(file);
    TFileRun run{options, path, out, say, creation, options.outputDir};
    const bool converted = ConvertFile(run);
    outcome.notices |= run.notices;
    if (converted && out.Commit()) continue;
    // A file that failed to be written says why; the old file stays.
    if (out.Failed() || file.Error())
      say(file.Error() ? FileErrorText(*file.Error())
                       : TrFormat("orbconv-batch: cannot write the results: {}\n", std::strerror(out.Error())));
    file.Abandon();
    outcome.failed = true;
  }
  return outcome;
}

}  // namespace batch
