#include "odm/KvnLexer.h"

#include "odm/OdmError.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace odm {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The column (from 1) of the first byte that is not text: a control
// character other than a tab, or a byte sequence that is not UTF-8; 0 when
// the line is all text. The XML form of the message must hold it too.
std::size_t BadColumn(std::string_view line) {
  // Eight printable ASCII bytes at a time (no byte below 0x20, none from
  // 0x7F): an ephemeris line is all such; anything else is looked at byte
  // by byte below.
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, line.data() + i, 8);
    const bool control = ((w - 0x20 * kOnes) & ~w & kHigh) != 0;
    const bool high = ((w + kOnes) | w) & kHigh;
    if (control || high) break;
  }
  for (; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      // A CR ends a CR LF line; inside a line it would break the XML form's.
      if ((c < 0x20 && c != '\t' && !(c == '\r' && i + 1 == line.size())) || c == 0x7F) return i + 1;
      ++i;
      continue;
    }
    const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > line.size()) return i + 1;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return i + 1;
    const auto next = static_cast<unsigned char>(line[i + 1]);
    // Overlong forms, UTF-16 surrogates, code points past U+10FFFF, and
    // U+FFFE and U+FFFF, which XML does not take either.
    if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F) || (c == 0xF0 && next < 0x90) ||
        (c == 0xF4 && next > 0x8F) || (c == 0xEF && next == 0xBF && static_cast<unsigned char>(line[i + 2]) >= 0xBE))
      return i + 1;
    i += length;
  }
  return 0;
}

// The index of the first blank (space or tab) of `line` from `pos`, or its
// size. The line has passed BadColumn, so that no byte below 0x21 but a
// blank is in it: such a byte is found eight at a time (the lowest byte
// flagged is the first; a byte from 0x80 is never flagged).
std::size_t NextBlank(std::string_view line, std::size_t pos) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  for (; pos + 8 <= line.size(); pos += 8) {
    std::uint64_t w;
    std::memcpy(&w, line.data() + pos, 8);
    if constexpr (std::endian::native == std::endian::little) {
      if (const std::uint64_t below = (w - 0x21 * kOnes) & ~w & kHigh)
        return pos + static_cast<std::size_t>(std::countr_zero(below)) / 8;
    } else {
      break;
    }
  }
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  return pos;
}

bool IsKeywordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

TKvnLexer::TKvnLexer(std::istream& in, std::string file, std::string prefix)
    : in_(in), file_(std::move(file)), buffer_(std::move(prefix)) {
  if (buffer_.starts_with("\xEF\xBB\xBF")) position_ = 3;  // a UTF-8 byte order mark
}

bool TKvnLexer::NextLine(std::string_view& line) {
  for (;;) {
    const std::size_t end = buffer_.find('\n', position_);
    if (end != std::string::npos || atEnd_) {
      if (end == std::string::npos && position_ >= buffer_.size()) return false;
      const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
      ++line_;
      if (stop - position_ > kMaxLineBytes)
        Refuse(EOdmError::LineTooLong, file_, line_, {}, std::to_string(kMaxLineBytes));
      // A view of the buffer, which stays as it is until the next call.
      line = std::string_view(buffer_).substr(position_, stop - position_);
      position_ = end == std::string::npos ? buffer_.size() : end + 1;
      return true;
    }
    if (buffer_.size() - position_ > kMaxLineBytes)
      Refuse(EOdmError::LineTooLong, file_, line_ + 1, {}, std::to_string(kMaxLineBytes));
    buffer_.erase(0, position_);
    position_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kChunkBytes);
    in_.read(buffer_.data() + kept, kChunkBytes);
    const auto got = static_cast<std::size_t>(in_.gcount());
    buffer_.resize(kept + got);
    if (in_.bad()) Refuse(EOdmError::ReadError, file_, 0);
    if (!in_) atEnd_ = true;
  }
}

TToken TKvnLexer::Next() {
  TToken t;
  NextInto(t);
  return t;
}

void TKvnLexer::NextInto(TToken& t) {
  // Every text of `t` is cleared or assigned, keeping its room.
  t.keyword.clear();
  t.value.clear();
  t.unit.clear();
  t.hasUnit = false;
  t.context.clear();
  t.fieldUnits.clear();
  t.fieldNames.clear();
  t.fieldHasUnit.clear();
  t.attributes.clear();
  std::string_view raw;
  while (NextLine(raw)) {
    if (const std::size_t column = BadColumn(raw.substr(raw.starts_with("\xEF\xBB\xBF") ? 3 : 0)))
      Refuse(EOdmError::BadCharacter, file_, line_, {}, std::to_string(column));
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    t.line = line_;
    if (line.starts_with("COMMENT") && (line.size() == 7 || IsBlank(line[7]))) {
      t.kind = EToken::Comment;
      t.keyword = "COMMENT";
      t.value = Trimmed(line.substr(7));
      t.fields.clear();
      return;
    }
    if (line == "META_START" || line == "META_STOP" || line == "COVARIANCE_START" || line == "COVARIANCE_STOP") {
      t.kind = line == "META_START"         ? EToken::MetaStart
               : line == "META_STOP"        ? EToken::MetaStop
               : line == "COVARIANCE_START" ? EToken::CovarianceStart
                                            : EToken::CovarianceStop;
      t.keyword = line;
      t.fields.clear();
      return;
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view keyword = Trimmed(line.substr(0, equals));
      bool wellFormed = !keyword.empty();
      for (char c : keyword) wellFormed = wellFormed && IsKeywordChar(c);
      if (!wellFormed) Refuse(EOdmError::NotKeywordValue, file_, line_, {}, std::string(line));
      std::string_view value = Trimmed(line.substr(equals + 1));
      t.kind = EToken::Keyword;
      t.keyword = keyword;
      if (!value.empty() && value.back() == ']') {
        const std::size_t open = value.rfind('[');
        if (open != std::string_view::npos) {
          t.unit = Trimmed(value.substr(open + 1, value.size() - open - 2));
          t.hasUnit = true;
          value = Trimmed(value.substr(0, open));
        }
      }
      t.value = value;
      t.fields.clear();
      return;
    }
    t.kind = EToken::DataLine;
    t.value = line;
    // An ephemeris line has its epoch and 6 or 9 numbers; the fields'
    // strings are assigned in place, so that they keep their room.
    std::size_t count = 0, pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      const std::size_t start = pos;
      pos = NextBlank(line, pos);
      if (pos == start) continue;
      if (count == t.fields.size()) t.fields.emplace_back();
      t.fields[count++].assign(line.substr(start, pos - start));
    }
    t.fields.resize(count);
    return;
  }
  t = TToken{};
  t.line = line_;
}

}  // namespace odm
