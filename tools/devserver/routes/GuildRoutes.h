#pragma once

#include "hosts/DevServer.h"
#include "rules/Economy.h"
#include "routes/QuestRoutes.h"
#include "routes/SocialRoutes.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// Feature switches on for every player: the lobby's guild button (3) and
// the hero packs (151).
inline const std::set<int> kGuildFeatureSwitches = {3, 151};

// What the guild routes read of the content: the guild level table's costs
// and member limits. Without content every guild is at a level of 30
// members that cannot rise.
struct GuildContent {
  struct Level {
    std::int64_t cost = 0;
    std::int64_t skillCost = 0;
    std::int64_t memberCount = 30;
  };
  std::map<std::int64_t, Level> levels;
  // The diamonds a new guild costs (the design constant CreateGuildGold).
  std::int64_t createGold = 500;
  // Guild activity skills: id to top level, and the points each level costs.
  std::map<std::string, std::int64_t, std::less<>> activitySkillMaxLv;
  std::map<std::int64_t, std::int64_t> activitySkillCosts;
  // Guild activity quests: row id to its quest id, the members' pool and
  // the guild's own quests.
  std::map<std::int64_t, std::int64_t> memberQuests;
  std::map<std::int64_t, std::int64_t> guildQuests;
  // The activity score a member earns by resolving a quest, by row id.
  std::map<std::int64_t, std::int64_t> questScores;
  // Daily donation quests by id: an item and its count, or (no item) a
  // number of bag stacks; level group and account levels.
  struct Donation {
    std::string itemID;
    std::int64_t count = 0;
    std::int64_t level = 1;
    std::int64_t minLevel = 1;
    std::int64_t maxLevel = 999;
    // The reward the row shows; empty pays contribution alone.
    std::string dropID;
  };
  std::map<std::int64_t, Donation> donations;
  // The contribution points ("20") one hand-in grants: a day's first
  // donation pays for a first activity skill level and a row of the guild
  // shop, so a new member can spend in both on the day it joins.
  std::int64_t donationContribution = 80;
  // The guild boss stages (GuildBossScenes); the first is the week's boss.
  std::vector<std::string> bossScenes;
  // The check-in rewards of each guild level: the check-ins of the day
  // before a row needs and its drop, in file order (by rising count).
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::string>>> checkinRewards;
  // The drop tables the check-in rewards roll from; none: no reward row
  // pays.
  std::shared_ptr<const EconomyContent> drops;
  // The quest rows a member's activity quest is done by; none: no quest is
  // done.
  std::shared_ptr<const QuestContent> quests;
};

// A member's contribution points, the member's own currency of the guild
// shop and the activity skills; and the guild points ("21") a check-in
// brings the member's guild, which pay its level and skill upgrades. Guild
// points are the guild's: they go to the guild's "Point", never into the
// member's bag, as the client's own copy takes them.
inline constexpr std::string_view kGuildContributionItem = "20";
inline constexpr std::string_view kGuildPointItem = "21";
inline constexpr std::int64_t kCheckinGuildPoints = 10;

GuildContent ReadGuildContent(const std::filesystem::path& inContent);
// The stages of the guild boss activities (activity type "Gboss"), in the
// stage table's order; none without content.
std::vector<std::string> GuildBossScenes(const std::filesystem::path& inContent);
// One room battle of a guild member against the guild's boss: the damage is
// added to the member's line (and so to the guild's side of the match).
// What was counted: 0 for an account without a guild or another stage.
std::int64_t KeepGuildBossDamage(boost::json::object& ioAccount, const GuildContent& inContent, std::string_view inScene,
                                 std::int64_t inDamage);

// The guilds the server keeps, each a JSON record of the client's guild
// fields plus "Members" and "Requests" (account ids) and "Checkins"
// (account id to the day of its last check-in), found by name, by the
// pieces of their names (every run of up to kNamePiece bytes, so a search
// reads only the guilds holding its rarest piece) and by the players asking
// to join, and listed a page at a time in id order.
struct GuildStore {
  static constexpr std::string_view kByName = "name";
  static constexpr std::string_view kByNamePiece = "name-piece";
  static constexpr std::string_view kByAsker = "asker";
  static constexpr std::size_t kNamePiece = 3;
  GuildStore();

  KeptMap<boost::json::object> guilds;
  Kept<std::int64_t> next = 1;
  std::shared_ptr<KeptOrder<boost::json::object, std::monostate>> listed;
};

// Runs a handler on the account a request names, with every account of the
// server, under the account store's lock.
using GuildAccountHandler =
    std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount, SocialAccounts& inAccounts)>;
using GuildAccountAccess = std::function<DevServer::Handler(GuildAccountHandler)>;
using GuildGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;

// The "GuildHandler." routes but the join by a player's name (a social
// route): founding a guild for diamonds (its name not another guild's),
// the guilds to join (a page of 100 from the client's "QueryStep", in id
// order, with those the player asked to join; or the first 100 whose name
// holds the text searched), joins as the guild's examine type
// says (at once, after the leader's word, or never), join requests, roles
// (the leader and the vice-leader alone may manage; the server checks, never
// the client), kicks, leaving (a leader only last), settings, level and skill
// level-ups paid with guild points, the daily check-in, and the GM routes
// (Authority.h: GM accounts alone). Refusals carry the client's error ids.
// Beside them, the guild's other handlers: "GuildBossHandler." (the week's
// match on the content's guild boss stage against a sample rival, the own
// side's damage its members' battles, empty rankings),
// "GuildActivityQuestHandler." (the members' activity quests, the
// guild's ranking of its members and the world's ranking of the guilds,
// the best 50 and the asker's guild's place) and "GuildActivitySkillHandler."
// (the member's skill levels, raised with contribution points "20" as the
// skill tables price them).
void RegisterGuildRoutes(DevServer& inServer, const GuildAccountAccess& inAccess,
                         std::shared_ptr<const GuildContent> inContent, GuildGrant inGrant);

// One of those routes on an account as the server keeps it, at a time on
// the game clock (seconds). Tests of the rules call it directly.
Reply GuildRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 SocialAccounts& ioAccounts, GuildStore& ioStore, const GuildContent& inContent, std::int64_t inNow,
                 const GuildGrant& inGrant);

// The "GuildQuestHandler." routes of a guild member: the day's offer (two
// quests of each level group the account level may take, rolled at the
// first request of a game day), hand-ins that take the stacks handed in and
// grant contribution, and the GM reset.
Reply GuildQuestRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                      const GuildContent& inContent, std::int64_t inNow, const GuildGrant& inGrant);

// One of the boss, activity quest and activity skill routes on an account.
// A resolved activity quest pays its score in contribution ("20"); the
// rankings read the members' scores of every account given (none: the
// account alone), a guild's score being its members' sum.
Reply GuildActivityRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                         const GuildContent& inContent, SocialAccounts* inAccounts = nullptr,
                         const GuildGrant& inGrant = GuildGrant());

}  // namespace devserver
