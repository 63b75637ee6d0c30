/*
 * Resolves a pet record into table rows and derives its level cap, affection gain and affection
 * tier from them. Five row getters go through CachedRow, which holds the key and not the pointer;
 * the love-level rows are looked up directly on each call. The cap comes from the class row, and
 * AddFeeling uses it both to refuse affection and to stop the climb. The held keys are mutable, so
 * even a const read can change the object.
 */
#include "pets/model/PetData.h"

#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

namespace {

// The row under the held key; a miss with no key held takes the current key
// next time.
template <class Key, class Lookup>
auto CachedRow(std::optional<Key>& ioHeld, Key inNow, Lookup inLookup) {
  // A held key wins even when the current key differs. If a reload dropped its row, the lookup's
  // miss is returned and the key stays held.
  if (ioHeld) return inLookup(*ioHeld);
  auto row = inLookup(inNow);
  if (row) ioHeld = std::move(inNow);
  return row;
}

}  // namespace

PetData::PetData(std::string_view inPetID) : PetID(inPetID) {
  // This read already holds the key when it finds a row, so assigning PetID afterwards does not
  // switch the row that PetStaticData gives.
  if (const ::PetStaticData* row = PetStaticData()) Class = row->InitialClass;
}

const PetStaticData* PetData::PetStaticData() const {
  return CachedRow(m_PetKey, PetID, [](const std::string& id) { return ::PetStaticData::GetPetStaticData(id); });
}

const PetShowStaticData* PetData::PetShowStaticData() const {
  return CachedRow(m_ShowKey, PetID, [](const std::string& id) { return ::PetShowStaticData::GetPetStaticData(id); });
}

const PetLevelRefrenceStaticData* PetData::PetLevelRefrenceStaticData() const {
  return CachedRow(m_LevelKey, std::pair(PetID, FeelLevel), [](const std::pair<std::string, int32_t>& key) {
    return ::PetLevelRefrenceStaticData::GetPetStaticData(key.first, key.second);
  });
}

const PetClassRefrenceStaticData* PetData::PetClassRefrenceStaticData() const {
  return CachedRow(m_ClassKey, std::pair(PetID, Class), [](const std::pair<std::string, int32_t>& key) {
    return ::PetClassRefrenceStaticData::GetPetStaticData(key.first, key.second);
  });
}

const PetQuestAbilityStaticData* PetData::PetQuestAbilityStaticData() const {
  return CachedRow(m_AbilityKey, PetID,
                   [](const std::string& id) { return ::PetQuestAbilityStaticData::GetStaticData(id); });
}

const PetLoveLevelStaticData* PetData::FeelLevelStaticData() const {
  return ::PetLoveLevelStaticData::GetStaticData(FeelLevel);
}

const PetLoveLevelStaticData* PetData::NextLevelStaticData() const {
  return ::PetLoveLevelStaticData::GetStaticData(FeelLevel + 1);
}

int32_t PetData::MaxLevel(const LevelEventStaticData* inAccountLevel) const {
  const ::PetClassRefrenceStaticData* row = PetClassRefrenceStaticData();
  if (!row) return 0;
  return inAccountLevel ? std::min(row->MaxLv, inAccountLevel->PetLvRestrict) : row->MaxLv;
}

bool PetData::IsMaxLevel(const LevelEventStaticData* inAccountLevel) const {
  // MaxLevel gives 0 here, which a negative FeelLevel would still be below; this test makes the
  // answer true for every level.
  if (!PetClassRefrenceStaticData()) return true;
  return FeelLevel >= MaxLevel(inAccountLevel);
}

void PetData::AddFeeling(float inAmount, const LevelEventStaticData* inAccountLevel) {
  if (IsMaxLevel(inAccountLevel)) return;
  Feeling += inAmount;
  // Feeling is a running total that is compared, not spent: at level 1 with LoveValues 100, 200
  // and 400, a total of 250 climbs to 3 and stops. The row is read again on each pass because
  // FeelLevel has moved, and a level without a row ends the climb.
  while (const ::PetLoveLevelStaticData* row = FeelLevelStaticData()) {
    if (IsMaxLevel(inAccountLevel) || Feeling < static_cast<float>(row->LoveValue)) break;
    ++FeelLevel;
  }
}

int32_t PetData::FeelProductIndex() const {
  // Tested from the top down, so the first bound reached decides. The last test is strict: with
  // Product0 at 0.25, a Feeling of exactly 25 stays in tier 0.
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct4() * 100) return 4;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct3() * 100) return 3;
  if (Feeling >= PublicVariableStaticData::PetFeelingProduct1() * 100) return 2;
  if (Feeling > PublicVariableStaticData::PetFeelingProduct0() * 100) return 1;
  return 0;
}

float PetData::FeelProduct() const {
  switch (FeelProductIndex()) {
    case 4: return PublicVariableStaticData::PetFeelingProduct4();
    case 3: return PublicVariableStaticData::PetFeelingProduct3();
    case 2: return PublicVariableStaticData::PetFeelingProduct2();
    case 1: return PublicVariableStaticData::PetFeelingProduct1();
    default: return PublicVariableStaticData::PetFeelingProduct0();
  }
}
