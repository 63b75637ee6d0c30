#pragma once

#include "hosts/DevServer.h"
#include "rules/Authority.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class GameDays;

// What the quest routes read of the content: the quest rows, the item rows
// of the drops they pay (each at its least count, no dice), the item types
// and the stage types the evaluated quests look at. Empty without content:
// no quest exists.
struct QuestContent {
  struct Row {
    int id = 0;
    int mainType = 0;
    int type = 0;
    int value = 0;
    int value2 = 0;
    std::string condition = ">=";
    int preTask = 0;
    int days = 0;
    std::vector<std::string> drops;
  };
  using Grant = FixedDrop;
  std::map<int, Row> rows;
  std::map<std::string, std::vector<Grant>, std::less<>> drops;
  std::map<std::string, int, std::less<>> itemTypes;
  std::map<std::string, int, std::less<>> stageTypes;
};

QuestContent ReadQuestContent(const std::filesystem::path& inContent);

// The quest types (the quest table's Type) the routes count, with the two
// values of a report as the client reports each to its own copy: a count
// quest adds the first; a keyed quest (a row with Value2) adds the second
// when the first is its key (a stage id, a hero id, an exchange kind).
inline constexpr int kQuestGetMoney = 1;
inline constexpr int kQuestCostMoney = 2;
inline constexpr int kQuestGetGold = 3;
inline constexpr int kQuestCostGold = 4;
inline constexpr int kQuestStageCountEasy = 11;
inline constexpr int kQuestStageCountNormal = 12;
inline constexpr int kQuestStageCountHard = 13;
inline constexpr int kQuestCostEnergy = 15;
inline constexpr int kQuestPetTouchHead = 21;
inline constexpr int kQuestEquipAddClass = 29;
// Keyed by the stage id.
inline constexpr int kQuestStageCount = 32;
inline constexpr int kQuestStageCountAll = 34;
inline constexpr int kQuestRuneUpgradeLevel = 60;
inline constexpr int kQuestSkillUpgradeCount = 65;
// Keyed by the hero id.
inline constexpr int kQuestSkillUpgradeCountRole = 66;
inline constexpr int kQuestPetQuestCount = 67;
inline constexpr int kQuestEquipAddExpCount = 70;
inline constexpr int kQuestRuneAddExpItemCount = 83;
inline constexpr int kQuestHeroDrink = 86;
inline constexpr int kQuestPetEat = 87;
inline constexpr int kQuestEquipAddExpItemCount = 89;
inline constexpr int kQuestStoreSummonTimes = 100;
inline constexpr int kQuestGemUpgradeTimes = 101;
// Keyed by what was made: 0 anything, 1 a gem, 2 an equipment material, 3 a
// skill material, 4 an equipment piece.
inline constexpr int kQuestItemExchange = 102;

// Notes on the account what the request did that quests count; the quest
// routes count the notes of a request that was done, and drop those of one
// refused. The notes are the account's server-only member, made before the
// request's route runs (OpenQuestNotes), so noting moves no value a route
// holds a reference to.
void NoteQuestProgress(boost::json::object& ioAccount, int inType, std::int64_t inValue, std::int64_t inValue2 = 0);
void OpenQuestNotes(boost::json::object& ioAccount);

// Whether a quest (the row of that id) holding that value is complete, by
// its row's target and comparison; false for an unknown quest.
bool IsQuestComplete(const QuestContent& inContent, int inQuestID, std::int64_t inValue);

// Runs a handler on the account a request names, under the account store's
// lock; a GM route is refused there for every account that is no GM.
using QuestAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using QuestAccountAccess = std::function<DevServer::Handler(QuestAccountHandler)>;
// Adds units of an item to the account as the other routes do; the answer
// is the granted entry.
using QuestGrant =
    std::function<boost::json::object(boost::json::object& inAccount, const std::string& inItemID, std::int64_t inCount)>;

// The quest and tutorial routes:
//   - "QuestHandler." each account's finished bits ("QuestProgress", which
//     the login answer carries) and the values of its quests. The list holds
//     the rows the server counts whose pre-task is finished and that are not
//     finished themselves (a daily quest stays listed, as rewarded). The
//     server counts what its routes noted (NoteQuestProgress) and each
//     request's gains and costs of coins, diamonds and energy toward the open
//     rows, through the counter returned here, which the account routes run
//     at the end of each request; it counts a claimed daily quest for the
//     "daily quests claimed" rows, completes the "automatic" rows at once,
//     values the month-card rows by the cards the account holds, and values
//     the quests the client evaluates that it can read off the account
//     (account level, guild, stage stars and progress, pet levels). The
//     guild activity quest a member holds counts the same reports. A claim
//     is refused with "Error No Quest", "Error Rewarded" or "Error Not
//     Complate"; else it pays the row's drops and sets the bit.
//   - "TeachingHandler.SaveTeaching" sets the tutorial's bit of the
//     account's "TeachingData"; the two GM routes (Authority.h: GM accounts
//     alone) clear one bit, or leave exactly bits 0 to the id.
// With the game days (GameDays.h), every new game day renews the account's
// daily quests: their values, their paid marks and their finished bits
// start again.
struct RequestGains {
  // Coins and diamonds gained (below 0: spent), energy spent.
  std::int64_t coins = 0;
  std::int64_t diamonds = 0;
  std::int64_t energySpent = 0;
};
// Counts a request's gains and notes on the account; a refused request
// (inDone false) counts nothing, and its notes go.
using QuestCounter = std::function<void(boost::json::object& ioAccount, const RequestGains& inGains, bool inDone)>;
QuestCounter RegisterQuestRoutes(DevServer& inServer, const QuestAccountAccess& inAccess,
                                 std::shared_ptr<const QuestContent> inContent, QuestGrant inGrant,
                                 GameDays* inDays = nullptr);

}  // namespace devserver
