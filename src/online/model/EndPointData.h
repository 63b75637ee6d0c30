#pragma once

#include "foundation/core/DateTime.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SceneStaticData;

namespace GNET::MatchRoom {

struct RoomDBInfo;

// A room server's address as matchmaking gives it. An empty ID asks for a
// new room on that server; otherwise it names the room to join.
struct EndPointData {
  std::string ID;
  std::string IP;
  std::string Domain;
  int32_t Port = 0;

  EndPointData() = default;
  // The room's server only: the room id stays empty.
  explicit EndPointData(const RoomDBInfo& inRoom);
};
BOOST_DESCRIBE_STRUCT(EndPointData, (), (ID, IP, Domain, Port))

// The room-list query.
struct QueryRoomInfo {
  std::string SceneId;
  std::string ActivityId;
};
BOOST_DESCRIBE_STRUCT(QueryRoomInfo, (), (SceneId, ActivityId))

// One open room of a room list.
struct RoomDBInfo {
  static constexpr std::string_view SceneIDKey = "SceneID";
  static constexpr std::string_view CountKey = "Count";
  static constexpr std::string_view GuildKey = "GuildID";

  std::string _id;
  int32_t ServerID = 0;
  std::optional<DateTime> Time;
  std::string SceneID;
  int32_t FightValue = 1;
  bool AutoMatch = false;
  std::string GuildID;
  std::string IP;
  std::string Domain;
  int32_t Port = 0;
  int32_t Count = 0;
  // The master's name or id, as the server fills it.
  std::string Master;
  std::vector<AccountSubInfo> Players;

  const ::SceneStaticData* SceneStaticData() const;
};
BOOST_DESCRIBE_STRUCT(RoomDBInfo, (),
                      (_id, ServerID, Time, SceneID, FightValue, AutoMatch, GuildID, IP, Domain, Port, Count, Master,
                       Players))

struct RoomDBInfoContainer {
  std::vector<RoomDBInfo> Infos;
};
BOOST_DESCRIBE_STRUCT(RoomDBInfoContainer, (), (Infos))

}  // namespace GNET::MatchRoom
