#pragma once
// The run: blocks from the reader, converted in one thread or in several,
// written in input order.
//
// With N jobs, the reading thread hands blocks to N converting threads and a
// writing thread puts their results out in the order of the input. At most
// 2N + 2 blocks are in flight, so memory stays bounded (a few MiB per job)
// whatever the length of the input.

#include "rows/Block.h"
#include "batch/Options.h"

#include <cstdint>
#include <functional>

namespace batch {

struct TRunTotals {
  std::uint64_t converted = 0;
  std::uint64_t failed = 0;
  bool inputFailed = false;
  bool stopped = false;
  bool outputFailed = false;  // a write failed: the run ended there
};

// Where results and messages go; the progress line is told each block.
// `write` returns false when the results could not be written: the run
// stops at once, reading and converting nothing more.
// `flush`, when given, puts out what `write` was given so far: called after
// a block that ended because the input had nothing more at once (rows that
// come one by one), false when that failed.
struct TRunSinks {
  std::function<bool(const rows::TBlockResult&)> write;
  std::function<bool()> flush = nullptr;
};

// Block size of the text the reader gathers before handing a block on.
inline constexpr std::size_t kBlockBytes = 256 * 1024;

TRunTotals RunConversion(const TOptions& options, const TRunSinks& sinks, std::size_t blockBytes = kBlockBytes);

}  // namespace batch
