#pragma once

#include "guild/model/GuildActivityQuestData.h"
#include "guild/model/GuildActivityQuestRecords.h"
#include "items/model/ItemData.h"
#include "net/WWWError.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class AccountManager;

// The "GuildActivityQuestHandler" requests of one login: the guild's and
// the member's weekly state, taking, giving up, resolving and resetting
// quests, and the two rankings. The manager caches the last replies; the
// server keeps the state and decides every outcome.
//
// A request fails on an error record and also on a reply holding
// "Error WeekDay" (the activity is closed today); a failure answers none
// and keeps every cache. The error ids reach no message here.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class GuildActivityQuestManager {
 public:
  static constexpr std::string_view QuestIDKey = "StaticID";
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view GuildKey = "Guild";
  static constexpr std::string_view ErrorNotLeader = "ErrorNotLeader";
  static constexpr std::string_view ErrorNoQuest = "ErrorNoQuest";
  // Spelled as the server spells it.
  static constexpr std::string_view ErrorHaveQuest = "ErrorHeveQuest";
  static constexpr std::string_view ErrorMemberInfo = "ErrorMemberInfo";
  static constexpr std::string_view ErrorQuestOver = "ErrorQuestOver";
  static constexpr std::string_view QuestKey = "NowQuest";
  static constexpr std::string_view QuestsKey = "Quests";
  static constexpr std::string_view QuestStaticIDkey = "NowQuest.StaticID";
  static constexpr std::string_view QuestValueKey = "NowQuest.QuestData.Value";
  static constexpr std::string_view ScoreKey = "Score";
  static constexpr std::string_view GIconKey = "GIcon";
  static constexpr std::string_view RewardKey = "IsReward";
  static constexpr int32_t WorldRankDataCount = 30;
  static constexpr std::string_view RewardMailID_Member = "200";
  static constexpr std::string_view RewardMailID_Guild = "201";

  // The record lives in the manager's cache; a change made through it stays
  // until the next reply replaces the cache.
  using GuildInfoCallback = std::function<void(::GuildActivityQuest_GuildInfo* inInfo)>;
  using MemberInfoCallback = std::function<void(::GuildActivityQuest_MemberInfo* inInfo)>;
  using MemberRankCallback = std::function<void(const GuildActivityQuestMemberRankData* inRank)>;
  using GuildRankCallback = std::function<void(const ::GuildActivityQuestGuildRankData* inRank)>;
  using ItemsCallback = std::function<void(const std::vector<ItemData>* inItems)>;

  explicit GuildActivityQuestManager(::AccountManager* inAccountManager);
  virtual ~GuildActivityQuestManager() = default;

  ::AccountManager* AccountManager = nullptr;
  std::optional<::GuildActivityQuest_GuildInfo> GuildActivityQuest_GuildInfo;
  std::optional<::GuildActivityQuest_MemberInfo> GuildActivityQuest_MemberInfo;
  std::optional<::GuildActivityQuestGuildRankData> GuildActivityQuestGuildRankData;
  // Sorted by Score, highest first.
  std::optional<GuildActivityQuestMemberRankData> GuildActivityQuestRankData;

  // The four queries answer from their cache at once unless forced or empty.
  void QueryGuildQuestInfo(bool inForce, GuildInfoCallback inCallback);
  // A reply naming "GuildError" or "ErrorMemberInfo" fails too.
  virtual void QueryMemberQuestInfo(bool inForce, MemberInfoCallback inCallback);
  void QueryMemberGuildRank(bool inForce, MemberRankCallback inCallback);
  void QueryGuildWorldRank(bool inForce, GuildRankCallback inCallback);
  // These answer once in every case; the caller redraws from the caches.
  void ResetQeust(int32_t inStaticID, std::function<void()> inCallback);
  void MemberGetQeust(int32_t inStaticID, std::function<void()> inCallback);
  void GiveUpQuest(std::function<void()> inCallback);
  // GM console request, sent as given: only the server grants it.
  void GMResetGuildActivityQuest(std::function<void()> inCallback);
  // The paid items go to the inventory before the callback gets them.
  void ResolveQuest(ItemsCallback inCallback);

  // The member's place in the cached member ranking by the cached member
  // score; -1 when either is not cached.
  int32_t GetMemberRank() const;
  // The own guild's world place as the server sent it; -1 uncached.
  int32_t GetGuildRank() const;

 private:
  // The reply when the request did not fail, else null.
  void Send(std::string_view inRoute, boost::json::object inBody,
            std::function<void(const boost::json::object*)> inHandler);
  void StoreResult(const GuildActivityQuestResult& inResult);
};
