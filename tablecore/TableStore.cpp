#include "tablecore/TableStore.h"

#include "tablecore/TableRowText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace table {

void TTableStore::Load(std::string utf8) {
  auto owned = std::make_shared<const std::string>(std::move(utf8));
  const std::string_view text = *owned;
  Load(text, std::move(owned));
}

void TTableStore::Load(std::string_view utf8, std::shared_ptr<const void> owner) {
  owner_ = std::move(owner);
  text_ = utf8;
  rows_.clear();
  messages_.clear();
  done_ = 0;
  const char* const begin = text_.data();
  const std::size_t size = text_.size();
  // A byte-order mark, as Windows editors write one before UTF-8, is no cell.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t pos =
      std::string_view(begin, size).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  std::uint32_t line = 0;
  while (pos < size) {
    const void* nl = std::memchr(begin + pos, '\n', size - pos);
    const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - begin) : size;
    ++line;
    const std::string_view text(begin + pos, end - pos);
    // A line too long to index is kept whole up to the limit: it fails as a
    // row of wrong values rather than vanishing.
    const std::size_t length = std::min<std::size_t>(text.size(), std::numeric_limits<std::uint32_t>::max());
    if (HoldsValues(text)) rows_.push_back({pos, static_cast<std::uint32_t>(length), line});
    pos = end + 1;
  }
  header_ = {};
  if (!rows_.empty() && IsHeaderRow(Line(0))) {
    header_ = rows_.front();
    rows_.erase(rows_.begin());
  }
  rows_.shrink_to_fit();
  ResetResults(resultCount_);
}

std::string_view TTableStore::HeaderLine() const { return {text_.data() + header_.start, header_.length}; }

std::string_view TTableStore::Line(std::size_t row) const {
  const TRow& r = rows_[row];
  return {text_.data() + r.start, r.length};
}

void TTableStore::ResetResults(std::size_t resultCount) {
  resultCount_ = resultCount;
  results_.assign(rows_.size() * resultCount, 0.0);
  states_.assign(rows_.size(), static_cast<std::uint8_t>(ERowState::Pending));
  messages_.clear();
  done_ = 0;
  pendingReason_ = EPendingReason::NotConverted;
}

std::string_view TTableStore::Message(std::size_t row) const {
  if (State(row) != ERowState::Failed) return {};
  const auto it = std::lower_bound(messages_.begin(), messages_.end(), row,
                                   [](const TRowMessage& m, std::size_t r) { return m.first < r; });
  return it != messages_.end() && it->first == row ? std::string_view(it->second) : std::string_view();
}

void TTableStore::Publish(std::size_t done, std::vector<TRowMessage>&& messages) {
  for (TRowMessage& m : messages) messages_.push_back(std::move(m));
  done_ = std::max(done_, std::min(done, rows_.size()));
}

}  // namespace table
