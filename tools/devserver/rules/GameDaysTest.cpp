// The game days and weeks as the server turns them over on its accounts: the
// rules over times, and what the routes answer of them on the shipped
// content.

#include "rules/AccountJson.h"
#include "world/GameClock.h"
#include "rules/GameDays.h"
#include "routes/GameRoutes.h"
#include "routes/QuestRoutes.h"
#include "routes/RoomRecordRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using devserver::Number;
using devserver::Text;
namespace json = boost::json;
using namespace std::chrono;

// A moment given in UTC, as the server's game clock (UTC+8) counts it.
std::int64_t GameTime(sys_days inDay, seconds inTime) {
  return (inDay + inTime).time_since_epoch().count() + devserver::kGameClockOffset;
}

devserver::GameDaysContent ShippedDays() {
  const std::filesystem::path content = engine::testing::ShippedContentFolder();
  devserver::GameDaysContent days = devserver::ReadGameDaysContent(content);
  days.economy = std::make_shared<const devserver::EconomyContent>(devserver::ReadEconomyContent(content));
  return days;
}

TEST(GameDays, ScoreLevelsFollowTheRewardTablesBands) {
  const std::pair<std::int64_t, std::int64_t> kLevels[] = {{-1, 0},   {0, 1},    {299, 1},  {300, 2},
                                                           {2399, 7}, {2400, 8}, {99999, 8}};
  for (const auto& [points, level] : kLevels) EXPECT_EQ(devserver::ScoreLevel(points), level) << points;
}

// What one account played on a day (stage 104 at its three entries with a
// bought reset, two attempts of the holiday, 450 King points) and what is
// left of it when it is next looked at. The game day turns at midnight of
// UTC+8, the week on Monday.
TEST(GameDays, TheDayTurnsAtMidnightOfTheGameClockAndTheLaddersWeekOnMonday) {
  constexpr sys_days kSunday = 2024y / March / 10;
  struct Case {
    const char* what;
    std::int64_t played;
    std::int64_t looked;
    bool newDay;
    bool newWeek;
  };
  const Case cases[] = {
      {"Sunday 10:00, then 23:59:59", GameTime(kSunday, 2h), GameTime(kSunday, 15h + 59min + 59s), false, false},
      {"Sunday 23:59:59, then Monday 00:00", GameTime(kSunday, 15h + 59min + 59s), GameTime(kSunday, 16h), true, true},
      {"Monday 00:00, then 23:59:59", GameTime(kSunday, 16h), GameTime(kSunday + days(1), 15h + 59min + 59s), false, false},
      {"Monday, then Tuesday", GameTime(kSunday, 18h), GameTime(kSunday + days(1), 16h), true, false},
      {"Monday, then the Sunday after", GameTime(kSunday, 18h), GameTime(kSunday + days(7), 15h), true, false},
      {"Sunday, then three weeks on", GameTime(kSunday, 2h), GameTime(kSunday + days(20), 3h), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    devserver::GameDays turns(ShippedDays());
    json::object account{{"Info", {{"_id", "a"}, {"CUID", "100001"}}},
                         {"Scenes", json::array{json::object{{"SceneID", "104"}, {"StarString", "111"}}}},
                         {"ActivityDatas", json::array{json::object{{"Activity", "401"}}}}};
    turns.BringUpToDate(account, c.played);
    json::object& scene = account.at("Scenes").as_array()[0].as_object();
    scene["ToDayTimes"] = 3;
    scene["ResetTimes"] = 1;
    account.at("ActivityDatas").as_array()[0].as_object()["Count"] = 2;
    account["DevKingScore"] = 450;

    turns.BringUpToDate(account, c.looked);
    const json::object& after = account.at("Scenes").as_array()[0].as_object();
    EXPECT_EQ(Number(after, "ToDayTimes"), c.newDay ? 0 : 3);
    EXPECT_EQ(Number(after, "ResetTimes"), c.newDay ? 0 : 1);
    EXPECT_EQ(Text(after, "StarString"), "111") << "the stars stay";
    EXPECT_EQ(Number(account.at("ActivityDatas").as_array()[0].as_object(), "Count"), c.newDay ? 0 : 2);
    EXPECT_EQ(Number(account, "DevKingScore"), c.newWeek ? 0 : 450);
    EXPECT_EQ(turns.PointsOf(account, devserver::WeeklyLadder::King, c.looked), c.newWeek ? 0 : 450);
    const json::value* mails = account.if_contains("DevMailsToCome");
    ASSERT_EQ(mails ? mails->as_array().size() : 0u, c.newWeek ? 1u : 0u);
    if (!c.newWeek) continue;
    // 450 points are level 2: the week row of levels 2 to 4 (drop 9101),
    // for the week the points were played in.
    const json::object& mail = mails->as_array()[0].as_object();
    EXPECT_EQ(Text(mail, "_id"), "a-King-week-" + std::to_string(devserver::WeekOf(c.played)));
    EXPECT_EQ(mail.at("Items"), json::value(json::object{{"1", 300}, {"3001", 2}}));
    EXPECT_EQ(mail.at("Contents"), json::value(json::array{"UI_KingReward_Level_4"}));
    EXPECT_EQ(mail.at("Titles"), json::value(json::array{"King Battle"}));
    turns.BringUpToDate(account, c.looked + 3600);
    EXPECT_EQ(account.at("DevMailsToCome").as_array().size(), 1u) << "a week is paid once";
  }
}

TEST(GameDays, AWeekWithoutPointsPaysNothingAndTicketsStopAtTheirStack) {
  devserver::GameDays turns(ShippedDays());
  constexpr sys_days kMonday = 2024y / March / 11;
  json::object account{{"Info", {{"_id", "a"}}}};
  turns.BringUpToDate(account, GameTime(kMonday, 2h));
  EXPECT_EQ(devserver::HeldUnits(account, "65"), 5) << "a first look fills the King tickets' stack";
  EXPECT_EQ(turns.TicketRoom(account, "65"), 0);
  devserver::TakeOneUnit(account, "70");
  EXPECT_EQ(turns.TicketRoom(account, "70"), 1);
  EXPECT_EQ(turns.TicketRoom(account, "3001"), std::nullopt) << "no ticket";
  turns.BringUpToDate(account, GameTime(kMonday + days(7), 2h));
  EXPECT_FALSE(account.contains("DevMailsToCome"));
}

// The daily quests start again each game day; an achievement stays done.
TEST(GameDays, ANewDayRenewsTheDailyQuests) {
  devserver::DevServer server;
  devserver::GameDays turns;
  json::object account{{"Info", {{"_id", "a"}, {"Level", 10}}}};
  devserver::RegisterQuestRoutes(
      server,
      [&account](devserver::QuestAccountHandler inHandler) -> devserver::DevServer::Handler {
        return [&account, inHandler](const devserver::ReceivedRequest& inRequest) { return inHandler(inRequest, account); };
      },
      std::make_shared<const devserver::QuestContent>(
          devserver::ReadQuestContent(engine::testing::ShippedContentFolder())),
      [](json::object&, const std::string& inItem, std::int64_t inCount) {
        return json::object{{"_StaticID", inItem}, {"Count", inCount}};
      },
      &turns);
  const auto call = [&](const std::string& inRoute, json::object inData = {}) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    request.data = std::move(inData);
    return server.HandlerOf(inRoute)(request).body;
  };
  const auto listed = [&](int inQuest) {
    const json::value list = json::parse(call("QuestHandler.QueryAllQuest"));
    for (const json::value& quest : list.at("Quests").as_array())
      if (quest.at("StaticID") == inQuest) return Number(quest.as_object(), "Rewarded");
    return std::int64_t{-1};
  };
  // 1006 completes itself; 2003 asks for account level 5.
  ASSERT_EQ(call("QuestHandler.ComplateQuest", {{"StaticID", 1006}}).rfind('{', 0), 0u);
  ASSERT_EQ(call("QuestHandler.ComplateQuest", {{"StaticID", 2003}}).rfind('{', 0), 0u);
  EXPECT_EQ(listed(1006), 1);
  turns.BringUpToDate(account, devserver::GameNow() + 86400);
  EXPECT_EQ(listed(1006), 0) << "the daily quest is open again";
  EXPECT_EQ(call("QuestHandler.ComplateQuest", {{"StaticID", 1006}}).rfind('{', 0), 0u);
  EXPECT_EQ(call("QuestHandler.ComplateQuest", {{"StaticID", 2003}}).rfind("Error Rewarded", 0), 0u)
      << "the achievement stays paid";
}

// The game routes on the shipped content with their matchmaking: the GM's
// next week ends the duel's week at once, pays the GM's week by its row in
// a mail, once, and leaves every other account's points of that week off
// the board until that account's own next request pays them.
TEST(GameDays, TheGMsNextWeekPaysTheDuelsWeekOnceInAMail) {
  devserver::DevServer server;
  devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder());
  options.gmAccounts = std::make_shared<devserver::GmAccounts>();
  options.gmAccounts->AddName("Gale");
  options.rooms = devserver::RoomEndpoint{1, {}, {}};
  devserver::RegisterGameRoutes(server, std::move(options));
  const auto keeper = devserver::RoomRecordKeeper(server);
  const auto raw = [&](const std::string& inAID, const std::string& inRoute, json::object inData = {}) {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    if (!inAID.empty()) inData["AID"] = inAID;
    request.data = std::move(inData);
    return server.HandlerOf(inRoute)(request).body;
  };
  const auto call = [&](const std::string& inAID, const std::string& inRoute, json::object inData = {}) {
    boost::system::error_code ec;
    const json::value answer = json::parse(raw(inAID, inRoute, std::move(inData)), ec);
    return ec || !answer.is_object() ? json::object{} : answer.as_object();
  };
  const auto signUp = [&](const std::string& inName) {
    const std::string id = Text(call("", "AccountHandler.Login", {{"DeviceID", "device-of-" + inName}}).at("Info").as_object(), "_id");
    call(id, "AccountHandler.SetName", {{"Name", inName}});
    // A won duel: 90 points, level 1.
    EXPECT_TRUE(keeper({{"AID", id}, {"Kind", "Duel"}, {"Scene", "2102"}, {"Win", true}}));
    return id;
  };
  const std::string gm = signUp("Gale");
  const std::string other = signUp("Moss");
  const auto weekMails = [&](const std::string& inAID) {
    json::array mails;
    const json::object box = call(inAID, "MailHandler.QueryAllMail");
    for (const json::value& mail : box.at("Mails").as_array())
      if (Text(mail.as_object(), "_id").find("-Duel-week-") != std::string::npos) mails.push_back(mail);
    return mails;
  };
  const auto board = [&](const std::string& inAID) { return call(inAID, "MatchRoomHandler.QueryPVP1V1RankRankDatas"); };
  ASSERT_EQ(board(gm).at("Ranks").as_array().size(), 2u);

  ASSERT_EQ(raw(gm, "MatchRoomHandler.GMPVP1V1NextWeek"), "{}");
  EXPECT_EQ(Number(board(gm).at("PlayerData").as_object(), "Value"), 0);
  EXPECT_TRUE(board(gm).at("Ranks").as_array().empty()) << "last week's points are off the board";
  const json::array paid = weekMails(gm);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].at("Items"), json::value(json::object{{"1", 300}, {"3001", 2}})) << "the PVP1V1 row of levels 1 to 4";
  EXPECT_EQ(paid[0].at("Titles"), json::value(json::array{"Duel"}));

  // Taking it pays into the wallet and the bag.
  const std::int64_t coins = Number(call(gm, "AccountHandler.Login").at("Info").as_object(), "Money");
  call(gm, "MailHandler.ReceiveMail", {{"_id", paid[0].at("_id")}});
  EXPECT_EQ(Number(call(gm, "AccountHandler.Login").at("Info").as_object(), "Money"), coins + 300);
  call(gm, "MatchRoomHandler.GMPVP1V1NextWeek");
  EXPECT_TRUE(weekMails(gm).empty()) << "the taken mail left the box, and a week of no points pays nothing";
  EXPECT_EQ(weekMails(other).size(), 1u) << "the other account's week is paid with its next request";
  EXPECT_EQ(weekMails(other).size(), 1u) << "once";
}

// The ladders kept in order against the board read the long way (every
// account's points of the week, the most first, of equal points the lower
// id first), through points that rise and fall, accounts that come and go,
// marks of this week, of an earlier one and of none, ties, a GM's early
// end of a week and the clock's own turn of it.
TEST(WeeklyLadders, TheKeptOrderIsTheBoardEveryAccountsPointsMake) {
  auto days = std::make_shared<devserver::GameDays>();
  devserver::KeptMap<json::object> accounts;
  const devserver::WeeklyLadders ladders(accounts, days);
  std::int64_t now = GameTime(2024y / March / 12, 4h);
  std::mt19937 random(146);
  const auto pick = [&](int inBelow) { return static_cast<int>(random() % static_cast<unsigned>(inBelow)); };
  const auto idOf = [](int inIndex) { return "p" + std::to_string(10 + inIndex); };
  constexpr devserver::WeeklyLadder kLadders[] = {devserver::WeeklyLadder::King, devserver::WeeklyLadder::Duel};
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    const std::string id = idOf(pick(30));
    switch (pick(20)) {
      case 0:
        accounts.erase(id);
        break;
      case 1:
        days->EndWeek(kLadders[pick(2)]);
        break;
      case 2:
        now += 7 * 86400;
        break;
      default: {
        json::object& account = accounts[id];
        account["Info"] = json::object{{"_id", id}};
        const devserver::WeeklyLadder ladder = kLadders[pick(2)];
        // Few points, so that many tie.
        account[ladder == devserver::WeeklyLadder::King ? "DevKingScore" : "DevDuelScore"] = pick(8) - 2;
        const std::string name = ladder == devserver::WeeklyLadder::King ? "King" : "Duel";
        json::object& weeks = devserver::ObjectAt(devserver::ObjectAt(account, devserver::kServerOnlyKey), "Weeks");
        if (const int mark = pick(4); mark == 0)
          weeks.erase(name);
        else
          weeks[name] = days->WeekOf(ladder, now) - (mark == 1 ? 1 : 0);
      }
    }
    for (const devserver::WeeklyLadder ladder : kLadders) {
      std::vector<std::tuple<std::int64_t, std::string>> board;
      for (const auto& [key, account] : accounts)
        if (const std::int64_t points = days->PointsOf(account, ladder, now); points > 0) board.emplace_back(-points, key);
      std::sort(board.begin(), board.end());
      const std::vector<devserver::WeeklyLadders::Place> top = ladders.Top(ladder, now, 5);
      ASSERT_EQ(top.size(), std::min<std::size_t>(5, board.size()));
      for (std::size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(Text(devserver::InfoOf(*top[i].account), "_id"), std::get<1>(board[i])) << "place " << i + 1;
        EXPECT_EQ(top[i].points, -std::get<0>(board[i]));
        EXPECT_EQ(top[i].rank, static_cast<std::int64_t>(i + 1));
      }
      for (int i = 0; i < 30; ++i) {
        const auto held = std::find_if(board.begin(), board.end(), [&](const auto& row) { return std::get<1>(row) == idOf(i); });
        const devserver::WeeklyLadders::Place place = ladders.PlaceOf(ladder, now, idOf(i));
        EXPECT_EQ(place.rank, held == board.end() ? 0 : held - board.begin() + 1) << idOf(i);
      }
    }
  }
}

}  // namespace
