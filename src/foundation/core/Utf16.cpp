/*
 * Converts the text to UTF-16 and counts the resulting units.
 */
#include "foundation/core/Utf16.h"

#include <boost/nowide/utf/convert.hpp>

std::size_t Utf16::Length(std::string_view utf8) {
  return boost::nowide::utf::convert_string<char16_t>(utf8.data(), utf8.data() + utf8.size()).size();
}
