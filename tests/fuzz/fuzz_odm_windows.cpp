// Fuzz target: an orbit data message as the windows take it (Qt-free core):
// the table's rows of a message and the main window's OPM fields. A message
// taken gives rows the table reads back (each with a date and six values)
// and fields whose velocity texts are numbers; one refused has its Russian
// text. The decimal point moved there and back gives the number's own value.
#include "tablecore/OdmRows.h"
#include "tablecore/OdmText.h"
#include "tablecore/OpmVector.h"
#include "tablecore/TableRowText.h"
#include "text/WholeNumber.h"
#include "words/OdmWords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckRows(const table::TMessageRows& rows) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < rows.text.size();) {
    const std::size_t end = rows.text.find('\n', at);
    Require(end != std::string::npos);
    rows::TRowTokens cells;
    table::SplitTableRow(std::string_view(rows.text).substr(at, end - at), cells);
    Require(cells.count == 7);
    at = end + 1;
    ++lines;
  }
  Require(lines == rows.rows && lines > 0);
}

// A number's text with its point moved three places and back reads as the
// same double.
void CheckScaled(std::string_view token) {
  const text::TNumber n = text::ReadWholeNumber(token);
  if (n.status != text::ENumberStatus::Ok || token.size() > 40) return;
  const auto there = table::ScaledDecimal(token, 3);
  if (!there) return;
  const auto back = table::ScaledDecimal(*there, -3);
  Require(back.has_value());
  const text::TNumber again = text::ReadWholeNumber(*back);
  Require(again.status == text::ENumberStatus::Ok && again.value == n.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(text);
    const table::TMessageRead read = table::MessageRows(in, "fuzz");
    if (const auto* rows = std::get_if<table::TMessageRows>(&read)) CheckRows(*rows);
    if (const auto* fault = std::get_if<odm::TOdmFault>(&read)) Require(!words::RussianText(*fault).empty());
    if (const auto* refusal = std::get_if<table::TMessageRefusal>(&read))
      Require(!table::RussianText(*refusal).empty());
  }
  {
    std::istringstream in(text);
    const table::TOpmRead read = table::ReadOpmFields(in, "fuzz");
    if (const auto* fields = std::get_if<table::TOpmFields>(&read))
      for (const std::string& value : fields->state)
        Require(text::ReadWholeNumber(value).status != text::ENumberStatus::NotANumber);
    if (const auto* refusal = std::get_if<table::TOpmRefusal>(&read)) Require(!table::RussianText(*refusal).empty());
  }
  // The words of the text as numbers and as epochs of each scale.
  std::size_t at = 0;
  for (int k = 0; k < 16 && at < text.size(); ++k) {
    const std::size_t start = text.find_first_not_of(" \t\r\n=", at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r\n=", start), text.size());
    const std::string_view word = std::string_view(text).substr(start, end - start);
    CheckScaled(word);
    for (const odm::ETimeScale scale : {odm::ETimeScale::Tt, odm::ETimeScale::Gps})
      if (word.size() < 40) (void)table::EpochAsUtc(word, scale);
    at = end;
  }
  return 0;
}
