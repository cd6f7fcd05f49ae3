#pragma once
// The progress line on standard error: rows done and rows per second,
// redrawn in place at most twice a second once a run has taken a second.
// Only for a terminal; for a file or a pipe the caller makes none.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace batch {

class TProgressLine {
public:
  using TClock = std::chrono::steady_clock;

  explicit TProgressLine(std::FILE* terminal, TClock::time_point start = TClock::now());

  // `rows` done in all by `now`; redraws when it is time.
  void Update(std::uint64_t rows, TClock::time_point now = TClock::now());

  // Takes the line off the screen, before a message or at the end.
  void Clear();

  // The line's text for `rows` after `seconds`.
  static std::string Text(std::uint64_t rows, double seconds);

private:
  std::FILE* terminal_;
  TClock::time_point start_;
  TClock::time_point lastDrawn_;
  bool shown_ = false;
};

}  // namespace batch
