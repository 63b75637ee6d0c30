/*
 * Fills a room player's record, either from the local account and its heroes or from a JSON team
 * list sent by the room. SetInfo appends to RoleIDs while SetRoles replaces them, so SetInfo
 * expects a record whose team is still empty.
 */
#include "online/model/NetPlayerInfo.h"

#include "hero/model/RoleData.h"

#include <fmt/format.h>

namespace GNET {

void NetPlayerInfo::SetInfo(const AccountData& inAccount, const std::vector<const RoleData*>& inRoles) {
  if (inAccount.Info) AccountSubInfo::SetInfo(*inAccount.Info);
  for (const RoleData* role : inRoles)
    if (role) RoleIDs.push_back(role->StaticID);
  if (inAccount.Guild) GuildName = inAccount.Guild->GuildName;
}

std::size_t NetPlayerInfo::SetRoles(const boost::json::array& inRoles) {
  RoleIDs.clear();
  for (const boost::json::value& role : inRoles) {
    // Checked before the push, so a list of 13 stores 10 and the return is 13 - 10 = 3.
    if (RoleIDs.size() == kMaxRoleIDs) break;
    RoleIDs.push_back(TextOf(role));
  }
  return inRoles.size() - RoleIDs.size();
}

std::string NetPlayerInfo::TextOf(const boost::json::value& inValue) {
  switch (inValue.kind()) {
    case boost::json::kind::string: return std::string(inValue.get_string());
    case boost::json::kind::int64: return std::to_string(inValue.get_int64());
    case boost::json::kind::uint64: return std::to_string(inValue.get_uint64());
    case boost::json::kind::double_: return fmt::format("{}", inValue.get_double());
    case boost::json::kind::bool_: return inValue.get_bool() ? "True" : "False";
    case boost::json::kind::null: return std::string();
    // Arrays and objects end up here and are kept as their JSON text.
    default: return boost::json::serialize(inValue);
  }
}

}  // namespace GNET
