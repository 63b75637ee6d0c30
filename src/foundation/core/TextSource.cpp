#include "foundation/core/TextSource.h"

#include <utility>

namespace {

TextSource::Lookup& Current() {
  static TextSource::Lookup lookup;
  return lookup;
}

}  // namespace

void TextSource::Install(Lookup lookup) { Current() = std::move(lookup); }

std::string TextSource::Get(std::string_view key) {
  const Lookup& lookup = Current();
  return lookup ? lookup(key) : std::string(key);
}
