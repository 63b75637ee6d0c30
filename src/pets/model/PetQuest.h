#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/TimeHelper.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountInfo;
struct ItemData;
struct PetQuestStaticData;

// The pets out on one dispatch quest and when they come back.
struct PetDispatchData {
  DateTime FinishTime = TimeHelper::NowTime();
  // Unique ids of the pet items sent.
  std::vector<std::string> DispatchPetID;
  // The server's success chance of this dispatch, a fraction.
  float SuccessRate = 0.0f;
  // Set by the dispatch screen right after a dispatch; the quest cell clears
  // it once its countdown has started from now. Never on the wire.
  bool JustStart = false;

  // Diamonds to finish at once: the minutes left, rounded up, times
  // PetQuestFastComplateGoldRate, rounded up; 0 once finished.
  int32_t FastComplateCostGold() const;
};
BOOST_DESCRIBE_STRUCT(PetDispatchData, (), (FinishTime, DispatchPetID, SuccessRate))

// One quest on the dispatch board: waiting while no pet is out, out until
// FinishTime, finished from then on.
struct PetQuestData {
  std::string QuestID;
  // When the quest came onto the board.
  DateTime GetQuestTime = TimeHelper::NowTime();
  // Null while no pet is out on the quest.
  std::shared_ptr<::PetDispatchData> PetDispatchData;

  // The quest's table row, or null.
  const ::PetQuestStaticData* PetQuestStaticData() const;
  // Pets are out and their time is up (at FinishTime exactly too).
  bool IsComplate() const;
};
BOOST_DESCRIBE_STRUCT(PetQuestData, (), (QuestID, GetQuestTime, PetDispatchData))

// An account's dispatch board as the server keeps it. Every dispatch answer
// carries the whole board and replaces the client's; nothing merges two.
// The quests are shared records, so a screen holding one keeps it when a
// new board comes.
//
// The board operations below are the rules the server fills the board by;
// the client reads the board only. Draws come from the shared generator
// (MathHelper). Main thread only.
struct PetQuest {
  static constexpr std::string_view WeightAdditionLevel_3 = "3";
  static constexpr std::string_view WeightAdditionLevel_4 = "4";
  static constexpr std::string_view WeightAdditionLevel_5 = "5";

  // Quest id -> the time until which it is not offered again.
  InsertionOrderedMap<DateTime> QuestCDTime;
  std::vector<std::shared_ptr<PetQuestData>> QuestList;
  // Quest rank ("3", "4", "5") -> weight added to each quest of that rank.
  InsertionOrderedMap<int32_t> WeightAddition;

  // Drops the hold-backs whose time is before now.
  void RefreshQuestCD();
  // Drops the waiting quests that came on another day of the year than
  // today's (the year is not compared).
  void ResetExpiredQuest();
  // Drops every waiting quest; quests with pets out stay.
  void ClearQuest();
  // Adds PetQuestWeightAddition_3, _4 and _5 to the ranks' weights.
  void WeightAdditionAdd();
  // Fills the free slots: the activity quests the pets and the account may
  // have, then draws among the filling quests by weight. Nothing is added
  // when no slot is free. inVersionInfo is the account's switch text.
  void CreateQuest(const std::vector<const ItemData*>& inAllPets, const AccountInfo& inAccountInfo,
                   std::string_view inVersionInfo);
};
BOOST_DESCRIBE_STRUCT(PetQuest, (), (QuestCDTime, QuestList, WeightAddition))
