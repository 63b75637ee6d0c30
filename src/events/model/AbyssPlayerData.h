#pragma once

#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SceneStaticData;

// The abyss is a weekly ladder: the server groups players into sets on one
// layer, a layer being a chapter of abyss stages fought one after another.
// At the week's turn a player moves up, stays or moves down by rank in the
// set and by progress (GetNewLayer).

// One player of a set as the server keeps it.
struct AbyssPlayerData : AccountSubInfo {
  static constexpr int32_t PromoteLayerRank = 7;
  static constexpr int32_t ReduceLayerRank = 15;
  static constexpr int32_t PromoteLayerSceneLevel = 20;
  static constexpr int32_t ReduceLayerSceneLevel = 10;
  static constexpr std::string_view SetIDKey = "SetID";
  static constexpr std::string_view LastPassTimeKey = "LastPassTime";
  static constexpr std::string_view LastSceneLvKey = "LastSceneLv";
  static constexpr std::string_view GotRewardKey = "GotReward";

  std::string _id;
  std::string SetID;
  int32_t Week = 0;
  // Also the chapter id (ClassID) of the layer's stages.
  int32_t Layer = 0;
  bool GotReward = false;
  DateTime LastTime;
  // Damage percent (0 to 100) of the player's heroes by hero id.
  std::map<std::string, int32_t, std::less<>> PlayerHpMap;
  // Percent of the current stage boss's HP already removed.
  int32_t BossDamage = 0;
  DateTime LastPassTime;
  // Index of the last passed stage in the layer's stages; -1: none.
  int32_t LastSceneLv = -1;

  // The layer's stages: type 17 of chapter Layer, rows without a feature
  // switch, in table order.
  std::vector<SceneStaticData*> LayerScenes() const;
  // The last passed stage (the layer's last one past the list's end); null
  // when none was passed or the layer has no stage.
  const SceneStaticData* LastScene() const;
  // The stage after it (the layer's last one past the list's end).
  const SceneStaticData* NextScene() const;
  // The layer in inNewWeek for a player at inRank (1-based) of the sorted
  // set; never below 0 nor above the top layer on promotion.
  int32_t GetNewLayer(int32_t inRank, int32_t inNewWeek) const;
};
BOOST_DESCRIBE_STRUCT(AbyssPlayerData, (AccountSubInfo),
                      (_id, SetID, Week, Layer, GotReward, LastTime, PlayerHpMap, BossDamage, LastPassTime,
                       LastSceneLv))

// A set of players on one layer in one week.
struct AbyssSet {
  static constexpr int32_t MaxCount = 20;
  static constexpr int32_t MaxLayer = 7;
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view LayerKey = "Layer";
  static constexpr std::string_view CountKey = "Count";

  std::string _id;
  int32_t Week = 0;
  int32_t Layer = 0;
  int32_t Count = 1;
};
BOOST_DESCRIBE_STRUCT(AbyssSet, (), (_id, Week, Layer, Count))

// "AbyssHandler.QueryAbyssData": the players of the set and the week's
// reward, granted with the reply that carries it.
struct AbyssPlayerContainer {
  std::vector<AbyssPlayerData> Datas;
  std::vector<ItemData> WeekReward;
};
BOOST_DESCRIBE_STRUCT(AbyssPlayerContainer, (), (Datas, WeekReward))

// The abyss's room-side control; it holds nothing on the client.
struct AbyssControl {};
