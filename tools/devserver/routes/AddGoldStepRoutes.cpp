/*
 * Runs the step, continued and ranked top-up events and the month cards, all on the totals, daily
 * amounts and target time that AddGoldRoutes keeps. Its own object in the account holds one shared
 * start time, the claims, the ends of the paid cards and a mark for the settled ranking.
 * AddGoldStepRoute picks the action by the full route name; the claim functions check against a
 * freshly updated record, mark the claim and then grant. PayTopUpRanking stands apart from the
 * requests: it is hooked to the new day and mails the ranking reward once the run is over.
 */
#include "routes/AddGoldStepRoutes.h"

#include "rules/AccountJson.h"
#include "AddGoldRoutes.h"
#include "world/GameClock.h"
#include "rules/GameDays.h"
#include "SocialRoutes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>

namespace devserver {

namespace {

// A separate object from the one AddGoldRoutes.cpp keeps under its constant of the same name; both
// constants are local to their files.
constexpr std::string_view kServerKey = "AddGoldEvents";
constexpr std::int64_t kDay = 24 * 3600;

struct Reward {
  const char* id;
  std::int64_t count;
};

// A claim takes one of the step's two rewards, named by its place counted from 1.
struct Step {
  // Also the step's key: requests and the record name a step by this number as text.
  std::int64_t target;
  const char* title;
  std::array<Reward, 2> rewards;
};

constexpr std::array<Step, 3> kSteps{{{300, "Step 1", {{{"3001", 1}, {"1", 5000}}}},
                                      {3000, "Step 2", {{{"3001", 3}, {"11", 5}}}},
                                      {6480, "Step 3", {{{"3001", 5}, {"50", 100}}}}}};

// Asks for a number of days in the run on which at least this many diamonds were topped up.
struct ContinueRow {
  const char* id;
  std::int64_t gold;
  std::int64_t days;
  Reward reward;
};

// With 100, 320 and 50 diamonds on three days, two days reach 100 and one reaches 300: C1 pays, C2
// lacks a third day and C3 a second.
constexpr std::array<ContinueRow, 3> kContinueRows{{{"C1", 100, 1, {"1", 2000}},
                                                    {"C2", 100, 3, {"3001", 2}},
                                                    {"C3", 300, 2, {"50", 50}}}};

// Covers the places from first to last, both included. The gold is the least total top-up for the
// reward, a condition apart from the place.
struct Band {
  std::int64_t first;
  std::int64_t last;
  std::int64_t gold;
  Reward reward;
};

// Kept from the best band down, with falling amounts, because RankingReward walks on from the
// account's own band to one whose amount it meets.
constexpr std::array<Band, 3> kBands{{{1, 3, 1000, {"50", 300}}, {4, 10, 500, {"50", 100}}, {11, 50, 100, {"1", 5000}}}};

struct Leader {
  const char* name;
  const char* guild;
  std::int64_t gold;
};

constexpr std::array<Leader, 3> kLeaders{{{"Sora", "Dawn", 5000}, {"Kai", "", 1200}, {"Lin", "Dawn", 1200}}};

boost::json::object& ServerOf(boost::json::object& account) { return ObjectAt(account, kServerKey); }

boost::json::object LangText(std::string_view inText) {
  return {{"ValueList", boost::json::array{{{"Lang", "ENG"}, {"Value", inText}}}}};
}

// The run's window, fixed at the account's first question.
void Window(boost::json::object& server, boost::json::object& table, std::int64_t inNow) {
  // The stored value already lies a day before the first question, so the run lasts seven days
  // from it. The step, continued and ranking tables share this one "Start": whichever is asked for
  // first sets the dates of all three.
  if (!server.contains("Start")) server["Start"] = inNow - kDay;
  table["StartTime"] = DateText(Number(server, "Start"));
  table["EndTime"] = DateText(Number(server, "Start") + 7 * kDay);
}

std::string StepKey(std::int64_t inTarget) { return std::to_string(inTarget); }

// Compares text, so only the exact decimal form matches: "300" finds the first step, "0300" finds
// none.
const Step* FindStep(std::string_view inKey) {
  for (const Step& step : kSteps)
    if (StepKey(step.target) == inKey) return &step;
  return nullptr;
}

boost::json::object StepTable(boost::json::object& server, std::int64_t inNow) {
  boost::json::object table{{"_id", "STEP1"}};
  Window(server, table, inNow);
  boost::json::array steps;
  for (const Step& step : kSteps) {
    boost::json::array rewards;
    // The index sent to the client counts from 1; ClaimStep takes the one off again.
    int index = 1;
    for (const Reward& reward : step.rewards)
      rewards.push_back({{"IndexID", index++}, {"ID", reward.id}, {"Count", reward.count}});
    steps.push_back({{"TargetValue", step.target},
                     {"TitleName_Lang", LangText(step.title)},
                     {"StepName_Lang", LangText(std::to_string(step.target) + " diamonds")},
                     {"RewardItems", std::move(rewards)}});
  }
  table["StepDatas"] = std::move(steps);
  return table;
}

// The run counts every diamond the account has topped up.
boost::json::object& StepRecord(boost::json::object& account) {
  const std::int64_t total = TopUpTotal(account);
  boost::json::object& record = ObjectAt(ServerOf(account), "Step");
  // The claims are an object from the step's key to the reward picked, such as "300" with 2, and
  // not a list as in the continued event.
  if (!record.contains("RewardedIndexID")) {
    record["TableID"] = "STEP1";
    record["RewardedIndexID"] = boost::json::object{};
  }
  // Refreshed on each call, so ClaimStep can test the target on the record it gets back.
  record["AccumulateAddGold"] = total;
  return record;
}

boost::json::object ContinueTable(boost::json::object& server, std::int64_t inNow) {
  boost::json::object table{{"_id", "CONT1"}};
  Window(server, table, inNow);
  boost::json::array rows;
  for (const ContinueRow& row : kContinueRows)
    rows.push_back({{"ID", row.id},
                    {"TargetGold", row.gold},
                    {"Day", row.days},
                    {"Rewards", boost::json::array{{{"ID", row.reward.id}, {"Count", row.reward.count}}}}});
  table["Settings"] = std::move(rows);
  return table;
}

// The day of the year (1 to 366) of a time on the game clock.
std::string DayOfYearKey(std::int64_t inSeconds) {
  using namespace std::chrono;
  // The days since 1 January plus one. For 10 March 2024 that is 31 + 29 + 9 = 69 days, so the key
  // is "70".
  const sys_days day{days(DayOf(inSeconds))};
  const year_month_day date{day};
  return std::to_string((day - sys_days{date.year() / January / 1}).count() + 1);
}

// The diamonds topped up on each day of the run, by the day's day of the
// year.
boost::json::object& ContinueRecord(boost::json::object& account, std::int64_t inNow) {
  const std::map<std::int64_t, std::int64_t> paid = TopUpsByDay(account);
  boost::json::object& server = ServerOf(account);
  // A throwaway table: Window is called for its other effect, fixing "Start" when the record is
  // asked for before any table. It runs before the record is looked up, because adding a key to a
  // JSON object can move the values in it.
  boost::json::object table;
  Window(server, table, inNow);
  const std::int64_t first = DayOf(Number(server, "Start"));
  // Whole days are compared with both ends included, so a run from noon to noon a week later takes
  // in eight days, with all the top-ups of the first and the last.
  const std::int64_t last = DayOf(Number(server, "Start") + 7 * kDay);
  boost::json::object days;
  // DayOfYearKey takes a time, so the day number is turned back into seconds. Eight days in a row
  // never share a day of the year, even across New Year, so no amount overwrites another.
  for (const auto& [day, gold] : paid)
    if (day >= first && day <= last) days[DayOfYearKey(day * kDay)] = gold;
  boost::json::object& record = ObjectAt(server, "Continue");
  if (!record.contains("RewardedIDs")) {
    record["TableID"] = "CONT1";
    record["RewardedIDs"] = boost::json::array{};
  }
  // The daily amounts are replaced as a whole, while the claims beside them stay.
  record["DayOfGolds"] = std::move(days);
  return record;
}

boost::json::object RankTable(boost::json::object& server, std::int64_t inNow) {
  boost::json::object table{{"_id", "RANK1"}};
  Window(server, table, inNow);
  boost::json::array bands;
  for (const Band& band : kBands)
    bands.push_back({{"TargetGold", band.gold},
                     {"Rank_Start", band.first},
                     {"Rank_End", band.last},
                     {"Rewards", boost::json::array{{{"ID", band.reward.id}, {"Count", band.reward.count}}}}});
  table["SettingList"] = std::move(bands);
  return table;
}

// The account ranks by every diamond it has topped up, among the sample
// players.
boost::json::object RankRecord(boost::json::object& account) {
  const std::int64_t total = TopUpTotal(account);
  boost::json::object& info = InfoOf(account);
  return {{"TableID", "RANK1"},     {"AccumulateGold", total},           {"Name", Text(info, "Name")},
          {"GName", ""},            {"HeadPic", Text(info, "HeadPic")}, {"HeadFrame", Text(info, "HeadFrame")}};
}

// The account's place at its top-ups: equal amounts share a place.
std::int64_t PlaceAt(std::int64_t inTotal) {
  // Only larger amounts count as above. At 1200 just the 5000 is larger, which gives place 2; at
  // 1000 all three are, which gives place 4.
  std::int64_t above = 0;
  for (const Leader& leader : kLeaders)
    if (leader.gold > inTotal) ++above;
  return above + 1;
}

boost::json::object Ranking(boost::json::object& account) {
  const std::int64_t total = TopUpTotal(account);
  boost::json::array records;
  for (const Leader& leader : kLeaders)
    records.push_back({{"TableID", "RANK1"}, {"AccumulateGold", leader.gold}, {"Name", leader.name}, {"GName", leader.guild}});
  records.push_back(RankRecord(account));
  // A stable sort keeps equal amounts in the order they were added, so the account, added last, is
  // listed after sample players with the same amount. "SelfRank" can therefore differ from the
  // row's position: at 1200 it is 2, while the account's row is the fourth.
  std::stable_sort(records.begin(), records.end(), [](const boost::json::value& a, const boost::json::value& b) {
    return Number(a.as_object(), "AccumulateGold") > Number(b.as_object(), "AccumulateGold");
  });
  return {{"SelfRank", PlaceAt(total)}, {"RecordRanks", std::move(records)}};
}

// Where the card record keeps each paid card's end (seconds on the game
// clock): "DevIAPEnd" and the card's level.
constexpr std::string_view kMonthCardEndKey = "DevIAPEnd";

std::string CardEndKey(int inLevel) { return std::string(kMonthCardEndKey) + std::to_string(inLevel); }

// Null when the account has no card record. Nothing is created, so a mere look at the cards leaves
// the account unchanged.
const boost::json::object* CardRecordOf(const boost::json::object& inAccount) {
  const boost::json::value* server = inAccount.if_contains(kServerKey);
  const boost::json::value* card = server && server->is_object() ? server->as_object().if_contains("MonthCard") : nullptr;
  return card && card->is_object() ? &card->as_object() : nullptr;
}

// Zero for a card never bought. HoldsMonthCard then sees it as expired, and MonthCard leaves out
// its date.
std::int64_t CardEnd(const boost::json::object& inAccount, int inLevel) {
  const boost::json::object* card = CardRecordOf(inAccount);
  return card ? Number(*card, CardEndKey(inLevel)) : 0;
}

// What the account holds of the cards, as the client reads it: the normal
// card from the top-ups that reached its target, the level cards from
// their purchases; a date the account never reached is left out, so the
// client keeps its earliest date.
boost::json::object MonthCard(boost::json::object& account) {
  boost::json::object card{{"MonthCard_AllLife_Active", false}, {"MonthCardPaid", TopUpTotal(account)}};
  if (const std::optional<std::int64_t> reached = NormalCardReached(account))
    card["MonthCardActiveTime"] = DateText(*reached);
  for (int level : {1, 2})
    if (const std::int64_t end = CardEnd(account, level))
      card["MonthCard_IAP_Lv" + std::to_string(level) + "_EndTime"] = DateText(end);
  return card;
}

// Pays one reward of a reached step. At 3200 diamonds the steps of 300 and 3000 pay once each, and
// the step of 6480 is refused.
Reply ClaimStep(const boost::json::object& inData, boost::json::object& account, const EventGrant& grant) {
  boost::json::object& record = StepRecord(account);
  const std::string key = Text(inData, "TargetValue");
  const Step* step = FindStep(key);
  if (!step) return Reply::Error("Error_Data", "no such step");
  const std::int64_t index = Number(inData, "IndexID");
  // Has to stay ahead of the array access below, which uses index - 1 without a check of its own.
  if (index < 1 || index > static_cast<std::int64_t>(step->rewards.size()))
    return Reply::Error("Error_NoRewardItem", "no such reward");
  if (Number(record, "AccumulateAddGold") < step->target) return Reply::Error("Error_TargetGold", "step not reached");
  boost::json::object& claimed = ObjectAt(record, "RewardedIndexID");
  // The step's key alone decides, so after one reward is taken the other cannot be claimed as
  // well.
  if (claimed.contains(key)) return Reply::Error("Error_Received", "step already claimed");
  const Reward& reward = step->rewards[static_cast<std::size_t>(index - 1)];
  // Marked before the grant, which may move the record.
  claimed[key] = index;
  return Reply::Json({{"Items", boost::json::array{grant(account, reward.id, reward.count)}}});
}

Reply ClaimContinue(const boost::json::object& inData, boost::json::object& account, std::int64_t inNow,
                    const EventGrant& grant) {
  // Rebuilds the daily amounts first, so the top-ups made up to this request count for the claim.
  boost::json::object& record = ContinueRecord(account, inNow);
  const std::string id = Text(inData, "ID");
  boost::json::array& claimed = ArrayAt(record, "RewardedIDs");
  if (std::find(claimed.begin(), claimed.end(), boost::json::value(id)) != claimed.end())
    return Reply::Error("Error_Rewarded", "row already claimed");
  const auto row = std::find_if(kContinueRows.begin(), kContinueRows.end(),
                                [&](const ContinueRow& candidate) { return id == candidate.id; });
  if (row == kContinueRows.end()) return Reply::Error("Error_Data", "no such row");
  // Days are counted wherever they lie in the run; they need not follow one another.
  std::int64_t days = 0;
  for (const auto& entry : ObjectAt(record, "DayOfGolds"))
    if (entry.value().is_int64() && entry.value().as_int64() >= row->gold) ++days;
  if (days < row->days) return Reply::Error("Error_AddGoldDay", "too few days");
  // Marked ahead of the grant, for the same reason as in ClaimStep.
  claimed.push_back(boost::json::value(id));
  return Reply::Json({{"Items", boost::json::array{grant(account, row->reward.id, row->reward.count)}}});
}

}  // namespace

// Level 0 is the normal card, which has no stored end and is counted in game days from the day its
// target was reached. That day is the first, so a card reached on day 100 is last held on day 100
// + kMonthCardDays - 1, however late in the day it began. The bought cards end to the second.
bool HoldsMonthCard(const boost::json::object& inAccount, int inLevel, std::int64_t inNow) {
  if (inLevel == 0) {
    const std::optional<std::int64_t> reached = NormalCardReached(inAccount);
    return reached && DayOf(*reached) + kMonthCardDays > DayOf(inNow);
  }
  return CardEnd(inAccount, inLevel) > inNow;
}

// Gives 0 for an id that is not among the rows. HoldsMonthCard reads 0 as the normal card, so a
// caller has to test the result before passing it on.
int MonthCardOfStoreRow(std::string_view inStoreID) {
  for (const auto& [row, level] : kMonthCardRows)
    if (row == inStoreID) return level;
  return 0;
}

// False means the purchase would run past the limit; that is tested before anything is written, so
// the account stays as it was. With 10 days left, 10 + kMonthCardDays must not exceed
// kMonthCardMaxDays.
bool BuyMonthCard(boost::json::object& ioAccount, int inLevel, std::int64_t inNow) {
  // A running card is extended from its end, so no paid day is lost; a card that has ended or was
  // never bought starts now.
  const std::int64_t end = std::max(CardEnd(ioAccount, inLevel), inNow);
  // Whole days, as the client counts what is left.
  if (DayOf(end) - DayOf(inNow) + kMonthCardDays > kMonthCardMaxDays) return false;
  ObjectAt(ServerOf(ioAccount), "MonthCard")[CardEndKey(inLevel)] = end + kMonthCardDays * kDay;
  return true;
}

// Names are matched whole, and one that fits none falls through to the refusal at the end. The
// table queries get the server object and the time because they may fix the run's start; the step
// and ranking records need neither.
Reply AddGoldStepRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                       std::int64_t inNow, const EventGrant& inGrant) {
  boost::json::object& server = ServerOf(ioAccount);
  if (inRoute == "AddGoldReward_Step_Handler.QueryTable") return Reply::Json(StepTable(server, inNow));
  if (inRoute == "AddGoldReward_Step_Handler.QueryRecord") return Reply::Json(StepRecord(ioAccount));
  if (inRoute == "AddGoldReward_Step_Handler.ReceiveReward") return ClaimStep(inData, ioAccount, inGrant);
  if (inRoute == "AddGoldContinueHandler.QueryTable") return Reply::Json(ContinueTable(server, inNow));
  if (inRoute == "AddGoldContinueHandler.QueryRecord") {
    if (Text(inData, "TableID") != "CONT1") return Reply::Error("Error_TableID ", "no such run");
    return Reply::Json(ContinueRecord(ioAccount, inNow));
  }
  if (inRoute == "AddGoldContinueHandler.Receive") return ClaimContinue(inData, ioAccount, inNow, inGrant);
  if (inRoute == "AddGoldRankHandler.QueryTable") return Reply::Json(RankTable(server, inNow));
  if (inRoute == "AddGoldRankHandler.QueryRecord") {
    if (Text(inData, "TableID") != "RANK1") return Reply::Error("Error_TableID ", "no such run");
    return Reply::Json(RankRecord(ioAccount));
  }
  if (inRoute == "AddGoldRankHandler.QueryRankData") return Reply::Json(Ranking(ioAccount));
  if (inRoute == "MonthCardHandler.QueryMonthCardData") return Reply::Json(MonthCard(ioAccount));
  return Reply::Error("NoRoute", std::string(inRoute));
}

namespace {

// Finds the band of the place, then goes down to the first one whose amount is met. In place 4,
// 600 diamonds take the second band; 300 miss its 500 and take the third, which asks for 100; 50
// get nothing. A place past 50 leaves nothing to search and gives null.
const Reward* RankingReward(std::int64_t inPlace, std::int64_t inTotal) {
  const auto own = std::find_if(kBands.begin(), kBands.end(),
                                [inPlace](const Band& band) { return band.first <= inPlace && inPlace <= band.last; });
  const auto paid = std::find_if(own, kBands.end(), [inTotal](const Band& band) { return band.gold <= inTotal; });
  return paid == kBands.end() ? nullptr : &paid->reward;
}

}  // namespace

void PayTopUpRanking(boost::json::object& ioAccount, std::int64_t inNow) {
  boost::json::object& server = ServerOf(ioAccount);
  // Returns early for an account whose run never got a start, for one already settled, and for a
  // run that is still going.
  if (!server.contains("Start") || server.contains("RankPaid") || inNow < Number(server, "Start") + 7 * kDay) return;
  // Set before the reward is worked out, so a run that earns nothing is settled too and a later
  // new day does not pay again.
  server["RankPaid"] = true;
  const std::int64_t total = TopUpTotal(ioAccount);
  const std::int64_t place = PlaceAt(total);
  const Reward* reward = total > 0 ? RankingReward(place, total) : nullptr;
  if (!reward) return;
  PostServerMail(ioAccount, MailRecord(Text(InfoOf(ioAccount), "_id") + "-addgold-rank-RANK1", kRewardMail, inNow,
                                        {{reward->id, reward->count}}, {boost::json::value("Top-up Ranking")},
                                        {boost::json::value("Top-up Ranking, place " + std::to_string(place))}));
}

void RegisterAddGoldStepRoutes(DevServer& inServer, const AddGoldStepAccountAccess& inAccess, EventGrant inGrant,
                               GameDays* inDays) {
  // Without a GameDays object the routes are still registered, but no ranking payment is hooked up
  // here.
  if (inDays) inDays->OnNewDay([](boost::json::object& ioAccount) { PayTopUpRanking(ioAccount, GameNow()); });
  // The list has to match the names AddGoldStepRoute knows, as a name added only there is not
  // registered here. String literals live for the whole program, so each handler can keep the bare
  // pointer, while the grant is copied into it.
  for (const char* route :
       {"AddGoldReward_Step_Handler.QueryTable", "AddGoldReward_Step_Handler.QueryRecord",
        "AddGoldReward_Step_Handler.ReceiveReward", "AddGoldContinueHandler.QueryTable",
        "AddGoldContinueHandler.QueryRecord", "AddGoldContinueHandler.Receive", "AddGoldRankHandler.QueryTable",
        "AddGoldRankHandler.QueryRecord", "AddGoldRankHandler.QueryRankData", "MonthCardHandler.QueryMonthCardData"})
    inServer.On(route, inAccess([route, inGrant](const ReceivedRequest& inRequest, boost::json::object& account) {
                  return AddGoldStepRoute(route, inRequest.data, account, GameNow(), inGrant);
                }));
}

}  // namespace devserver
