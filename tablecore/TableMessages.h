#pragma once
// The reasons of the table's failed rows in the window's words, Russian,
// from their codes (rows/RowFault.h).
//
// No Qt here.

#include "rows/Conversion.h"
#include "rows/RowFault.h"
#include "tablecore/TableStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// The reason alone: "Y: не число: «abc»". `names` are the input columns'
// short names (InputNames).
std::string ReasonText(const rows::TRowFault& fault, rows::EConversion conversion,
                       const std::vector<std::string>& names);

// "строка 12, столбец 17: " before the reason.
std::string RowMessage(std::uint64_t line, const rows::TRowFault& fault, rows::EConversion conversion,
                       const std::vector<std::string>& names);

// The message of a row without an outcome, as the saved table and the copy
// give it: "строка 12: не переведена: перевод отменён".
std::string PendingMessage(std::uint64_t line, EPendingReason reason);

// A cell's text quoted for a message: «…», cut after 40 bytes.
std::string Shown(std::string_view text);

// The start of `text`, at most `limit` bytes, not cut inside a letter.
std::string_view Prefix(std::string_view text, std::size_t limit);

}  // namespace table
