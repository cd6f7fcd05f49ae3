#pragma once
// Reading the autosave file's text back into values.
//
// The text is a sequence of tokens separated by white space (blanks, tabs,
// either line end, ...); the line structure is not checked, so values spread
// over other lines, or lines ended by LF alone, read the same. The k-th token
// is the k-th value of kAutosaveLayout. A token is read only when the whole
// of it is a value of its slot's form:
//   real     the C atof grammar (sign, digits, point, exponent) and within
//            the double range; no hexadecimal, no "inf" or "nan" words;
//   integer  an optional sign and decimal digits, within 32 bits;
//   state    "0" or "1".
// Any other token leaves its slot unread, and the tokens after it still go
// to their own slots; slots past the end of the text stay unread, tokens
// past the 58th are ignored. The last token reads like any other, with or
// without a line end after it (a hand-edited file may lack the final CR LF;
// the program's own files are replaced whole, never cut short). Only a text
// known to be cut (the head of a file longer than the read limit) leaves a
// token that runs into its end unread: it may be a number cut short ("200"
// of "2000"). The window keeps the current text of every field whose value
// was not read.
//
// No Qt here.

#include "io/AutosaveValues.h"

#include <bitset>
#include <cstddef>
#include <string_view>

namespace io {

struct TAutosaveRead {
  TAutosaveValues values;                 // an unread slot keeps its zero
  std::bitset<kAutosaveValueCount> read;  // by slot of kAutosaveLayout
};

// The program writes under 1.5 kB; the window reads at most this many bytes
// of the file, so a huge file cannot exhaust memory. A token cut at the
// limit is not read (see above).
inline constexpr std::size_t kAutosaveReadLimit = 1 << 20;

// Whether the text is the whole file or a head cut from a longer one.
enum class ETextEnd { Whole, CutShort };

TAutosaveRead ParseAutosave(std::string_view text, ETextEnd end = ETextEnd::Whole);

}  // namespace io
