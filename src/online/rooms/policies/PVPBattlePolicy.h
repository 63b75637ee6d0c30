#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/runtime/Task.h"
#include "online/model/KingFightScoresData.h"
#include "online/rooms/policies/RoomBattlePolicyHelper.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

class RoomControl;

// The rules of the King battle: everyone in one arena, one player at a time
// the king, who wears a king buff and fights everyone else. The room names
// each king, keeps the score and sends it as snapshots, and ends the battle;
// this policy turns that into camps, messages, re-spawns, the board and the
// result window.
//
// Made by the room synchroniser when the battle scene has set up its level;
// lives as long as that synchroniser. The start task runs on the room
// connection object, the re-spawns on the battle root. Main thread only.
class PVPBattlePolicy : public RoomBattlePolicy, public IRoomScoreBoard {
 public:
  static constexpr std::string_view KingKey = "King";
  static constexpr std::string_view OldKingObjectIDKey = "OKing";
  static constexpr std::string_view ScoreSyncDataKey = "ScoreMap";
  static constexpr std::string_view GotScoreKey = "GotScore";
  static constexpr std::string_view PlusScoreKey = "PlusScore";
  static constexpr std::string_view RankScoreKey = "RankScore";
  static constexpr std::string_view IsGameOverKey = "GameOver";
  static constexpr std::string_view StageTimeKey = RoomBattlePolicyHelper::StageTimeKey;
  static constexpr std::string_view GameStartKey = GNET::LobbyControl::GameStartKey;
  static constexpr std::string_view GameReadyKey = GNET::LobbyControl::GameReadyKey;
  // Seconds before a dead character stands at its spawn point again.
  static constexpr int CountDown = 5;
  static constexpr std::string_view PlayerEffectFile = "FX_KingTarget";
  static constexpr float kScoreDoubleSecondsLeft = 60;
  static constexpr float kLoadingPollSeconds = 0.1f;

  explicit PVPBattlePolicy(::RoomControl& inRoomControl);

  // NowKingScoreID is the current king.
  GNET::BattlePolicy::KingFightScoresData KingFightScoreData;
  ::RoomControl* const RoomControl;

  bool IsKingBattleStarted() const { return !KingFightScoreData.NowKingScoreID.empty(); }
  bool IsMainPlayerKing() const;

  CampEnum RemotePlayerCamp() const override { return CampEnum::PLAYER_CAMP; }
  bool IsRemotePlayerCanBeHit() const override { return true; }
  // The master change names no king here.
  void OnSetRoomMaster(bool) override {}
  bool CheckReviveProcess(GNetCharacter& inCharacter) override;
  void OnRevive(GNetCharacter& inCharacter, const boost::json::object& inCommand) override;
  void OnDamaged(GNetCharacter& inCharacter, DamageInfo& inDamage) override;
  void OnCommand(GNetCharacter& inCharacter, const boost::json::object& inCommand) override;
  void OnCommand(const boost::json::object& inCommand) override;
  // Also puts a character bound after the crown on its side of it.
  void OnNewNetCharacter(GNetCharacter& inCharacter) override;
  void OnDestroyNetCharacter(GNetCharacter& inCharacter) override { helper_.OnDestroyNetCharacter(inCharacter); }
  void OnLevelOver(bool) override {}
  void OnConnectionClosed() override { helper_.OnConnectionClosed(); }
  void OnCharacterDead(GNetCharacter&) override {}
  void OnChangeVisible(GNetCharacter&) override {}

  void Init(const GNET::NetPlayerInfoMapType& inPlayers) override { KingFightScoreData.Init(inPlayers); }
  void OnPlayerConnect(const std::string& inScoreID) override { KingFightScoreData.OnPlayerConnect(inScoreID); }
  void RemovePlayer(const std::string& inScoreID) override { KingFightScoreData.RemovePlayer(inScoreID); }
  void DisplayScore() override;

  void OnGameStart();
  // The character turns to and stands at its player's spawn point.
  static void SetRandomPosition(GNetCharacter& inCharacter);
  void RPCSetKing(GNetCharacter& inNewKing, const boost::json::object& inCommand);
  void SetKing(GNetCharacter& inNewKing, const std::string& inBuff);
  void ProcessOldKing(GNetCharacter& inNewKing, GNetCharacter& inOldKing);
  // A snapshot that is no score record changes nothing.
  void RpcSyncScores(const boost::json::value& inScores);
  void ProcessLevelOver();
  // Expires with the policy, for windows that read it later.
  std::weak_ptr<int> Alive() const { return life_; }

 private:
  void ShowStartKingMessage(GNetCharacter& inNewKing);
  // The character's camp under the crown: the king and the local main
  // player's side against the rest.
  void TakeSide(GNetCharacter& inCharacter) const;
  static engine::Task ProcessPVPGameStart(std::weak_ptr<int> inAlive, ::RoomControl* inRoom);
  static engine::Task ProcessPVPRevive(engine::Ref<GNetCharacter> inCharacter);

  // The buff each king got, by its network object: a later king may wear
  // another one, and the old king loses its own.
  std::map<std::string, std::string, std::less<>> kingBuffs_;
  // The crowned character, bound or not yet.
  engine::Ref<GNetCharacter> king_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  RoomBattlePolicyHelper helper_;
};
