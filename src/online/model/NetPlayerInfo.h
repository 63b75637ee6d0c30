#pragma once

#include "startup/model/AccountData.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoleData;

namespace GNET {

// One player of a room, as the lobby protocol carries it: the account summary
// first, then the team and the room flags.
//
// Session is the player's game-server session, sent with the create and join
// requests because the room server's protocol asks for it. It is never
// logged, the room server relays no record with it, and a record received
// from the room has it cleared.
struct NetPlayerInfo : AccountSubInfo {
  static constexpr std::string_view RoleIDsKey = "RoleIDs";
  // A team never has more heroes than this; longer lists from the room are
  // cut here.
  static constexpr std::size_t kMaxRoleIDs = 10;

  std::vector<std::string> RoleIDs;
  std::string EquipShowID;
  std::string GuildName;
  bool IsMaster = false;
  bool IsReady = false;
  bool ResponseRoom = false;
  bool IsAI = false;
  std::optional<std::string> Session;
  std::string NID;

  const std::string& ID() const { return AID; }
  // The account's summary, the heroes' character ids appended to RoleIDs in
  // order, and the guild's name when the account is in one.
  void SetInfo(const AccountData& inAccount, const std::vector<const RoleData*>& inRoles);
  // RoleIDs becomes the text form of each element ("101" for the number
  // 101), at most kMaxRoleIDs of them; returns how many were left out.
  std::size_t SetRoles(const boost::json::array& inRoles);

  // The text form of one JSON value as the team lists keep it.
  static std::string TextOf(const boost::json::value& inValue);
};
BOOST_DESCRIBE_STRUCT(NetPlayerInfo, (AccountSubInfo),
                      (RoleIDs, EquipShowID, GuildName, IsMaster, IsReady, ResponseRoom, IsAI, Session, NID))

}  // namespace GNET
