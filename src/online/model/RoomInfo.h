#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct SceneStaticData;

namespace GNET {

// One room as the room server describes it in its create and join replies.
// An empty ID means the client is not in a room.
struct RoomInfo {
  std::string ID;
  std::string SceneID;
  // Sent by the room server; the client reads nothing from it.
  int32_t FightValue = 0;
  bool AutoMatch = false;
  bool CanAI = false;

  // The stage row of SceneID, or null.
  const ::SceneStaticData* SceneStaticData() const;
  // The scene exists and belongs to an activity of the guild-boss kind.
  bool IsGuildBoss() const;
  bool IsWorldBoss() const;
  // Rooms whose start needs no one to press it: King, one against one and
  // abyss scenes.
  bool IsAutoStartRoom() const;
};
BOOST_DESCRIBE_STRUCT(RoomInfo, (), (ID, SceneID, FightValue, AutoMatch, CanAI))

}  // namespace GNET
