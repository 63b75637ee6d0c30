#pragma once

#include "foundation/core/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <boost/describe.hpp>

namespace GNET::MatchRoom {
struct EndPointData;
}

namespace RoomServer::Entry {

// One room server as the entry server and the matchmaking lists describe it.
struct ServerInfo {
  // The request key of the chosen region.
  static constexpr std::string_view RegionKey = "Region";

  int32_t _id = 0;
  int32_t Group = 0;
  // The host name; preferred over IP when set.
  std::string Domain;
  std::string IP;
  std::string InIP;
  int32_t Port = 0;
  // The server's load.
  int32_t Count = 0;
  int32_t Region = 1;
  std::string SaveURL;
  DateTime UpdateTime;
  int32_t FPS = 0;

  // UpdateTime is the game clock now.
  ServerInfo();
  explicit ServerInfo(const GNET::MatchRoom::EndPointData& inEndPoint);

  // Takes IP, Port and Domain.
  void SetEndPoint(const GNET::MatchRoom::EndPointData& inEndPoint);
  // The server's TCP endpoint: the first address a name look-up of Domain
  // gives, or, when Domain is empty or the look-up finds nothing, IP read as
  // a numeric address. None (logged) when neither gives an address. The
  // look-up blocks the caller.
  std::optional<asio::ip::tcp::endpoint> CreateIPPoint() const;
  // What a player may see of the server: no internal address, no frame rate.
  void ResetToPlayerData();
};
BOOST_DESCRIBE_STRUCT(ServerInfo, (), (_id, Group, Domain, IP, InIP, Port, Count, Region, SaveURL, UpdateTime, FPS))

struct ServerInfos {
  std::vector<ServerInfo> InfoList;
};
BOOST_DESCRIBE_STRUCT(ServerInfos, (), (InfoList))

// The room-server list the entry server sends.
struct ServerSetting {
  std::vector<ServerInfo> Servers;
};
BOOST_DESCRIBE_STRUCT(ServerSetting, (), (Servers))

}  // namespace RoomServer::Entry
