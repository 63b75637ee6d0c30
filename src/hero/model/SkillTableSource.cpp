/*
 * Holds two replaceable lookup functions and forwards row and switch queries to them, answering
 * null or an empty list while none is installed.
 */
#include "hero/model/SkillTableSource.h"

#include "foundation/core/HookRegistry.h"

#include <utility>

namespace {

// The function-local static is built on first call, so installing works even during static
// initialization of another source file.
SkillTableSource::Lookup& Current() {
  static SkillTableSource::Lookup lookup;
  return lookup;
}

SkillTableSource::VersionListLookup& CurrentVersionList() {
  static SkillTableSource::VersionListLookup lookup;
  return lookup;
}

GAME_HOOKS_IN_FILE("SkillTableSource.Lookup", Current);
GAME_HOOKS_IN_FILE("SkillTableSource.VersionListLookup", CurrentVersionList);

}  // namespace

void SkillTableSource::Install(Lookup lookup) { Current() = std::move(lookup); }

void SkillTableSource::InstallVersionList(VersionListLookup lookup) { CurrentVersionList() = std::move(lookup); }

const SkillStaticData* SkillTableSource::Find(std::string_view id) {
  const Lookup& lookup = Current();
  // Calling an empty std::function throws, hence the test first.
  return lookup ? lookup(id) : nullptr;
}

std::vector<std::string> SkillTableSource::VersionList(const SkillStaticData& row) {
  const VersionListLookup& lookup = CurrentVersionList();
  return lookup ? lookup(row) : std::vector<std::string>{};
}
