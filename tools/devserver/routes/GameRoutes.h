#pragma once

#include "routes/ActivityRoutes.h"
#include "rules/Authority.h"
#include "hosts/DevServer.h"
#include "rules/Economy.h"
#include "rules/GameDays.h"
#include "routes/GmRoutes.h"
#include "routes/GuildRoutes.h"
#include "routes/QuestRoutes.h"
#include "routes/RoomRecordRoutes.h"
#include "routes/RoomRoutes.h"
#include "routes/SocialRoutes.h"
#include "routes/StoreRoutes.h"
#include "routes/TrialRoutes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The game routes the local server answers for the main job, with the least
// state that makes the client's flows real.
void RegisterGameRoutes(DevServer& inServer);
// As above; the stage routes answer "StaticData not found" for a stage id
// not among these (all ids are taken when the set is empty).
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs);

// One item of a stage's first-clear reward; item "1" is the coins.
using StageReward = FixedDrop;
using FirstClearRewards = std::map<std::string, std::vector<StageReward>, std::less<>>;
// As above; the first clear of a stage with an entry here grants those items
// and coins in place of the plain first-clear chest.
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs,
                        FirstClearRewards inFirstClearRewards);
// Everything the routes take from the content and the command line.
struct GameRoutesOptions {
  // Stage routes answer "StaticData not found" for a stage not among the
  // rules' ids (all ids are taken when there are none).
  StageRules stages;
  FirstClearRewards firstClear;
  // Switched on for every account; GM accounts have the GM switches too.
  std::set<int> featureSwitches;
  // The accounts GM routes answer; null: none.
  std::shared_ptr<GmAccounts> gmAccounts;
  // The stores of the content (StoreRoutes.h): the store routes and what the
  // login answer carries of them.
  StoreContent stores;
  // The friend, chat and mail routes' content (SocialRoutes.h): the mail
  // types, the chat ban rule and the word list.
  SocialContent social;
  // The quest routes' content (QuestRoutes.h): the quest rows and their drops.
  QuestContent quests;
  // The guild routes' content (GuildRoutes.h): the guild levels.
  GuildContent guilds;
  // The room server matchmaking points at (RoomRoutes.h); no matchmaking
  // routes without one.
  std::optional<RoomEndpoint> rooms;
  RoomContent roomContent;
  // The activity, world boss, abyss and ranking routes' content
  // (ActivityRoutes.h).
  ActivityContent activities;
  // What the room results are kept against (RoomRecordRoutes.h).
  RoomRecordContent roomRecords;
  // The expedition and tower routes' content (TrialRoutes.h).
  TrialContent trials;
  // The AI battle's scripted hits: each hero's normal skills.
  std::map<std::string, std::vector<std::string>, std::less<>> normalSkills;
  // What the GM console's grants give (GmRoutes.h).
  GmContent gm;
  // What stage clears pay and cost, energy and account levels (Economy.h).
  EconomyContent economy;
  // What turns over with the game days and weeks (GameDays.h): the
  // tickets' stacks and the ladders' weekly rows.
  GameDaysContent days;
  // The web page of the login bulletin: an address, or a path ("/News.html")
  // of a page this server serves itself (DevServer::Page); empty: none.
  std::string bulletinURL;
  // Checks the credentials of Google, Facebook and games-service sign-ins;
  // without a key every such sign-in is refused.
  SignInVerifier signIn;
};
void RegisterGameRoutes(DevServer& inServer, GameRoutesOptions inOptions);
// What the content folder gives the options: its stage rules, first-clear
// rewards, feature switches, stores and social content.
GameRoutesOptions ReadGameRoutesOptions(const std::filesystem::path& inContent);

// The first-clear rewards of the content's stages: the stage table's
// FirstPassDropID and the item rows of that drop in the drop table, each at
// its least count (the dev server rolls no dice). Stages without a drop, or
// whose drop has no item rows, have no entry; none without content.
FirstClearRewards ReadFirstClearRewards(const std::filesystem::path& inContent);

// What a new account starts with besides its hero and items: its diamonds
// (free ones, in the header), and the entry tickets of the player-against-
// player modes ("70", one per AI battle challenge or duel).
inline constexpr std::int64_t kNewAccountDiamonds = 100;
inline constexpr std::string_view kPVPEntryItem = "70";
inline constexpr std::int64_t kNewAccountPVPTickets = 5;
// The ticket a stage's sweep takes, one a run.
inline constexpr std::string_view kSweepTicketItem = "64";

// The switches of the lobby's own screens every account has: the
// announcement, the social-network friends, sharing, the custom gift
// store, the guild activity's quests and skills, the rewarded videos and the
// settings screen's players' forum.
inline const std::set<int> kLobbyFeatureSwitches = {6, 7, 10, 50, 137, 159, 1002};

// Puts the server time "Utc" (seconds since the epoch) first in a JSON
// object answer; error texts and other answers are left as they are.
void AddServerTime(Reply& ioReply, std::int64_t inUtcSeconds);

// One of the equipment, gem, recipe and rune routes ("EquipHandler.AddExp",
// "GemHandler.Upgrade", ...) run on an account as the server keeps it; the
// registered routes run it under the account lock. A refusal leaves the
// account as it was. Tests of the rules call it directly.
Reply EquipmentRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount);
// As above with the content's account levels, which cap a piece's level.
Reply EquipmentRoute(std::string_view inRoute, const EconomyContent& inEconomy, const boost::json::object& inData,
                     boost::json::object& ioAccount);

}  // namespace devserver
