#include "io/Windows1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace io {

namespace {

// Closes the conversion descriptor on every path out.
class TIconv {
public:
  TIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("нет преобразования текста в кодировку Windows-1251");
  }
  ~TIconv() { iconv_close(cd_); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  iconv_t get() const { return cd_; }

private:
  iconv_t cd_;
};

}  // namespace

std::string ToWindows1251(std::string_view utf8) {
  TIconv conversion("CP1251", "UTF-8");
  // A single-byte code page never needs more bytes than UTF-8 has.
  std::vector<char> out(utf8.size());
  std::vector<char> in(utf8.begin(), utf8.end());
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  if (iconv(conversion.get(), &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
    const std::size_t at = in.size() - in_left;
    if (errno == EILSEQ || errno == EINVAL)
      throw std::invalid_argument("текст не переводится в Windows-1251: байт " + std::to_string(at));
    throw std::runtime_error("ошибка преобразования текста в Windows-1251");
  }
  return std::string(out.data(), out_ptr);
}

}  // namespace io
