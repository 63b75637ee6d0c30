#pragma once

#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct LevelEventStaticData;
struct PetClassRefrenceStaticData;
struct PetLevelRefrenceStaticData;
struct PetLoveLevelStaticData;
struct PetQuestAbilityStaticData;
struct PetShowStaticData;
struct PetStaticData;

// The pet part of a pet item, under the item's "PetData", as the server
// sends it: the pet, its class, love level, affection and awakening. The
// server owns the record; the client changes one only on a copy made for a
// preview.
//
// Each of the five table rows is keyed at its first read that finds one:
// later reads look the row up again by that key, so a change of FeelLevel
// or Class on the same object keeps the rows read before it, and a table
// reload never leaves the record on freed rows. A read that finds nothing
// takes the key afresh next time. The held keys are not part of the JSON
// form, so a copy made through JSON starts afresh.
struct PetData {
  std::string PetID;
  bool Awakened = false;
  int32_t Class = 0;
  // The love level.
  int32_t FeelLevel = 1;
  // Affection gained since the pet was obtained; a level-up keeps it.
  float Feeling = 0;

  PetData() = default;
  // A pet the player does not own, at its row's first class (class 0 when
  // the pet has no row).
  explicit PetData(std::string_view inPetID);

  const ::PetStaticData* PetStaticData() const;
  const ::PetShowStaticData* PetShowStaticData() const;
  // The row of the pet's love level, or null.
  const ::PetLevelRefrenceStaticData* PetLevelRefrenceStaticData() const;
  // The row of the pet's current class, or null.
  const ::PetClassRefrenceStaticData* PetClassRefrenceStaticData() const;
  const ::PetQuestAbilityStaticData* PetQuestAbilityStaticData() const;
  // The love-level rows of FeelLevel and FeelLevel + 1, read anew each time.
  const ::PetLoveLevelStaticData* FeelLevelStaticData() const;
  const ::PetLoveLevelStaticData* PetLoveLevelStaticData() const { return FeelLevelStaticData(); }
  const ::PetLoveLevelStaticData* NextLevelStaticData() const;

  // The love-level cap: the smaller of the class row's MaxLv and the
  // account level row's PetLvRestrict; MaxLv without the account level
  // row, 0 without the class row.
  int32_t MaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // At or above the cap; also without the class row.
  bool IsMaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // Adds the affection (none at the cap) and raises the love level through
  // every LoveValue it passes, up to the cap; the whole amount stays in
  // Feeling.
  void AddFeeling(float inAmount, const LevelEventStaticData* inAccountLevel);
  // A new vector of the pet's battle attributes: its class's un-awakened
  // vector at its love level's FightAttributeRate; empty without its level or
  // class row.
  ::AttributeStaticData AttributeStaticData() const;
  // The affection tier 0 to 4 by the constants "PetFeelingProduct0" to "4"
  // (each times 100): 4 from Product4, 3 from Product3, 2 from Product1, 1
  // above Product0, else 0. Product2 bounds nothing.
  int32_t FeelProductIndex() const;
  // The constant of the tier, PetFeelingProduct0 to 4.
  float FeelProduct() const;

 private:
  mutable std::optional<std::string> m_PetKey;
  mutable std::optional<std::string> m_ShowKey;
  mutable std::optional<std::string> m_AbilityKey;
  mutable std::optional<std::pair<std::string, int32_t>> m_LevelKey;
  mutable std::optional<std::pair<std::string, int32_t>> m_ClassKey;
};
BOOST_DESCRIBE_STRUCT(PetData, (), (PetID, Awakened, Class, FeelLevel, Feeling))
