// erfa_ask_to_j2000.c with its text handling replaced: the same rows, the
// same eraPnm80 per date (reused while the date repeats) and eraTrxp, but
// numbers read with std::from_chars and written with std::to_chars (the
// shortest form) instead of sscanf and printf("%.17g"), so that the numeric
// work is compared with orbconv-batch's like with like.
//
//   erfa_ask_to_j2000_charconv < rows.txt > out.txt

#include <erfa.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Reads a number at p and the blanks after it; nullptr when there is none.
const char* ReadNumber(const char* p, const char* end, double& value) {
  const auto r = std::from_chars(p, end, value);
  if (r.ec != std::errc{}) return nullptr;
  p = r.ptr;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

const char* ReadInt(const char* p, const char* end, int& value, char after) {
  const auto r = std::from_chars(p, end, value);
  if (r.ec != std::errc{} || r.ptr == end || *r.ptr != after) return nullptr;
  return r.ptr + 1;
}

}  // namespace

int main() {
  static char line[4096];
  static char out[1 << 16];
  int lastY = 0, lastM = 0, lastD = 0;
  double pn[3][3];
  std::setvbuf(stdout, out, _IOFBF, sizeof out);
  while (std::fgets(line, sizeof line, stdin)) {
    const char* const end = line + std::strlen(line);
    int y, m, d;
    const char* p = ReadInt(line, end, y, '-');
    if (p) p = ReadInt(p, end, m, '-');
    if (p) p = ReadInt(p, end, d, 'T');
    const char* const dateEnd = p ? std::strchr(p, ' ') : nullptr;
    double r[3], v[3], rj[3], vj[3];
    p = dateEnd ? dateEnd + 1 : nullptr;
    for (double* x : {&r[0], &r[1], &r[2], &v[0], &v[1], &v[2]})
      if (p) p = ReadNumber(p, end, *x);
    if (!p) {
      std::fprintf(stderr, "bad row: %s", line);
      return 1;
    }
    if (y != lastY || m != lastM || d != lastD) {
      double djm0, djm;
      if (eraCal2jd(y, m, d, &djm0, &djm) != 0) {
        std::fprintf(stderr, "bad date: %s", line);
        return 1;
      }
      eraPnm80(djm0, djm, pn);
      lastY = y, lastM = m, lastD = d;
    }
    for (double& x : r) x *= 1000.0;
    eraTrxp(pn, r, rj);
    eraTrxp(pn, v, vj);
    char row[256];
    char* q = row;
    std::memcpy(q, line, static_cast<std::size_t>(dateEnd - line));
    q += dateEnd - line;
    for (const double x : {rj[0] * 0.001, rj[1] * 0.001, rj[2] * 0.001, vj[0], vj[1], vj[2]}) {
      *q++ = ' ';
      q = std::to_chars(q, row + sizeof row, x).ptr;
    }
    *q++ = '\n';
    std::fwrite(row, 1, static_cast<std::size_t>(q - row), stdout);
  }
  return 0;
}
