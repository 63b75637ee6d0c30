#pragma once

#include "online/model/KingRankData.h"
#include "online/model/NetPlayerInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

namespace GNET::BattlePolicy {

// One room player's row of the room score table: who, how the player's
// connection stands, the score block, and the damage to or from the king not
// yet turned into points.
struct KingScoreRecord {
  enum class EState : int32_t { Connecting = 0, Connected = 1, DisConnect = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(EState, Connecting, Connected, DisConnect)

  KingScoreRecord() = default;
  // The player's id, name and head; every number 0, connecting.
  explicit KingScoreRecord(const NetPlayerInfo& inPlayer) : ScoreID(inPlayer.ID()) {
    ScoreData.Name = inPlayer.Name;
    ScoreData.HeadPic = inPlayer.HeadPic;
    ScoreData.HeadFrame = inPlayer.HeadFrame;
  }

  std::string ScoreID;
  // 64 bits: a long fight against a king with a large HP must not wrap.
  int64_t KingDamage = 0;
  int64_t DamageFormKing = 0;
  KingRankData ScoreData;
  EState State = EState::Connecting;
};
BOOST_DESCRIBE_STRUCT(KingScoreRecord, (), (ScoreID, KingDamage, DamageFormKing, ScoreData, State))

}  // namespace GNET::BattlePolicy
