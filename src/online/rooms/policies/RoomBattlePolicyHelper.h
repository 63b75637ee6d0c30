#pragma once

#include "battle/characters/GNetCharacter.h"
#include "online/rooms/LobbyControl.h"

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace GNET::BattlePolicy {
class KingFightScoresData;
}

class LevelDesignControl;
class RoomControl;
struct SceneResultData;
namespace engine {
class GameObject;
}

// The room score table and its board as a policy keeps and shows them; each
// room kind brings its own.
class IRoomScoreBoard {
 public:
  virtual ~IRoomScoreBoard() = default;
  // One row per room player, every one connecting.
  virtual void Init(const GNET::NetPlayerInfoMapType& inPlayers) = 0;
  // The row of the account is connected, or disconnected.
  virtual void OnPlayerConnect(const std::string& inScoreID) = 0;
  virtual void RemovePlayer(const std::string& inScoreID) = 0;
  // Shows the board filled from the table; after every change of it.
  virtual void DisplayScore() = 0;
};

// What every room kind's policy does alike, kept by the policy it is made
// for: the first steps of its construction, the rows of characters that come
// and go, the disconnect box, the battle clock's "STime", and its own
// messages addressed with the main character.
//
// Lives with its policy, which lives with the room synchroniser. Main
// thread only.
class RoomBattlePolicyHelper {
 public:
  // The co-op policy's level-loaded key; the PVP kinds send the lobby's
  // "GReady".
  static constexpr std::string_view LevelLoadedKey = "LLoaded";
  static constexpr std::string_view StageTimeKey = "STime";
  static constexpr std::string_view DisconnectTitleKey = "UI_MsgBox_Confirm";
  static constexpr std::string_view DisconnectContentKey = "UI_PVP_Disconnect";

  // The first steps of a policy's construction: the policy becomes the
  // synchroniser's (without it owning it yet), the table gets a row per
  // player, the board shows, and the room hears {inLoadedKey: 1}. The score
  // board may be none.
  RoomBattlePolicyHelper(RoomControl& inRoom, RoomBattlePolicy& inPolicy, IRoomScoreBoard* inScores,
                         std::string_view inLoadedKey);
  RoomBattlePolicyHelper(const RoomBattlePolicyHelper&) = delete;
  RoomBattlePolicyHelper& operator=(const RoomBattlePolicyHelper&) = delete;

  RoomControl& Room() const { return room_; }

  // The character's row is connected, the policy's own steps run, the board
  // shows.
  void OnNewNetCharacter(GNetCharacter& inCharacter, const std::function<void()>& inOwnSteps = {});
  // The row is disconnected, but not for a monster, nor without a battle
  // root or once its battle has ended.
  void OnDestroyNetCharacter(GNetCharacter& inCharacter);
  // Before game over: a box whose answer (any) returns to the lobby.
  void OnConnectionClosed();

  // Sets the battle clock to the elapsed seconds of "STime" (a number or a
  // number as text) when the level has a stage timer; true when the message
  // carried such a time.
  static bool ApplyStageTime(const boost::json::object& inCommand);
  // Reads a score snapshot of the room into the score table; a snapshot
  // that is no object or cannot be read is logged under the tag and changes
  // nothing (false).
  static bool ApplyScoreSync(const boost::json::value& inScores, GNET::BattlePolicy::KingFightScoresData& ioScores,
                             std::string_view inTag);
  // "CI" and "ID" of the main character's networked character; false when
  // it has none.
  static bool SetOwnPackageInfo(boost::json::object& ioMessage);
  // A message of the policy's own, addressed with the main character; none
  // goes without one.
  void SendOwn(boost::json::object inMessage);

  // The signed-in account's id; the room connection's net id without an
  // account (the room protocol uses one id space).
  static std::string OwnAccountID();
  // The place of the id among the room players' ids sorted as text
  // (character by character, so "100" comes before "20"); -1 when absent.
  static int SortedPlayerIndex(const GNET::NetPlayerInfoMapType& inPlayers, const std::string& inScoreID);
  // The spawn point of that place among the level's player spawn points;
  // the first for a place outside them, none without any.
  static engine::GameObject* SpawnPointOf(const GNET::NetPlayerInfoMapType& inPlayers, const std::string& inScoreID);
  // The level design of the running battle, or none.
  static LevelDesignControl* Level();
  // Applies a room's stage result to the account copy; none does nothing.
  static void ApplyStageResult(const SceneResultData* inResult);
  static void BackLobby();
  // One entry ticket off the local inventory copy, when one is owned.
  static void TakeTicket(std::string_view inItemID);

 private:
  RoomControl& room_;
  RoomBattlePolicy& policy_;
  IRoomScoreBoard* scores_ = nullptr;
};
