/*
 * Lower-cases UTF-8 text one code point at a time. ToLower sends ASCII bytes straight to
 * LowerCodePoint and decodes longer sequences first; LowerCodePoint uses the locale only beyond
 * ASCII.
 */
#include "tables/TextCase.h"

#include "engine/core/Log.h"

#include <boost/nowide/utf/utf.hpp>

#include <locale.h>
#include <wctype.h>

namespace {

locale_t UnicodeLocale() {
  // Created once, on first use; C++ makes this initialisation thread-safe. A null result is kept
  // too, so the warning appears only once.
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!made) engine::Log::Warning("[TextCase] no C.UTF-8 locale: only ASCII letters are lower-cased");
    return made;
  }();
  return locale;
}

char32_t LowerCodePoint(char32_t c) {
  // Needs no locale: 'A' is 65, and adding 32 gives 97, 'a'.
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
  const locale_t locale = UnicodeLocale();
  if (!locale) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

}  // namespace

std::string TextCase::ToLower(std::string_view utf8) {
  namespace utf = boost::nowide::utf;
  std::string out;
  out.reserve(utf8.size());
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) {
      out += static_cast<char>(LowerCodePoint(byte));
      ++p;
      continue;
    }
    const char* start = p;
    // Moves p past what it consumed, so a failed decode has to set p back to just after the first
    // byte.
    const utf::code_point c = utf::utf_traits<char>::decode(p, end);
    if (c == utf::illegal || c == utf::incomplete) {
      // Kept byte for byte: a damaged chat line must not lose characters.
      p = start + 1;
      out += *start;
      continue;
    }
    // For example, É (C3 89) becomes é (C3 A9). Unchanged characters are copied from the input
    // without encoding them again.
    const char32_t lower = LowerCodePoint(static_cast<char32_t>(c));
    if (lower == static_cast<char32_t>(c)) {
      out.append(start, p);
    } else {
      char buffer[4];
      char* written = utf::utf_traits<char>::encode(static_cast<utf::code_point>(lower), buffer);
      out.append(buffer, written);
    }
  }
  return out;
}
