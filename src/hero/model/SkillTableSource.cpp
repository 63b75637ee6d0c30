#include "hero/model/SkillTableSource.h"

#include <utility>

namespace {

SkillTableSource::Lookup& Current() {
  static SkillTableSource::Lookup lookup;
  return lookup;
}

}  // namespace

void SkillTableSource::Install(Lookup lookup) { Current() = std::move(lookup); }

const SkillStaticData* SkillTableSource::Find(std::string_view id) {
  const Lookup& lookup = Current();
  return lookup ? lookup(id) : nullptr;
}
