/*
 * Keeps one process-wide lookup that Install replaces and Get calls on every read, with 0 as the
 * answer while it is empty.
 */
#include "hero/model/AttributeConstants.h"

#include "foundation/core/HookRegistry.h"

#include <utility>

namespace {

AttributeConstants::Lookup& Current() {
  // Built on first use, so static initialisers may call in any order.
  static AttributeConstants::Lookup lookup;
  return lookup;
}

GAME_HOOKS_IN_FILE("AttributeConstants.Lookup", Current);

}  // namespace

void AttributeConstants::Install(Lookup lookup) { Current() = std::move(lookup); }

float AttributeConstants::Get(std::string_view key) {
  const Lookup& lookup = Current();
  return lookup ? lookup(key) : 0.0f;
}
