#include "odm/OemStreamWriter.h"

#include "odm/OdmWriter.h"

#include "odm/Schema.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unistd.h>
#include <utility>
#include <vector>

namespace odm {

namespace {

// As odm/OdmWriter.cpp lays a message out: the keywords in a column of 20,
// XML indented by two.
constexpr std::size_t kKeywordWidth = 20;
constexpr std::array<const char*, 9> kStateElements = {"X",     "Y",      "Z",      "X_DOT", "Y_DOT",
                                                       "Z_DOT", "X_DDOT", "Y_DDOT", "Z_DDOT"};
// The sink takes the text in chunks of about this size.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

bool IsCovarianceValue(const TEntry& e) {
  return e.keyword.starts_with("C") && e.keyword != "COMMENT" && e.keyword != "COV_REF_FRAME";
}

void AppendEscaped(std::string& out, std::string_view s) {
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

void KvnEntry(std::string& out, const TEntry& e) {
  if (e.IsComment()) {
    out += e.value.empty() ? "COMMENT\n" : "COMMENT " + e.value + "\n";
    return;
  }
  out += e.keyword;
  if (e.keyword.size() < kKeywordWidth) out.append(kKeywordWidth - e.keyword.size(), ' ');
  out += " = " + e.value;
  if (e.hasUnit) out += " [" + e.unit + "]";
  out += '\n';
}

void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void XmlLeaf(std::string& out, std::string_view tag, std::string_view value, int depth,
             std::string_view attributes = {}) {
  Indent(out, depth);
  ((((out += '<') += tag) += attributes) += '>');
  AppendEscaped(out, value);
  ((out += "</") += tag) += ">\n";
}

void XmlOpen(std::string& out, std::string_view tag, int depth) {
  Indent(out, depth);
  ((out += '<') += tag) += ">\n";
}

void XmlClose(std::string& out, std::string_view tag, int depth) {
  Indent(out, depth);
  ((out += "</") += tag) += ">\n";
}

void XmlEntry(std::string& out, const TEntry& e, int depth) {
  if (e.IsComment()) return XmlLeaf(out, "COMMENT", e.value, depth);
  std::string attributes;
  if (e.keyword.starts_with(kUserDefinedPrefix)) {
    attributes = " parameter=\"";
    AppendEscaped(attributes, e.keyword.substr(kUserDefinedPrefix.size()));
    attributes += '"';
  }
  if (e.hasUnit) {
    attributes += " units=\"";
    AppendEscaped(attributes, e.unit);
    attributes += '"';
  }
  XmlLeaf(out, e.keyword.starts_with(kUserDefinedPrefix) ? "USER_DEFINED" : e.keyword, e.value, depth, attributes);
}

void XmlBlock(std::string& out, std::string_view tag, const TBlock& b, int depth) {
  XmlOpen(out, tag, depth);
  for (const TEntry& e : b.entries) XmlEntry(out, e, depth + 1);
  XmlClose(out, tag, depth);
}

// `keyword` set to `value` in the metadata: in its place, or where the
// standard's order puts it.
void SetTime(TBlock& metadata, const char* keyword, const std::string& value) {
  for (TEntry& e : metadata.entries)
    if (e.keyword == keyword) {
      e.value = value;
      return;
    }
  const TBlockRules* rules = FindBlockRules(EMessage::Oem, EBlock::Metadata);
  const int place = FindKeyword(*rules, keyword)->place;
  auto at = metadata.entries.begin();
  for (auto it = metadata.entries.begin(); it != metadata.entries.end(); ++it)
    if (const TKeywordRules* k = it->IsComment() ? nullptr : FindKeyword(*rules, it->keyword); k && k->place < place)
      at = it + 1;
  metadata.entries.insert(at, TEntry{keyword, value, "", false, 0});
}

// An unnamed file in `folder`: made and unlinked at once, so nothing is
// left behind whatever ends the run.
std::FILE* UnnamedFile(const std::string& folder) {
  std::string path = (folder.empty() ? std::string(".") : folder) + "/.orbconv-oem-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return nullptr;
  ::unlink(path.c_str());
  std::FILE* file = ::fdopen(fd, "w+b");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

TOemStreamWriter::TOemStreamWriter(EForm form, TSink sink, std::string spoolFolder)
    : form_(form), sink_(std::move(sink)), spoolFolder_(std::move(spoolFolder)) {
  if (spoolFolder_.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    spoolFolder_ = tmp && *tmp ? tmp : "/tmp";
  }
  buffer_.reserve(kChunkBytes + kChunkBytes / 4);
}

TOemStreamWriter::~TOemStreamWriter() {
  if (spool_) std::fclose(spool_);
}

void TOemStreamWriter::Header(const TBlock& header, const std::optional<std::vector<TXmlAttribute>>& rootAttributes) {
  if (form_ == EForm::Kvn) {
    for (const TEntry& e : header.entries) KvnEntry(buffer_, e);
    return;
  }
  const std::string version = header.entries.empty() ? "" : header.entries.front().value;
  buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oem";
  buffer_ += XmlRootAttributes(EMessage::Oem, version, rootAttributes);
  buffer_ += ">\n";
  XmlOpen(buffer_, "header", 1);
  for (std::size_t i = 1; i < header.entries.size(); ++i) XmlEntry(buffer_, header.entries[i], 2);
  XmlClose(buffer_, "header", 1);
  XmlOpen(buffer_, "body", 1);
}

void TOemStreamWriter::WriteMetadata(const TBlock& metadata) {
  if (form_ == EForm::Kvn) {
    // One blank line between blocks, as the whole message's writer keeps.
    Separate();
    buffer_ += "META_START\n";
    for (const TEntry& e : metadata.entries) KvnEntry(buffer_, e);
    buffer_ += "META_STOP\n\n";
    return;
  }
  XmlOpen(buffer_, "segment", 2);
  XmlBlock(buffer_, "metadata", metadata, 3);
  XmlOpen(buffer_, "data", 3);
}

void TOemStreamWriter::Segment(const TBlock& metadata) {
  EndSegment();
  inSegment_ = true;
  WriteMetadata(metadata);
}

void TOemStreamWriter::OpenSegment(const TBlock& metadata) {
  EndSegment();
  Flush();
  if (failed_) return;
  inSegment_ = open_ = true;
  openMetadata_ = metadata;
  firstEpoch_.clear();
  lastEpoch_.clear();
  if (!spool_) spool_ = UnnamedFile(spoolFolder_);
  if (!spool_) failed_ = true;
  // What follows the metadata starts after its blank line.
  sinkTail_ = std::exchange(tail_, form_ == EForm::Kvn ? "\n\n" : "");
}

void TOemStreamWriter::EphemerisComments(const TBlock& comments) {
  for (const TEntry& e : comments.entries)
    if (form_ == EForm::Kvn)
      KvnEntry(buffer_, e);
    else
      XmlEntry(buffer_, e, 4);
}

void TOemStreamWriter::Line(std::string_view epoch, const std::string_view* values, std::size_t count,
                            std::span<const std::string> units) {
  if (open_) {
    if (firstEpoch_.empty()) firstEpoch_ = epoch;
    lastEpoch_ = epoch;
  }
  if (form_ == EForm::Kvn) {
    // The line's room made once, then its texts copied in.
    std::size_t length = epoch.size() + count + 1;
    for (std::size_t k = 0; k < count; ++k) length += values[k].size();
    const std::size_t at = buffer_.size();
    buffer_.resize(at + length);
    char* p = std::copy(epoch.begin(), epoch.end(), buffer_.data() + at);
    for (std::size_t k = 0; k < count; ++k) {
      *p++ = ' ';
      p = std::copy(values[k].begin(), values[k].end(), p);
    }
    *p = '\n';
  } else {
    XmlOpen(buffer_, "stateVector", 4);
    XmlLeaf(buffer_, "EPOCH", epoch, 5);
    for (std::size_t k = 0; k < count && k < kStateElements.size(); ++k) {
      std::string attribute;
      if (k < units.size() && !units[k].empty()) {
        attribute = " units=\"";
        AppendEscaped(attribute, units[k]);
        attribute += '"';
      }
      XmlLeaf(buffer_, kStateElements[k], values[k], 5, attribute);
    }
    XmlClose(buffer_, "stateVector", 4);
  }
  if (buffer_.size() >= kChunkBytes) Flush();
}

void TOemStreamWriter::State(std::string_view epoch, std::span<const std::string_view> values) {
  Line(epoch, values.data(), values.size());
}

void TOemStreamWriter::State(std::string_view epoch, std::span<const std::string> values,
                             std::span<const std::string> units) {
  std::array<std::string_view, 9> views{};
  const std::size_t count = std::min(values.size(), views.size());
  for (std::size_t k = 0; k < count; ++k) views[k] = values[k];
  Line(epoch, views.data(), count, units);
}

void TOemStreamWriter::Covariance(const TBlock& matrix) {
  if (form_ == EForm::Xml) {
    XmlBlock(buffer_, "covarianceMatrix", matrix, 4);
    return;
  }
  if (!covariance_) {
    Separate();
    buffer_ += "COVARIANCE_START\n";
    covariance_ = true;
  }
  // The lower triangle, row by row, as the whole message's writer lays it.
  std::string row;
  int inRow = 0, rowLength = 1;
  for (const TEntry& e : matrix.entries) {
    if (!IsCovarianceValue(e)) {
      KvnEntry(buffer_, e);
      continue;
    }
    if (inRow > 0) row += ' ';
    row += e.value;
    if (++inRow == rowLength) {
      (buffer_ += row) += '\n';
      row.clear();
      inRow = 0;
      ++rowLength;
    }
  }
  if (!row.empty()) (buffer_ += row) += '\n';
}

void TOemStreamWriter::EndSegment() {
  if (!inSegment_) return;
  if (form_ == EForm::Kvn) {
    if (covariance_) buffer_ += "COVARIANCE_STOP\n";
  } else {
    XmlClose(buffer_, "data", 3);
    XmlClose(buffer_, "segment", 2);
  }
  covariance_ = false;
  inSegment_ = false;
  if (!open_) return;
  // The lines waited in the temporary file: the metadata, now that the
  // first and last epochs are known, then they.
  Flush();
  open_ = false;
  const std::string spoolTail = std::exchange(tail_, sinkTail_);
  if (!firstEpoch_.empty()) {
    SetTime(openMetadata_, "START_TIME", firstEpoch_);
    SetTime(openMetadata_, "STOP_TIME", lastEpoch_);
  }
  WriteMetadata(openMetadata_);
  Flush();
  CopySpool();
  tail_ = spoolTail;
}

bool TOemStreamWriter::EndsBlank() const {
  if (buffer_.size() >= 2) return buffer_.ends_with("\n\n");
  return (tail_ + buffer_).ends_with("\n\n");
}

void TOemStreamWriter::Separate() {
  if (!EndsBlank()) buffer_ += '\n';
}

void TOemStreamWriter::Flush() {
  if (buffer_.empty()) return;
  if (!failed_) {
    if (open_)
      failed_ = std::fwrite(buffer_.data(), 1, buffer_.size(), spool_) != buffer_.size();
    else
      failed_ = !sink_(buffer_);
  }
  tail_ = (tail_ + buffer_.substr(buffer_.size() >= 2 ? buffer_.size() - 2 : 0));
  if (tail_.size() > 2) tail_.erase(0, tail_.size() - 2);
  buffer_.clear();
}

void TOemStreamWriter::CopySpool() {
  if (failed_ || !spool_) return;
  std::rewind(spool_);
  std::string chunk(kChunkBytes, '\0');
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), spool_)) > 0;)
    if (!sink_(std::string_view(chunk.data(), n))) {
      failed_ = true;
      return;
    }
  if (std::ferror(spool_)) failed_ = true;
  // The file is used again by the next open segment, from its start.
  std::fclose(spool_);
  spool_ = nullptr;
}

bool TOemStreamWriter::Finish() {
  EndSegment();
  if (form_ == EForm::Xml) {
    XmlClose(buffer_, "body", 1);
    buffer_ += "</oem>\n";
  }
  Flush();
  return !failed_;
}

}  // namespace odm
