#pragma once

#include "online/model/KingRankData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class AccountManager;

// Matchmaking and room-server choice for one login, and the constants the
// room code shares (room sizes, error ids, lobby message keys).
// Owned by the account root it is made with. Main thread only.
class MatchRoomManager {
 public:
  static constexpr std::string_view FightValueNotEnoughError = "FightValueNotEnoughError";
  static constexpr std::string_view RoomNotFoundError = "RoomNotFoundError";
  static constexpr std::string_view RoomIDKey = "RoomID";
  static constexpr std::string_view AutoMatchKey = "AutoMatch";
  static constexpr std::string_view GetAIKey = "GetAI";
  static constexpr std::string_view AIDatasKey = "AIData";
  // Players of a co-op room and of a King PVP room.
  static constexpr int32_t PVECount = 4;
  static constexpr int32_t PVPCount = 4;

  explicit MatchRoomManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The world King ranking last loaded; empty until the rankings load it.
  std::vector<KingRankData> WorldKingRankDatas;
};
