#include "batch/Progress.h"

#include "batch/Messages.h"

namespace batch {

namespace {

constexpr auto kFirstDrawAfter = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(500);

}  // namespace

TProgressLine::TProgressLine(std::FILE* terminal, TClock::time_point start)
    : terminal_(terminal), start_(start), lastDrawn_(start) {}

std::string TProgressLine::Text(std::uint64_t rows, double seconds) {
  const double rate = seconds > 0.0 ? static_cast<double>(rows) / seconds : 0.0;
  return TrFormat("orbconv-batch: {} rows, {} rows/s", rows, static_cast<std::uint64_t>(rate + 0.5));
}

void TProgressLine::Update(std::uint64_t rows, TClock::time_point now) {
  if (now - start_ < kFirstDrawAfter || (shown_ && now - lastDrawn_ < kRedrawEvery)) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // Carriage return, the text, then erase what a longer line left.
  std::fprintf(terminal_, "\r%s\033[K", Text(rows, seconds).c_str());
  std::fflush(terminal_);
  lastDrawn_ = now;
  shown_ = true;
}

void TProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace batch
