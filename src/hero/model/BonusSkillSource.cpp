/*
 * Keeps one set of lookups for the whole program and passes ids on to them, answering nullopt
 * while none is installed.
 */
#include "hero/model/BonusSkillSource.h"

#include "foundation/core/HookRegistry.h"

#include <utility>

namespace {

BonusSkillSource::Lookup& Current() {
  static BonusSkillSource::Lookup lookup;
  return lookup;
}

GAME_HOOKS_IN_FILE("BonusSkillSource.Lookup", Current);

}  // namespace

void BonusSkillSource::Install(Lookup lookup) { Current() = std::move(lookup); }

std::optional<float> BonusSkillSource::GetSkillValue(std::string_view id) {
  const Lookup& lookup = Current();
  // Calling an empty std::function throws, so each function is tested separately; a Lookup may
  // carry just one.
  if (id.empty() || !lookup.SkillValue) return std::nullopt;
  return lookup.SkillValue(id);
}

std::optional<std::string> BonusSkillSource::GetTip(std::string_view id) {
  const Lookup& lookup = Current();
  if (id.empty() || !lookup.Tip) return std::nullopt;
  return lookup.Tip(id);
}
