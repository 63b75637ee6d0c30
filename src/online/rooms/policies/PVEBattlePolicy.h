#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"
#include "online/model/KingFightScoresData.h"
#include "online/model/PVEResult.h"
#include "online/rooms/policies/RoomBattlePolicyHelper.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <string_view>

class RoomControl;

// The rules of co-op rooms (PVE stages, with the guild-boss, world-boss and
// abyss variants): everyone fights the stage's monsters together and cannot
// hit each other, the room master's client runs the monsters, the board
// shows each player's HP, and the room decides the end and sends the result,
// which becomes the stage kind's result screens.
//
// Made by the room synchroniser when the battle scene has set up its level;
// lives as long as that synchroniser. Its tasks run on the room connection
// object and end with it. Main thread only.
class PVEBattlePolicy : public RoomBattlePolicy, public IRoomScoreBoard {
 public:
  static constexpr std::string_view LevelLoadedKey = RoomBattlePolicyHelper::LevelLoadedKey;
  static constexpr std::string_view DeadEventKey = "Dead";
  static constexpr std::string_view GameOverKey = "GameOver";
  static constexpr std::string_view PVEStartKey = "PVEStart";
  static constexpr std::string_view ScoreSyncDataKey = "ScoreMap";
  static constexpr std::string_view StageTimeKey = RoomBattlePolicyHelper::StageTimeKey;
  static constexpr bool IsNeedGetReward = true;
  static constexpr std::string_view StartBuff = RoomBattlePolicy::StartBuff;
  static constexpr float kSnapshotSeconds = 0.8f;
  static constexpr float kResultDelaySeconds = 3;

  // The result screens of the boss and abyss rooms, which belong to the
  // guild and activity screens. Each gets the room's result and the way
  // back to the lobby; the guild-boss and world-boss ones check their own
  // data (and the world boss its stage) and show nothing without it.
  struct Hooks {
    std::function<void(const PVEResult&, std::function<void()> inBackLobby)> GuildBossLevelOver;
    std::function<void(const PVEResult&, std::function<void()> inBackLobby)> WorldBossLevelOver;
    // Also keeps the result's abyss record as the player's.
    std::function<void(const PVEResult&, std::function<void()> inBackLobby)> AbyssLevelOver;
  };
  static inline Hooks Neighbours;

  explicit PVEBattlePolicy(::RoomControl& inRoomControl);

  // A row's Score is the player's HP in ten-thousandths of the maximum.
  GNET::BattlePolicy::KingFightScoresData KingFightScoreData;
  // The master's snapshot waits while this is set.
  bool IsMonsterHitSync = true;
  ::RoomControl* const RoomControl;

  // No networked character but the monsters is alive.
  bool IsAllPlayerDead() const;

  CampEnum RemotePlayerCamp() const override { return CampEnum::PLAYER_CAMP; }
  bool IsRemotePlayerCanBeHit() const override { return false; }
  void OnSetRoomMaster(bool IsMaster) override;
  bool CheckReviveProcess(GNetCharacter& inCharacter) override;
  void OnRevive(GNetCharacter&, const boost::json::object&) override {}
  void OnDamaged(GNetCharacter& inCharacter, DamageInfo& inDamage) override;
  void OnCommand(GNetCharacter& inCharacter, const boost::json::object& inCommand) override;
  void OnCommand(const boost::json::object& inCommand) override;
  void OnNewNetCharacter(GNetCharacter& inCharacter) override;
  void OnDestroyNetCharacter(GNetCharacter& inCharacter) override { helper_.OnDestroyNetCharacter(inCharacter); }
  void OnLevelOver(bool) override {}
  void OnConnectionClosed() override { helper_.OnConnectionClosed(); }
  void OnCharacterDead(GNetCharacter&) override {}
  void OnChangeVisible(GNetCharacter& inCharacter) override;

  void Init(const GNET::NetPlayerInfoMapType& inPlayers) override { KingFightScoreData.Init(inPlayers); }
  void OnPlayerConnect(const std::string& inScoreID) override { KingFightScoreData.OnPlayerConnect(inScoreID); }
  void RemovePlayer(const std::string& inScoreID) override { KingFightScoreData.RemovePlayer(inScoreID); }
  void DisplayScore() override;

  // The row of the character's player gets its HP score; nothing for a
  // monster or a character that scores for no one.
  void SetHPValue(GNetCharacter& inCharacter);
  // {"Dead": the owner's net id}, as a command of the main character.
  void CmdOnPlayerDead(GNetCharacter& inCharacter);
  void OnPVEStart();

 private:
  engine::Task CoMasterSnapshot(std::weak_ptr<int> inAlive);
  static engine::Task ProcessLevelOver(std::weak_ptr<int> inAlive, PVEBattlePolicy* inPolicy, PVEResult inResult);
  void StartResult(const boost::json::value& inResult);

  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  RoomBattlePolicyHelper helper_;
};
BOOST_DESCRIBE_STRUCT(PVEBattlePolicy::Hooks, (), (GuildBossLevelOver, WorldBossLevelOver, AbyssLevelOver))
GAME_HOOKS(PVEBattlePolicy, Neighbours);
