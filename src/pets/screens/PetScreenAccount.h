#pragma once

// The running account as the pet screens read it: none before a login, and
// items looked up again on every use, since a summon logs in again and
// replaces the account copy.

#include "app/GameControl.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace pet_screens {

inline GameControl* Running() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game : nullptr;
}

inline const ItemData* OwnedOf(const std::string& inItemID) {
  GameControl* game = Running();
  return game && !inItemID.empty() ? game->ItemManager()->GetItemByID(inItemID) : nullptr;
}

inline int Held(const std::string& inItemID) {
  const ItemData* item = OwnedOf(inItemID);
  return item ? item->Count : 0;
}

// The account's feature switches; empty before a login.
inline std::string Switches() {
  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account ? account->VersionControlInfo : std::string();
}

// The attribute map of a pet's attribute set, copied out of the vector that
// holds it.
inline InsertionOrderedMap<std::string> AttributeMapOf(const PetData& inPet) {
  const AttributeStaticData attributes = inPet.AttributeStaticData();
  return attributes.GetAttributeMap(false, false);
}

// The account's level row, which caps the love levels; null without one.
inline const LevelEventStaticData* AccountLevel() {
  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account ? account->NowLevel() : nullptr;
}

// The affection within the current love level as a share of the level's
// span. A missing row, or a span that is not positive, reads as none.
inline float FeelProgress(const PetData& inPet) {
  if (inPet.FeelLevel == 0) return 0.0f;
  const PetLoveLevelStaticData* prevRow = PetLoveLevelStaticData::GetStaticData(inPet.FeelLevel - 1);
  const PetLoveLevelStaticData* curRow = PetLoveLevelStaticData::GetStaticData(inPet.FeelLevel);
  const float prev = prevRow ? static_cast<float>(prevRow->LoveValue) : 0.0f;
  if (!curRow || static_cast<float>(curRow->LoveValue) <= prev) return 0.0f;
  const float progress = (inPet.Feeling - prev) / (static_cast<float>(curRow->LoveValue) - prev);
  return std::isfinite(progress) && progress > 0.0f ? progress : 0.0f;
}

// A share as whole percent, cut toward zero: 0.456 reads "45%".
inline std::string PercentText(float inProgress) {
  const float percent = std::trunc(inProgress * 100.0f);
  const float capped = std::min(percent, 2147483520.0f);
  return std::to_string(static_cast<int32_t>(capped)) + "%";
}

}  // namespace pet_screens
