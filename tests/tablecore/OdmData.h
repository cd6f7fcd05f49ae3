#pragma once
// The fixtures of the orbit data message tests, read whole.

#include <fstream>
#include <sstream>
#include <string>

inline std::string DataPath(const std::string& name) { return std::string(ORBCONV_TABLECORE_DATA) + "/" + name; }

inline std::string DataText(const std::string& name) {
  std::ifstream in(DataPath(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
