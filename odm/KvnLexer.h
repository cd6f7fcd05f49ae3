#pragma once
// The KVN form's lines as tokens: `KEYWORD = VALUE [UNIT]`, `COMMENT text`,
// the OEM's markers (META_START ...) and the lines of numbers. The text is
// read in chunks and one line is kept at a time, so a file of millions of
// ephemeris lines reads in bounded memory.
//
// No Qt here.

#include "odm/Token.h"

#include <istream>
#include <string>
#include <string_view>

namespace odm {

// The longest line read, bytes: a line of the standard holds a few hundred
// characters at most.
inline constexpr std::size_t kMaxLineBytes = 4096;

class TKvnLexer : public TLexer {
public:
  // `prefix`: the text the caller has already taken from `in` (to tell the
  // form), read first.
  TKvnLexer(std::istream& in, std::string file, std::string prefix = {});
  TToken Next() override;
  void NextInto(TToken& t) override;

private:
  // The next line without its end; false at the end of the text.
  bool NextLine(std::string_view& line);

  std::istream& in_;
  std::string file_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool atEnd_ = false;
  int line_ = 0;
};

}  // namespace odm
