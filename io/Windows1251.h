#pragma once
// Text in the Windows-1251 code page, the code page of the program's files.
//
// No Qt here: the C library's iconv does the conversion.

#include <string>
#include <string_view>

namespace io {

// `utf8` converted to Windows-1251 bytes. ASCII passes unchanged. Text that
// is not valid UTF-8, or holds a character the code page lacks, raises
// std::invalid_argument: a file must not silently lose characters.
std::string ToWindows1251(std::string_view utf8);

}  // namespace io
