/*
 * Judges addresses by their text alone, without opening or resolving them. IsWebAddress refuses
 * bad characters, then matches the scheme, then examines the authority; IsStoreLink accepts
 * whatever passes that and otherwise tries the two store schemes.
 */
#include "foundation/core/UrlGuard.h"

#include <cctype>

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlGuard::IsWebAddress(std::string_view address) {
  // The cast keeps UTF-8 bytes above 0x7f from turning negative where char is signed, which would
  // refuse them as control characters.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  std::string_view rest;
  if (StartsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else if (StartsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  // The authority ends at the first '/', '?' or '#', or at the end of the text, so an '@' later in
  // the path is allowed.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;
  // A port alone is no host: ":80" leaves nothing before the colon.
  return !authority.substr(0, authority.find(':')).empty();
}

bool UrlGuard::IsStoreLink(std::string_view address) {
  if (IsWebAddress(address)) return true;
  // A false from IsWebAddress may just mean another scheme, so the characters are checked again
  // here.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  for (std::string_view scheme : {std::string_view("market://"), std::string_view("itms-apps://")})
    if (StartsWithNoCase(address, scheme)) return address.size() > scheme.size();
  return false;
}
