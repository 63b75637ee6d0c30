#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "online/model/KingFightScoresData.h"
#include "online/model/KingResult.h"
#include "online/rooms/policies/RoomBattlePolicyHelper.h"

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RoomControl;

// The rules of one-against-one rooms: one player's line-up (main hero and
// helpers) against another's, the other a real player or one the room runs
// as AI. The board shows each side's remaining HP; the room decides the
// winner. A versus intro stands before the fight.
//
// Made by the room synchroniser when the battle scene has set up its level;
// lives as long as that synchroniser. The start and end tasks run on the
// battle root, the fight's start on the room connection object. Main
// thread only.
class PVP1V1BattlePolicy : public RoomBattlePolicy, public IRoomScoreBoard {
 public:
  static constexpr std::string_view ScoreSyncDataKey = "ScoreMap";
  static constexpr std::string_view GotScoreKey = "GotScore";
  static constexpr std::string_view PlusScoreKey = "PlusScore";
  static constexpr std::string_view RankScoreKey = "RankScore";
  static constexpr std::string_view PVPStartKey = "PVPStart";
  static constexpr std::string_view SyncRolesKey = "SyncRoles";
  static constexpr std::string_view StageTimeKey = RoomBattlePolicyHelper::StageTimeKey;
  // How far right and left of the spawn point the line-up stands.
  static constexpr float kSideOffset = 2;
  static constexpr float kIntroCloseSeconds = 2;
  static constexpr float kIntroHideSeconds = 1;
  static constexpr float kResultDelaySeconds = 3;

  explicit PVP1V1BattlePolicy(::RoomControl& inRoomControl);

  // A row's Score is its side's HP in ten-thousandths.
  GNET::BattlePolicy::KingFightScoresData KingFightScoreData;
  ::RoomControl* const RoomControl;
  // In the order they appeared.
  std::vector<engine::Ref<GNetCharacter>> AllMyCharacters;
  std::vector<engine::Ref<GNetCharacter>> AllEnemyCharacters;

  CampEnum RemotePlayerCamp() const override { return CampEnum::ENEMY_CAMP; }
  bool IsRemotePlayerCanBeHit() const override { return true; }
  void OnSetRoomMaster(bool) override {}
  // No character is offered the stage's revive.
  bool CheckReviveProcess(GNetCharacter&) override { return true; }
  void OnRevive(GNetCharacter& inCharacter, const boost::json::object& inCommand) override;
  void OnDamaged(GNetCharacter& inCharacter, DamageInfo& inDamage) override;
  void OnCommand(GNetCharacter&, const boost::json::object&) override {}
  void OnCommand(const boost::json::object& inCommand) override;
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

  // The character's side gets its HP score: now HP over maximum HP of all
  // its characters, 0 while they have no HP at all.
  void ComputeScore(GNetCharacter& inCharacter);
  // Turns the character to its player's spawn point and places it: the
  // main hero on it, the others two units to its right or left.
  void SetPosition(GNetCharacter& inCharacter);
  void RpcSyncScores(const boost::json::value& inScores);

 private:
  static engine::Task ProcessGameStart(std::weak_ptr<int> inAlive, PVP1V1BattlePolicy* inPolicy);
  static engine::Task ProcessPVPStart(std::weak_ptr<int> inAlive, ::RoomControl* inRoom);
  static engine::Task ProcessLevelOver(std::weak_ptr<int> inAlive, PVP1V1BattlePolicy* inPolicy,
                                       PVP1V1Result inResult);

  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  RoomBattlePolicyHelper helper_;
};
