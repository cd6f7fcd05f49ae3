#pragma once
// An OEM written as it is made, block by block and line by line, in either
// form, in the layout of odm/OdmWriter.h (a message written here is the text
// WriteKvn or WriteXml gives for the same message), so that an ephemeris of
// millions of lines is written in bounded memory.
//
// A segment's metadata is written when the segment starts. A segment whose
// START_TIME and STOP_TIME are those of its first and last lines, not known
// before them (OpenSegment), keeps its lines in an unnamed temporary file
// until it ends, then writes its metadata and copies them: memory stays
// bounded, and the disk holds one segment's lines at most.
//
// The text goes to a sink in chunks; a sink that fails ends the writing
// (every call after it does nothing) and Finish says so.
//
// No Qt here.

#include "odm/Message.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odm {

enum class EForm { Kvn, Xml };

class TOemStreamWriter {
public:
  using TSink = std::function<bool(std::string_view)>;

  // An open segment's lines wait in `spoolFolder` (empty: $TMPDIR, else
  // /tmp); the batch converter names the folder of its output file, which
  // has room for the lines anyway.
  TOemStreamWriter(EForm form, TSink sink, std::string spoolFolder = {});
  ~TOemStreamWriter();
  TOemStreamWriter(const TOemStreamWriter&) = delete;
  TOemStreamWriter& operator=(const TOemStreamWriter&) = delete;

  // The header; its first entry is the version, as the reader gives it.
  // XML: the root element's attributes as read (TOdmReader::XmlAttributes),
  // or none for the standard's.
  void Header(const TBlock& header, const std::optional<std::vector<TXmlAttribute>>& rootAttributes = {});
  // A segment whose metadata is complete.
  void Segment(const TBlock& metadata);
  // A segment whose START_TIME and STOP_TIME are set from its first and last
  // ephemeris lines when it ends (put in their places, or replaced).
  void OpenSegment(const TBlock& metadata);
  // The comments before the segment's first ephemeris line.
  void EphemerisComments(const TBlock& comments);
  // One ephemeris line: the epoch and 6 or 9 numbers, as texts; in XML the
  // units of their elements as read (TOemState::units, "" for none).
  void State(std::string_view epoch, std::span<const std::string> values, std::span<const std::string> units = {});
  void State(std::string_view epoch, std::span<const std::string_view> values);
  // A covariance matrix of the segment (after its ephemeris lines).
  void Covariance(const TBlock& matrix);
  // Ends the last segment and the message, and flushes; false when the sink
  // or the temporary file failed (nothing is written after that).
  bool Finish();

private:
  void EndSegment();
  void WriteMetadata(const TBlock& metadata);
  void Line(std::string_view epoch, const std::string_view* values, std::size_t count,
            std::span<const std::string> units = {});
  bool EndsBlank() const;
  void Separate();
  void Flush();
  void CopySpool();

  EForm form_;
  TSink sink_;
  std::string buffer_;  // text waiting for the sink (or the temporary file)
  // The last two characters written before the buffer's, for the blank line
  // between blocks; and those of the sink while an open segment's text goes
  // to the temporary file.
  std::string tail_, sinkTail_;
  bool failed_ = false;
  bool inSegment_ = false;
  bool covariance_ = false;  // KVN: COVARIANCE_START written
  // An open segment: its metadata, its lines' first and last epochs, the
  // temporary file its lines wait in.
  bool open_ = false;
  TBlock openMetadata_;
  std::string firstEpoch_, lastEpoch_;
  std::string spoolFolder_;
  std::FILE* spool_ = nullptr;
};

}  // namespace odm
