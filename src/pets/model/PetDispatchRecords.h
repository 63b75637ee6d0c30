#pragma once

#include "items/model/CreateItemResult.h"
#include "items/model/ItemData.h"
#include "pets/model/PetQuest.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The wire records of the dispatch routes.

// "PetQuestHandler.DispatchQuest": the quest and the pets sent, in the
// order chosen.
struct DispatchRequest {
  std::string QuestID;
  std::vector<std::string> DispatchPetUID;
};
BOOST_DESCRIBE_STRUCT(DispatchRequest, (), (QuestID, DispatchPetUID))

// The dispatch answer: the new board and the pets it changed.
struct DispatchResult {
  ::PetQuest PetQuest;
  std::vector<ItemData> PetItems;
};
BOOST_DESCRIBE_STRUCT(DispatchResult, (), (PetQuest, PetItems))

// The answer of a collected quest: the new board, the changed pets, the
// rewards, whether it ended at its best, and the diamonds it took.
struct ComplatePetQuestResult {
  ::PetQuest PetQuest;
  std::vector<ItemData> PetItems;
  CreateItemResult RewardItems;
  bool IsPerfect = false;
  int32_t CostGold = 0;
};
BOOST_DESCRIBE_STRUCT(ComplatePetQuestResult, (), (PetQuest, PetItems, RewardItems, IsPerfect, CostGold))
