#pragma once

#include "battle/model/SceneData.h"
#include "events/model/ActivityUnlimitedTowerData.h"
#include "events/model/UnlimitedTowerData.h"
#include "events/model/UnlimitedTowerFirstKillData.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "social/model/FriendFightHelpData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The server's answer to a stage end, a story end and a record query: the
// updated stage records, the items granted, the changed heroes and pets, the
// new account header, or the whole account when the server chooses.
struct SceneResultData {
  // The first is the stage just played.
  std::vector<::SceneData> Scenes;
  std::vector<ItemData> ItemList;
  std::vector<ItemData> FirstPassItemList;
  // Received and not granted.
  std::vector<ItemData> OneStarItemList;
  std::vector<ItemData> TwoStarItemList;
  std::vector<ItemData> ThreeStarItemList;
  // The entry-cost item with its remaining count.
  std::optional<ItemData> CostItme;
  std::vector<ItemData> PetItemList;
  std::vector<RoleData> RoleDataList;
  std::optional<::FriendFightHelpData> FriendFightHelpData;
  std::optional<::AccountInfo> AccountInfo;
  std::optional<::UnlimitedTowerData> UnlimitedTower;
  std::optional<std::vector<UnlimitedTowerFirstKillData>> UnlimitedTowerFirstKillList;
  std::optional<::ActivityUnlimitedTowerData> ActivityUnlimitedTower;
  std::optional<::AccountData> AccountData;
  // The pre-battle items consumed, separated by "-".
  std::string UseItemIDs;
  int64_t Damage = 0;

  int Exp() const;
  int Money() const;
  int Gold() const;
  int FirstPassMoney() const;
  int FirstPassGold() const;
  int ThreeStarMoney() const;
  int ThreeStarGold() const;
};
BOOST_DESCRIBE_STRUCT(SceneResultData, (),
                      (Scenes, ItemList, FirstPassItemList, OneStarItemList, TwoStarItemList, ThreeStarItemList,
                       CostItme, PetItemList, RoleDataList, FriendFightHelpData, AccountInfo, UnlimitedTower,
                       UnlimitedTowerFirstKillList, ActivityUnlimitedTower, AccountData, UseItemIDs, Damage))
