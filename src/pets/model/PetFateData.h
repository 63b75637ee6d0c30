#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "pets/model/PetFateStaticData.h"

#include <boost/describe.hpp>

#include <span>
#include <string>
#include <vector>

struct ItemData;

// The active pet fates of one set of owned pets: the combinations of pets
// that grant bonuses. The battle numbers of a hero carry the fates of the
// account they were built from, which may be another player's.
struct PetFateData {
  // Owner pet id to its active fate ids, in the fate table's order for that
  // pet; a pet without active fates has no entry.
  InsertionOrderedMap<std::vector<std::string>> PetFateMap;

  // A new record of the fates of the pets among the items (the refresh the
  // pet fate manager runs over the player's own pets). The first pet item
  // of each pet id is the owned pet; a fate is active when every named
  // partner is owned with at least the fate's class and, when the fate asks,
  // awakened. The owner's own class and awakening are not looked at.
  static PetFateData RefreshPetFate(std::span<const ItemData* const> inItems);

  // The SkillStatus of each active fate of the pet that has one, in the
  // order of its fate list; empty when the pet has no fates.
  std::vector<std::string> PetSkillStatus(const std::string& inPetID) const;

  // The sum of the bonus rows of the pet's active fates, or of every active
  // fate; a fate without its fate row or bonus row adds nothing. Never
  // null: with no fate, a row of defaults.
  PetFateSkillStaticData GetFateAbility(const std::string& inPetID) const;
  PetFateSkillStaticData GetAllAbiltiy() const;
};
BOOST_DESCRIBE_STRUCT(PetFateData, (), (PetFateMap))
