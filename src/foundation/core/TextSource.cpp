/*
 * Holds the one lookup function that `Install` replaces and `Get` calls.
 */
#include "foundation/core/TextSource.h"

#include "foundation/core/HookRegistry.h"

#include <utility>

namespace {

// A function-local static, so it is constructed by its first use.
TextSource::Lookup& Current() {
  static TextSource::Lookup lookup;
  return lookup;
}

GAME_HOOKS_IN_FILE("TextSource.Lookup", Current);

}  // namespace

void TextSource::Install(Lookup lookup) { Current() = std::move(lookup); }

std::string TextSource::Get(std::string_view key) {
  const Lookup& lookup = Current();
  return lookup ? lookup(key) : std::string(key);
}
