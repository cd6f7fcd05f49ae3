#pragma once
// The batch converter's messages in Russian, for the table window: its
// rows' reasons come from the batch date reader, which words them in
// English unless the user's locale is Russian. The batch converter's own
// Russian catalogue (batch/po/ru.po) gives the words, so the window says
// what orbconv-batch says in Russian.
//
// No Qt here.

#include <string>
#include <string_view>

namespace table {

// `english` in Russian: an entry of the catalogue, or one with a "{}"
// field filled as `english` fills it; `english` itself when none matches
// (a Russian text among them).
std::string InRussian(std::string_view english);

}  // namespace table
