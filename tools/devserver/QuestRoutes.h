#pragma once

#include "DevServer.h"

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
  struct Grant {
    std::string itemID;
    std::int64_t count = 0;
  };
  std::map<int, Row> rows;
  std::map<std::string, std::vector<Grant>, std::less<>> drops;
  std::map<std::string, int, std::less<>> itemTypes;
  std::map<std::string, int, std::less<>> stageTypes;
};

QuestContent ReadQuestContent(const std::filesystem::path& inContent);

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
//     server counts a claimed daily quest for the "daily quests claimed"
//     rows, completes the "automatic" rows at once, and values the quests
//     the client evaluates that it can read off the account (account level,
//     guild, stage stars and progress, pet levels); any other value stays
//     where it is. A claim is refused with "Error No Quest", "Error Rewarded"
//     or "Error Not Complate"; else it pays the row's drops and sets the bit.
//     The coins and diamonds an account gains count toward its open "get
//     coins" and "get diamonds" rows, through the counter returned here,
//     which the account routes run with each request's gain.
//   - "TeachingHandler.SaveTeaching" sets the tutorial's bit of the
//     account's "TeachingData"; the two GM routes (Authority.h: GM accounts
//     alone) clear one bit, or leave exactly bits 0 to the id.
// With the game days (GameDays.h), every new game day renews the account's
// daily quests: their values, their paid marks and their finished bits
// start again.
using QuestGainCounter = std::function<void(boost::json::object& ioAccount, std::int64_t inCoins, std::int64_t inDiamonds)>;
QuestGainCounter RegisterQuestRoutes(DevServer& inServer, const QuestAccountAccess& inAccess,
                                     std::shared_ptr<const QuestContent> inContent, QuestGrant inGrant,
                                     GameDays* inDays = nullptr);

}  // namespace devserver
