// A small command-line front of the iau library for the comparison with
// astropy (test_astropy.py): reads rows
//
//   CONVERSION YYYY-MM-DDTHH:MM:SS.sss X Y Z VX VY VZ     (m, m/s, UTC)
//
// from standard input and writes the converted X Y Z VX VY VZ, one row each,
// with 17 significant digits. Arguments: EOP_FILE FORMAT (finals2000A,
// finals, c04), or none for zero EOP. Exit status 1 on the first error, with
// the message on standard error.

#include "iau/EopFile.h"
#include "iau/FrameBias.h"
#include "iau/IauError.h"
#include "iau/IauFrames.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

iau::TEarthOrientation EopFromArguments(int argc, char** argv) {
  if (argc < 3) return iau::TEarthOrientation::Zero();
  const std::map<std::string, iau::TEopFormat> formats = {{"finals2000A", iau::TEopFormat::Finals2000A},
                                                          {"finals", iau::TEopFormat::Finals1980},
                                                          {"c04", iau::TEopFormat::C04}};
  const auto format = formats.find(argv[2]);
  if (format == formats.end()) throw std::runtime_error(std::string("unknown EOP format: ") + argv[2]);
  return iau::TEarthOrientation::FromTable(iau::ReadEopFile(argv[1], format->second));
}

iau::TUtc ParseUtc(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double seconds = 0.0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour, &minute, &seconds) != 6)
    throw std::runtime_error("not a date and time: " + text);
  return iau::UtcFromCalendar(year, month, day, hour, minute, seconds);
}

iau::TState Convert(iau::TIauFrames& frames, const std::string& conversion, iau::TUtc utc, const iau::TState& s) {
  if (conversion == "gcrs-to-itrs") return frames.GcrsToItrs(utc, s);
  if (conversion == "itrs-to-gcrs") return frames.ItrsToGcrs(utc, s);
  if (conversion == "teme-to-itrs") return frames.TemeToItrs(utc, s);
  if (conversion == "itrs-to-teme") return frames.ItrsToTeme(utc, s);
  if (conversion == "teme-to-gcrs") return frames.TemeToGcrs(utc, s);
  if (conversion == "gcrs-to-teme") return frames.GcrsToTeme(utc, s);
  if (conversion == "j2000-to-gcrs") return iau::J2000ToGcrs(s);
  if (conversion == "gcrs-to-j2000") return iau::GcrsToJ2000(s);
  throw std::runtime_error("unknown conversion: " + conversion);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    iau::TIauFrames frames(EopFromArguments(argc, argv));
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream row(line);
      std::string conversion, date;
      iau::TState s;
      if (!(row >> conversion >> date >> s.r[0] >> s.r[1] >> s.r[2] >> s.v[0] >> s.v[1] >> s.v[2]))
        throw std::runtime_error("not a row: " + line);
      const iau::TState out = Convert(frames, conversion, ParseUtc(date), s);
      std::printf("%.17g %.17g %.17g %.17g %.17g %.17g\n", out.r[0], out.r[1], out.r[2], out.v[0], out.v[1], out.v[2]);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "iau_convert: %s\n", e.what());
    return 1;
  }
}
