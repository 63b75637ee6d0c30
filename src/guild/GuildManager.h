#pragma once

#include "guild/model/GuildData.h"
#include "guild/model/GuildReplies.h"
#include "items/model/CreateItemResult.h"
#include "net/WWWError.h"
#include "startup/model/AccountData.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AccountManager;

namespace Guild {

// The "GuildHandler" requests of one login: founding, joining and leaving a
// guild, join requests, roles, guild settings, skills, level-ups and the
// daily check-in; the account's guild state follows the replies.
//
// Every operation reports once through its callback after the reply has
// been handled: (none, result) on success, (the error, none) on failure; a
// failure changes no stored state, and an empty reply where a record is
// due counts as one. The server authorises every operation:
// the role checks of the screens only decide what they offer.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class GuildManager {
 public:
  static constexpr std::string_view GuildError = "GuildError";
  // Ends in a blank, as the server sends it.
  static constexpr std::string_view GuildJoinNotAllowError = "GuildJoinNotAllowError ";
  static constexpr std::string_view CheckinError = "Checked Error";
  static constexpr std::string_view RewardError = "Rewarded Error";
  static constexpr std::string_view LeaderError = "LeaderError";
  static constexpr std::string_view JoinNotExistError = "JoinNotExist";
  static constexpr std::string_view HaveGuildError = "HaveGuildError";
  static constexpr std::string_view NameFilterError = "NameFilterError";
  static constexpr std::string_view InheritDaysError = "InheritDaysError";
  static constexpr std::string_view PermissionCheckError = "PermissionCheckError";
  static constexpr std::string_view AppointIsLeaderError = "AppointIsLeaderError";
  static constexpr std::string_view QueryStepKey = "QueryStep";
  static constexpr std::string_view GuildIDKey = "_id";
  static constexpr std::string_view GuildKey = "Guild";
  static constexpr std::string_view GuildNameKey = "GuildName";
  static constexpr std::string_view GuildCheckinDayKey = "Day";
  static constexpr std::string_view GuildCheckinKey = "Checkined";
  static constexpr std::string_view GuildRewardKey = "Rewarded";
  static constexpr std::string_view GuildLeaderIDKey = "Leader";
  static constexpr std::string_view GuildViceLeaderIDKey = "ViceLeader";
  static constexpr std::string_view GuildLeaderNameKey = "LeaderName";
  static constexpr std::string_view JoinIDKey = "JoinID";
  static constexpr std::string_view MemberIDKey = "MemberID";
  static constexpr std::string_view MemberCountKey = "Count";
  static constexpr std::string_view AccountGuildContributeKey = "GuildContribute";
  static constexpr std::string_view AccountGuildEnergy = "GuildEnergy";
  static constexpr std::string_view PointKey = "Point";
  static constexpr std::string_view LevelKey = "Level";
  static constexpr std::string_view IconKey = "Icon";
  static constexpr std::string_view SkillsKey = "Skills";
  static constexpr std::string_view SkillIndexKey = "SkillIndex";
  static constexpr std::string_view DescriptionKey = "Description";
  static constexpr std::string_view AnnounceKey = "Announce";
  static constexpr int32_t QueryGuildCount = 100;
  static constexpr int32_t MaxJoinRequest = 10;
  static constexpr std::string_view IsSystemGuildKey = "IsSystemGuild";
  static constexpr std::string_view SystemGuildName = "SystemGuild";
  // The member limit of a guild whose level has no table row.
  static constexpr int32_t MemberCount = 30;
  static constexpr int32_t InheritDays = 7;
  static constexpr std::string_view ExamineTypeKey = "ExamineType";

  using ErrorCallback = std::function<void(const WWWError*)>;
  template <class T>
  using ResultCallback = std::function<void(const WWWError*, const T*)>;

  explicit GuildManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The members of the account's guild in display order (leader,
  // vice-leader, the account, then the server's order); none before the
  // first member query and after leaving the guild.
  std::optional<::AccountInfoList> GuildMembers;
  // The guild's check-in picture of the last member query or check-in;
  // leaving the guild keeps it.
  std::optional<Guild::GuildCheckinDataResult> GuildCheckinDataResult;
  // The guild list of the last QueryAccountJoinRequests.
  Guild::QueryAllGuildResult QueryAllGuildResult;

  ::AccountData* AccountData() const;

  void CreateGuild(const GuildData& inGuild, ResultCallback<GuildData> inCallback);
  void DeleteGuild(ErrorCallback inCallback);
  // Asks to join; when the guild takes the account at once, the members are
  // asked again before the callback runs.
  void JoinGuild(const std::string& inGuild, ErrorCallback inCallback);
  // The players asking to join the account's guild.
  void QueryGuildJoinRequests(ResultCallback<::AccountInfoList> inCallback);
  // A page of guilds to join; kept in QueryAllGuildResult.
  void QueryAccountJoinRequests(int32_t inStep, ResultCallback<Guild::QueryAllGuildResult> inCallback);
  // Guilds by name, highest level first, then most members; not kept.
  void QueryAccountJoinRequestByName(const std::string& inName,
                                     ResultCallback<Guild::QueryAllGuildResult> inCallback);
  void DeleteGuildJoinRequests(const std::string& inAccount, ResultCallback<::AccountInfoList> inCallback);
  void DeleteGuildJoinRequestsAll(ResultCallback<::AccountInfoList> inCallback);
  void DeleteAccountJoinRequests(const std::string& inGuild, ErrorCallback inCallback);
  void ConfirmJoin(const std::string& inAccountID, ErrorCallback inCallback);
  void ConfirmJoinAll(ResultCallback<::AccountInfoList> inCallback);
  // Asks to join the guild of the player of that name (the route names the
  // player by display name). (false, the error's message) on a failure;
  // (true, "") once done, after the members were asked again when the
  // answer carries the guild.
  void JoinFriendGuild(const std::string& inName, std::function<void(bool, const std::string&)> inCallback);
  void Promotion(const std::string& inID, ErrorCallback inCallback);
  void Inherit(const std::string& inID, ErrorCallback inCallback);
  void Appoint(const std::string& inID, ErrorCallback inCallback);
  // The members, the guild and the check-in picture; the account's guild
  // follows the reply, and the check-in is reported to the quests.
  void QueryAllMember(ResultCallback<GuildMembersResult> inCallback);
  void LeaveGuild(ErrorCallback inCallback);
  void KickMember(const std::string& inMemberID, ErrorCallback inCallback);
  void UpdateGuildInfo(const GuildData& inGuild, ResultCallback<GuildData> inCallback);
  void SkillLevelUp(int32_t inSkillIndex, ResultCallback<GuildData> inCallback);
  void LevelUp(ResultCallback<GuildData> inCallback);
  void UpdateGuildExamineType(eExamineType inType, ResultCallback<GuildData> inCallback);
  // The day's check-in; the granted items go to the inventory.
  void GetCheckinReward(ResultCallback<CreateItemResult> inCallback);
  // GM console requests; the server grants them to GM accounts only.
  void GM_DeleteGuildByName(const std::string& inGuild, ErrorCallback inCallback);
  void GM_AddPoint(int32_t inPoint, ErrorCallback inCallback);
  void GM_CheckinDay(ErrorCallback inCallback);

  // The display order of a member list (see GuildMembers).
  static void OrderMembers(std::vector<::AccountInfo>& ioMembers, const GuildData& inGuild, std::string_view inSelf);
  // Highest Level first, then highest Count.
  static void SortSearch(std::vector<GuildData>& ioGuilds);

 private:
  void Send(std::string_view inRoute, boost::json::object inBody,
            std::function<void(const WWWError*, const boost::json::object*)> inHandler);
  // A request whose reply is a guild record stored as the account's guild.
  void SendStoringGuild(std::string_view inRoute, boost::json::object inBody, ResultCallback<GuildData> inCallback);
  void SendPlain(std::string_view inRoute, boost::json::object inBody, ErrorCallback inCallback);
  void SendMembers(std::string_view inRoute, boost::json::object inBody, ResultCallback<::AccountInfoList> inCallback);
  void StoreGuild(const GuildData& inGuild);
  void ReportCheckin(const GuildCheckinData& inCheckin);
  boost::json::object OwnID() const;
};

}  // namespace Guild
