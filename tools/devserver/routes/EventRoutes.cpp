/*
 * Answers the requests of the game's timed events: first-defeat and first top-up rewards, three
 * sign-in runs, the lucky cat, the slot machine and the online-time rewards. RegisterEventRoutes
 * binds the route names to EventRoute, which answers the simple ones and the sign-in itself and
 * passes the draws to LuckyCatRoute, LittleMaryRoute and OnlineRewardRoute by handler prefix.
 * State lives in the account's JSON under one key, in records made on first use. Items are paid
 * out through the caller's grant function, which may add keys to the account, so references into
 * that JSON can go stale across a grant. The current time comes in as a parameter and is the same
 * throughout one request.
 */
#include "routes/EventRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// The server's own event records beside the account copy.
constexpr std::string_view kEventServerKey = "EventServer";
// Stands for "not yet" both in fields holding seconds and in fields holding day numbers, so test
// for it before passing a value to DayOf or DateText or doing arithmetic on it.
constexpr std::int64_t kNever = -1;
// In seconds, the unit of the stored times; FirstDay and PlayDay hold day numbers instead.
constexpr std::int64_t kDay = 24 * 3600;
// Price of one make-up claim; each FillSignInReward request makes up a single day.
constexpr std::int64_t kFillSignInGold = 50;
// Days between two logins that make an account a returning one; the same number is sent to the
// client by ReturnSetting.
constexpr std::int64_t kReturnDays = 7;

// The id is a bare pointer, so it must point at text that outlives the reward; the tables below
// use string literals.
struct Reward {
  const char* id;
  std::int64_t count;
};

// A 1x1 picture for the first top-up's tab.
constexpr std::string_view kTabPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Both listed to the client and granted from this one table, so the offer and the payout cannot
// drift apart.
constexpr std::array<Reward, 2> kFirstFailRewards{{{"1", 5000}, {"3001", 2}}};
// Read only by QueryRewardTable, which lists it for event version "128".
constexpr std::array<Reward, 2> kFirstAddGoldRewards{{{"50", 100}, {"3001", 5}}};
// The seven days, then the bonus of an unbroken run.
constexpr std::array<Reward, 8> kSignInRewards{{{"1", 1000},
                                                {"11", 2},
                                                {"1", 2000},
                                                {"3001", 1},
                                                {"1", 3000},
                                                {"11", 5},
                                                {"50", 50},
                                                {"3001", 3}}};
// Limit on claims per run, one less than the table's length: the daily and make-up routes refuse
// once Times reaches 7, so claims index entries 0 to 6.
constexpr int kSignInDays = 7;

// The reference points into the account, so fetch it again after anything that may have added a
// key there.
boost::json::object& EventsOf(boost::json::object& account) { return ObjectAt(account, kEventServerKey); }

// IndexID counts from 1 in table order: kFirstFailRewards gives 1 for item "1" with count 5000 and
// 2 for item "3001" with count 2.
template <std::size_t N>
boost::json::object RewardList(const std::array<Reward, N>& inRewards) {
  boost::json::array list;
  int index = 1;
  for (const Reward& reward : inRewards)
    list.push_back({{"IndexID", index++}, {"ID", reward.id}, {"Count", reward.count}});
  return {{"AllRewardItems", std::move(list)}};
}

// Grants in table order and keeps what each grant returns as the reply's item entry. A reference
// into the account taken before this call may be stale after it.
template <std::size_t N>
boost::json::array Grant(boost::json::object& account, const std::array<Reward, N>& inRewards, const EventGrant& grant) {
  boost::json::array items;
  for (const Reward& reward : inRewards) items.push_back(grant(account, reward.id, reward.count));
  return items;
}

// The name comes from the request and becomes a key in the account, so it is checked before
// SignInOf, which would otherwise create a record for whatever name it was given.
bool IsVariant(std::string_view inType) { return inType == "NewAccount" || inType == "Activity" || inType == "Return"; }

// One variant's record: "Times", "Continuous", "LastReward" (seconds, or
// kNever), "FirstDay" (the day of the first claim), "LastLogin", "IsReturn".
boost::json::object& SignInOf(boost::json::object& account, std::string_view inType) {
  boost::json::object& record = ObjectAt(ObjectAt(EventsOf(account), "SignIn"), inType);
  // LastReward serves as the mark of a finished set-up. All six fields are written together, so
  // later code can rely on each being there, as RecordJson does with at("IsReturn").
  if (!record.contains("LastReward")) {
    record["Times"] = 0;
    record["Continuous"] = 0;
    record["LastReward"] = kNever;
    record["FirstDay"] = kNever;
    record["LastLogin"] = kNever;
    record["IsReturn"] = false;
  }
  return record;
}

// The kNever test comes first so that a record without a claim never matches a day. Days are
// compared, not elapsed time: a claim late on one day leaves the next day open at once.
bool ClaimedOn(const boost::json::object& record, std::int64_t inDay) {
  const std::int64_t last = Number(record, "LastReward");
  return last != kNever && DayOf(last) == inDay;
}

boost::json::object RecordJson(const boost::json::object& record) {
  boost::json::object out{{"RewardTimes", Number(record, "Times")},
                          {"ContinuousTimes", Number(record, "Continuous")},
                          {"IsContinuSignIn", 1},
                          {"IsReturn", record.at("IsReturn").as_bool() ? 1 : 0}};
  // Dates not yet set are left out of the reply rather than sent as the text of time -1.
  if (Number(record, "LastReward") != kNever) out["LastRewardTime"] = DateText(Number(record, "LastReward"));
  if (Number(record, "LastLogin") != kNever) out["LastLogin"] = DateText(Number(record, "LastLogin"));
  return out;
}

// Days are numbered from 1, so the seven daily rewards are 1 to 7 and the bonus goes out as day 8.
boost::json::object SignInTable() {
  boost::json::array rewards;
  int day = 1;
  for (const Reward& reward : kSignInRewards) {
    rewards.push_back({{"Day", day}, {"ItemID", reward.id}, {"Count", reward.count}, {"DropIDs", ""}});
    ++day;
  }
  // The bonus entry is shown apart while its drop list is not empty.
  rewards.back().as_object()["DropIDs"] = "3001";
  return {{"Rewards", std::move(rewards)}};
}

boost::json::object ReturnSetting() { return {{"Key", "ReturnDay"}, {"Days", kReturnDays}}; }

boost::json::object SignInData(boost::json::object& account, std::string_view inType) {
  return {{"SignInTable", SignInTable()},
          {"SignInRecord", RecordJson(SignInOf(account, inType))},
          {"ReturnSignInDays", ReturnSetting()}};
}

// Takes diamonds, the paid part first; false (nothing taken) when too few.
// Paid diamonds first, as the server takes them for events.
bool PayGold(boost::json::object& account, std::int64_t inGold) { return SpendGold(InfoOf(account), inGold, true); }

// Pays the reward for the next unclaimed day and moves the record on. Times is both the number of
// claims made and the index of the next reward, so callers must have checked that it is below
// kSignInDays. Whether a claim is due, and any payment for it, is also the caller's business.
Reply ClaimSignIn(boost::json::object& account, boost::json::object& record, std::int64_t inNow,
                  const EventGrant& grant) {
  const Reward& reward = kSignInRewards[static_cast<std::size_t>(Number(record, "Times"))];
  boost::json::array items{grant(account, reward.id, reward.count)};
  record["Times"] = Number(record, "Times") + 1;
  record["Continuous"] = Number(record, "Continuous") + 1;
  // Set by the first claim of a run only, since the make-up route counts its missed days from
  // here.
  if (Number(record, "FirstDay") == kNever) record["FirstDay"] = DayOf(inNow);
  record["LastReward"] = inNow;
  return Reply::Json({{"Items", std::move(items)}});
}


// The daily draws: the lucky cat (normal and new-account, one record
// each), the slot machine and the online-time rewards (regular and
// new-account). The server picks every outcome; here a per-account counter
// stands for its dice, so a run is repeatable.
constexpr std::int64_t kRunDays = 7;
// Seconds a slot machine board stays up before BoardOf deals a new one.
constexpr std::int64_t kBoardRefresh = 30 * 60;

// One play of the cat: cost is paid first, then a win from min to max, both ends included, is
// credited.
struct CatStep {
  const char* id;
  std::int64_t cost;
  std::int64_t min;
  std::int64_t max;
};
constexpr std::array<CatStep, 3> kCatSteps{{{"1", 50, 40, 120}, {"2", 100, 80, 300}, {"3", 200, 150, 800}}};

// 16 cells, the jackpot among them.
constexpr std::array<Reward, 16> kBoard{{{"1", 500},
                                         {"3001", 1},
                                         {"11", 2},
                                         {"50", 10},
                                         {"1", 1000},
                                         {"41", 0},
                                         {"3001", 2},
                                         {"11", 1},
                                         {"1", 800},
                                         {"50", 20},
                                         {"3001", 1},
                                         {"11", 3},
                                         {"1", 300},
                                         {"50", 5},
                                         {"3001", 3},
                                         {"11", 2}}};
// Score for the first, second and later plays of a day; the tenth and all after it earn the last
// value.
constexpr std::array<std::int64_t, 10> kPlayScore{20, 22, 24, 26, 29, 32, 36, 40, 45, 50};
constexpr std::int64_t kPlayGold = 199;
constexpr std::int64_t kResetGold = 20;
constexpr std::int64_t kResetScore = 2;
constexpr std::int64_t kStartPool = 5000;

// Each step's wait in minutes, counted from the claim of the step before
// (the first from the player's first look at the run).
constexpr std::array<std::int64_t, 4> kOnlineWaits{1, 5, 10, 30};
constexpr std::array<Reward, 4> kOnlineRewards{{{"1", 1000}, {"11", 2}, {"50", 20}, {"3001", 2}}};

// When the step after `inTaken` steps unlocks, its wait begun at inFrom;
// past the last step nothing is left to wait for.
std::int64_t OnlineStepEnd(std::int64_t inTaken, std::int64_t inFrom) {
  if (inTaken < 0 || inTaken >= static_cast<std::int64_t>(kOnlineWaits.size())) return inFrom;
  return inFrom + kOnlineWaits[static_cast<std::size_t>(inTaken)] * 60;
}

// Makes every key of the draws' records up front: a key added later moves
// the object's values and leaves earlier references dangling.
boost::json::object& DrawEventsOf(boost::json::object& account) {
  boost::json::object& events = EventsOf(account);
  // The counter marks the whole set as made. It starts at 1 on each account, so the same requests
  // in the same order, with boards expiring at the same points, bring the same outcomes.
  if (!events.contains("Dice")) {
    ValueAt(events, "Dice") = 1;
    ValueAt(events, "LittleMaryPool") = kStartPool;
    for (const char* key : {"LuckyCat", "NewAccountLuckyCat", "LittleMary", "Online", "OnlineNew"})
      ValueAt(events, key) = boost::json::object{};
    for (const char* key : {"LuckyCatWins", "LittleMaryWins"}) ValueAt(events, key) = boost::json::object{{"List", boost::json::array{}}};
  }
  // Has its own test so that an account which already holds the counter but not this key still
  // gets it.
  if (!events.contains("RunStarts")) ValueAt(events, "RunStarts") = boost::json::object{};
  return events;
}

// Advances the counter and returns a number from 0 to inRange - 1, or 0 for a range that is not
// positive. The stored value stays below 2^31, so the product fits in 64 bits. From the starting
// value 1 the roll is 1103527590; divided by 65536 that is 16838, which gives 6 for a range of 16.
// Each call moves the sequence, so an added or reordered call changes every later outcome.
std::int64_t Dice(boost::json::object& events, std::int64_t inRange) {
  const std::int64_t roll = Number(events, "Dice") * 1103515245 + 12345;
  ValueAt(events, "Dice") = roll % 2147483648;
  return inRange <= 0 ? 0 : (roll / 65536) % inRange;
}

// The week the draws run in: from the start of the game day the account
// first asked for the event, fixed from then on.
boost::json::object RunWindow(boost::json::object& ioEvents, std::string_view inTableID, std::int64_t inNow) {
  boost::json::object& starts = ObjectAt(ioEvents, "RunStarts");
  // Written once and then kept, so later queries show the same week. Each table has its own start.
  if (!starts.contains(inTableID)) starts[inTableID] = DayOf(inNow) * kDay;
  const std::int64_t start = Number(starts, inTableID);
  // The start is shown one second early. For a first query on day 100 the start is 8640000, so the
  // window runs from 8639999 to 9244800, seven days after the start.
  return {{"StartTime", DateText(start - 1)}, {"EndTime", DateText(start + kRunDays * kDay)}};
}

bool IsCatHandler(std::string_view inRoute) {
  return inRoute.starts_with("LuckyCatHandler.") || inRoute.starts_with("NewAccountLuckyCatHandler.");
}

// Serves both cats with the same steps and prices. Their progress is kept in separate records,
// while the dice counter and the list of recent wins are shared.
Reply LuckyCatRoute(std::string_view inRoute, boost::json::object& account, std::int64_t inNow) {
  const bool fresh = inRoute.starts_with("NewAccount");
  const std::string_view operation = inRoute.substr(inRoute.find('.') + 1);
  boost::json::object& events = DrawEventsOf(account);
  boost::json::object& record = ObjectAt(events, fresh ? "NewAccountLuckyCat" : "LuckyCat");
  const std::string tableID = fresh ? "LuckyCatNew" : "LuckyCat";
  if (operation == "QueryTable") {
    boost::json::object table = RunWindow(events, tableID, inNow);
    table["_id"] = tableID;
    boost::json::array steps;
    for (const CatStep& step : kCatSteps)
      steps.push_back({{"ID", step.id},
                       {"GoldCost", step.cost},
                       {"LuckyCatGoldRates", boost::json::array{{{"Rate", 1}, {"GoldMin", step.min}, {"GoldMax", step.max}}}}});
    table["Datas"] = std::move(steps);
    table["PlayMsg"] = ArrayAt(ObjectAt(events, "LuckyCatWins"), "List");
    return Reply::Json(std::move(table));
  }
  // Reached by QueryRecord and Play but not by QueryTable, so looking at the table leaves the
  // player's record unmade. An empty StepID means nothing was played yet.
  if (!record.contains("StepID")) {
    ValueAt(record, "StepID") = "";
    ValueAt(record, "Played") = 0;
  }
  if (operation == "QueryRecord") return Reply::Json({{"TableID", tableID}, {"StepID", Text(record, "StepID")}});
  if (operation == "Play") {
    const std::int64_t played = Number(record, "Played");
    // Played doubles as the index of the next step, so this check also guards the table lookup
    // below. Each step can be played once, in order.
    if (played >= static_cast<std::int64_t>(kCatSteps.size())) return Reply::Error("Error Data End", "every step played");
    const CatStep& step = kCatSteps[static_cast<std::size_t>(played)];
    // Paying comes before the roll, so a refused play leaves the dice counter and the step where
    // they were.
    if (!PayGold(account, step.cost)) return Reply::Error("Error Not Enough Gold", "too few diamonds");
    // The + 1 makes the maximum reachable. Step "1" rolls in a range of 120 - 40 + 1 = 81; with
    // the counter still at 1 the roll is 16838 % 81 = 71 and the win 111.
    const std::int64_t win = step.min + Dice(events, step.max - step.min + 1);
    boost::json::object& info = InfoOf(account);
    ValueAt(info, "FreeGold") = Number(info, "FreeGold") + win;
    ValueAt(record, "Played") = played + 1;
    ValueAt(record, "StepID") = step.id;
    boost::json::array& wins = ArrayAt(ObjectAt(events, "LuckyCatWins"), "List");
    wins.push_back({{"Name", Text(info, "Name")}, {"GetGold", win}});
    // Keeps the five newest wins, oldest first.
    if (wins.size() > 5) wins.erase(wins.begin());
    return Reply::Json({{"NowStepID", step.id}, {"CostGold", step.cost}, {"GetGold", win}, {"NowGold", GoldOf(account)}});
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// Returns the slot machine's record brought up to date for inNow: a fresh board if the old one has
// run out and a zeroed play count if the day has changed. Reading the record any other way could
// show an expired board or yesterday's count.
boost::json::object& BoardOf(boost::json::object& events, std::int64_t inNow) {
  boost::json::object& record = ObjectAt(events, "LittleMary");
  if (!record.contains("NextRefresh")) {
    // Zero counts as already expired and -1 matches no current day, so the two checks below fill
    // in a new record as well.
    ValueAt(record, "NextRefresh") = 0;
    ValueAt(record, "Board") = boost::json::array{};
    ValueAt(record, "PlayDay") = -1;
    ValueAt(record, "Today") = 0;
  }
  if (Number(record, "NextRefresh") <= inNow) {
    boost::json::array board;
    // A new board is the fixed ring of cells turned by a rolled shift, so it always holds the same
    // 16 cells with one jackpot. With shift 6, position 0 shows kBoard[6] and the jackpot,
    // kBoard[5], lands at position 15.
    const std::int64_t shift = Dice(events, static_cast<std::int64_t>(kBoard.size()));
    for (std::size_t i = 0; i < kBoard.size(); ++i) {
      const Reward& cell = kBoard[(i + static_cast<std::size_t>(shift)) % kBoard.size()];
      board.push_back({{"ItemID", cell.id}, {"Count", cell.count}});
    }
    ValueAt(record, "Board") = std::move(board);
    ValueAt(record, "NextRefresh") = inNow + kBoardRefresh;
  }
  // Independent of the board: a new day resets the count even while the board stays, and a new
  // board leaves the count alone.
  if (Number(record, "PlayDay") != DayOf(inNow)) {
    ValueAt(record, "PlayDay") = DayOf(inNow);
    ValueAt(record, "Today") = 0;
  }
  return record;
}

// Gives the stored number itself, so callers change the pool in place. as_int64 throws if the
// value is of another kind, so only signed integers may be written under this key.
std::int64_t& PoolOf(boost::json::object& events) { return ValueAt(events, "LittleMaryPool").as_int64(); }

boost::json::object LittleMaryRecordJson(boost::json::object& record) {
  return {{"TableID", "LittleMary"},
          {"PoolItemDatas", record.at("Board")},
          {"NextRefreshDropTime", DateText(Number(record, "NextRefresh"))},
          {"TodayPlayTimes", Number(record, "Today")}};
}

Reply LittleMaryRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& account,
                      std::int64_t inNow, const EventGrant& inGrant) {
  // Grants may add keys to the account, so every reference into it is
  // taken again after them.
  const auto events = [&]() -> boost::json::object& { return DrawEventsOf(account); };
  const auto record = [&]() -> boost::json::object& { return BoardOf(events(), inNow); };
  const auto winners = [&]() -> boost::json::array& { return ArrayAt(ObjectAt(events(), "LittleMaryWins"), "List"); };
  // Deals the board if needed before any branch runs. As inNow is fixed for the request, the new
  // expiry lies ahead and later record() calls find the same board, so all ten spins of one
  // request use one board.
  record();
  if (inRoute == "LittleMaryHandler.QueryTable") {
    boost::json::object table = RunWindow(events(), "LittleMary", inNow);
    table["_id"] = "LittleMary";
    table["TotalGold"] = PoolOf(events());
    table["PlayScore"] = boost::json::array(kPlayScore.begin(), kPlayScore.end());
    table["ResetGold"] = kResetGold;
    table["PlayGold"] = kPlayGold;
    table["GoldRewardPlayer"] = winners();
    if (!winners().empty()) table["LastBestRewardPlayer"] = winners().back();
    return Reply::Json(std::move(table));
  }
  if (inRoute == "LittleMaryHandler.QueryRecord") return Reply::Json(LittleMaryRecordJson(record()));
  if (inRoute == "LittleMaryHandler.LittleMary") {
    // A missing count becomes 0 and is refused together with every value other than 1 and 10.
    const std::int64_t plays = RequestCountAt(inData, "PlayTime").value_or(0);
    if (plays != 1 && plays != 10) return Reply::Error("Error Data", "one play or ten");
    const std::int64_t today = Number(record(), "Today");
    // The day's first request is cheaper: one play is free and ten cost 9 * 199 = 1791. After that
    // one costs 199 and ten cost 1990, even if the only earlier play was the free one.
    const std::int64_t cost = plays == 1 ? (today == 0 ? 0 : kPlayGold) : (today == 0 ? 9 : 10) * kPlayGold;
    if (!PayGold(account, cost)) return Reply::Error("Gold Not Enough", "too few diamonds");
    const std::string name = Text(InfoOf(account), "Name");
    boost::json::array cells;
    std::vector<Reward> won;
    // Ids are kept as strings of their own because each item string ends with its loop pass; the
    // rewards in won therefore carry a null id and only their count is used. Both vectors grow
    // together, so index i pairs them.
    std::vector<std::string> wonIDs;
    std::int64_t score = 0;
    std::int64_t jackpot = 0;
    for (std::int64_t i = 0; i < plays; ++i) {
      const std::int64_t cell = Dice(events(), static_cast<std::int64_t>(kBoard.size()));
      cells.push_back(cell);
      const boost::json::object& entry = record().at("Board").as_array()[static_cast<std::size_t>(cell)].as_object();
      const std::string item = Text(entry, "ItemID");
      if (item == "41") {
        // The jackpot: a tenth of the pool.
        std::int64_t& pool = PoolOf(events());
        // Whole-number division: a pool of 5000 pays 500 and keeps 4500, and a second jackpot in
        // the same request takes its tenth from what is left.
        const std::int64_t win = pool / 10;
        pool -= win;
        jackpot += win;
        winners().push_back({{"Name", name}, {"GetGold", win}});
        if (winners().size() > 5) winners().erase(winners().begin());
      } else {
        wonIDs.push_back(item);
        won.push_back({nullptr, Number(entry, "Count")});
      }
      // The score goes by the play's place in the day, not in the request. Ten plays on a new day
      // earn the whole table, 324; play 11 and later stay at 50.
      const std::size_t n = static_cast<std::size_t>(today + i);
      score += kPlayScore[std::min(n, kPlayScore.size() - 1)];
      // Every spin feeds the pool, after any jackpot was taken out, so the 4500 above becomes
      // 4502.
      PoolOf(events()) += 2;
    }
    ValueAt(record(), "Today") = today + plays;
    boost::json::array items;
    // Grants wait until all spins are done, since the loop holds references to the board cell and
    // the pool that an added key could leave dangling.
    for (std::size_t i = 0; i < won.size(); ++i) items.push_back(inGrant(account, wonIDs[i], won[i].count));
    boost::json::object scoreItem = inGrant(account, std::string(kSlotMachineScoreItem), score);
    // Only the total of all jackpots is granted, and it is not listed in RewardItems. It must come
    // before the reply is built, because NowGold is read there.
    if (jackpot > 0) inGrant(account, "50", jackpot);
    return Reply::Json({{"IndexList", std::move(cells)},
                        {"ScoreItem", std::move(scoreItem)},
                        {"RewardItems", std::move(items)},
                        {"NowPlayTimes", Number(record(), "Today")},
                        {"NowGoldPool", PoolOf(events())},
                        {"NowGold", GoldOf(account)},
                        {"GoldRewardPlayer", winners()}});
  }
  if (inRoute == "LittleMaryHandler.ResetRewardPool") {
    if (!PayGold(account, kResetGold)) return Reply::Error("Gold Not Enough", "too few diamonds");
    // Marks the board as expired so that the next record() call deals a new one with a full half
    // hour. The diamond pool and today's play count stay as they are.
    ValueAt(record(), "NextRefresh") = inNow;
    record();
    boost::json::object scoreItem = inGrant(account, std::string(kSlotMachineScoreItem), kResetScore);
    return Reply::Json({{"PoolItemDatas", record().at("Board")},
                        {"NextRefreshDropTime", DateText(Number(record(), "NextRefresh"))},
                        {"NowGold", GoldOf(account)},
                        {"ScoreItem", std::move(scoreItem)},
                        {"GoldRewardPlayer", winners()}});
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

Reply OnlineRewardRoute(std::string_view inRoute, boost::json::object& account, std::int64_t inNow,
                        const EventGrant& inGrant) {
  const bool fresh = inRoute.ends_with("_NewAccount");
  const std::string tableID = fresh ? "OnlineNew" : "Online";
  // Taken again after a grant, which may add keys to the account.
  const auto record = [&]() -> boost::json::object& {
    boost::json::object& kept = ObjectAt(DrawEventsOf(account), tableID);
    if (!kept.contains("StepEnd")) {
      ValueAt(kept, "Times") = 0;
      ValueAt(kept, "StepEnd") = OnlineStepEnd(0, inNow);
    }
    return kept;
  };
  const auto recordJson = [&] {
    return boost::json::object{{"TableID", tableID},
                               {"RewardTimes", Number(record(), "Times")},
                               {"StepEndTime", DateText(Number(record(), "StepEnd"))}};
  };
  if (inRoute.starts_with("OnlineRewardHandler.QueryTables")) {
    boost::json::object table = RunWindow(DrawEventsOf(account), tableID, inNow);
    table["_id"] = tableID;
    table["ActivityName_Lang"] = {{"ValueList", boost::json::array{{{"Lang", "ENG"}, {"Value", "Online rewards"}}}}};
    boost::json::array steps;
    for (std::size_t i = 0; i < kOnlineWaits.size(); ++i)
      steps.push_back({{"WaitTime", kOnlineWaits[i]},
                       {"RewardItem", {{"ID", kOnlineRewards[i].id}, {"Count", kOnlineRewards[i].count}}}});
    table["LoginRewards"] = std::move(steps);
    return Reply::Json({{"TableList", boost::json::array{std::move(table)}}});
  }
  if (inRoute.starts_with("OnlineRewardHandler.QueryRecord")) return Reply::Json(recordJson());
  if (inRoute.starts_with("OnlineRewardHandler.ReceiveReward")) {
    const std::int64_t times = Number(record(), "Times");
    // Must precede the lookup below, since Times indexes the rewards. It also has to come before
    // the time check, which a finished run would pass.
    if (times >= static_cast<std::int64_t>(kOnlineWaits.size()))
      return Reply::Error("Error_RewardFinish", "every step taken");
    if (inNow < Number(record(), "StepEnd")) return Reply::Error("Error_Time", "the step is still locked");
    const Reward& reward = kOnlineRewards[static_cast<std::size_t>(times)];
    boost::json::array items{inGrant(account, reward.id, reward.count)};
    ValueAt(record(), "Times") = times + 1;
    // The next wait runs from the moment of the claim, so claiming late delays what follows: a
    // second step unlocked by a claim at 1100 opens at 1100 + 300 = 1400.
    ValueAt(record(), "StepEnd") = OnlineStepEnd(times + 1, inNow);
    return Reply::Json({{"OnlineRewardRecord", recordJson()}, {"Rewards", {{"Items", std::move(items)}}}});
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

}  // namespace

// Picks the branch by exact route name, except for the draw handlers, which go by prefix. A name
// that matches nothing gets a NoRoute error. Refusals are ordinary error replies, returned before
// anything is granted.
Reply EventRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 bool inIsGM, std::int64_t inNow, const EventGrant& inGrant) {
  boost::json::object& events = EventsOf(ioAccount);
  if (inRoute == "BusinessActivityHandler.QueryRewardTable") {
    if (Text(inData, "Version") == "128") return Reply::Json(RewardList(kFirstAddGoldRewards));
    return Reply::Error("Error NoData", "no reward list for that event");
  }
  if (inRoute == "BusinessActivityHandler.QueryFirstFailGameRewardTable")
    return Reply::Json(RewardList(kFirstFailRewards));
  if (inRoute == "BusinessActivityImageHandler.QueryDatas")
    return Reply::Json({{"Datas", boost::json::array{{{"Lang", "ENG"}, {"Version", "128"},
                                                      {"ListImageBase64", kTabPicture}}}}});
  if (inRoute == "FirstFailGameHandler.QueryFirstFailGameRecord")
    return Reply::Json({{"Rewarded", Number(events, "FirstFailRewarded")}});
  if (inRoute == "FirstFailGameHandler.ReceieveFirstFailGameReward") {
    if (Number(events, "FirstFailRewarded") != 0) return Reply::Error("Error Received", "the reward was received");
    boost::json::array items = Grant(ioAccount, kFirstFailRewards, inGrant);
    // The events object is looked up again instead of using the reference from the top, which the
    // grants above may have made stale.
    EventsOf(ioAccount)["FirstFailRewarded"] = 1;
    return Reply::Json({{"Items", std::move(items)}});
  }
  if (inRoute == "FirstFailGameHandler.RestartFirstFailGameRecord") {
    if (!inIsGM) return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
    events["FirstFailRewarded"] = 0;
    return Reply::Json({{"Rewarded", 0}});
  }

  if (IsCatHandler(inRoute)) return LuckyCatRoute(inRoute, ioAccount, inNow);
  if (inRoute.starts_with("LittleMaryHandler.")) return LittleMaryRoute(inRoute, inData, ioAccount, inNow, inGrant);
  if (inRoute.starts_with("OnlineRewardHandler.")) return OnlineRewardRoute(inRoute, ioAccount, inNow, inGrant);

  const std::string type = Text(inData, "TableType");
  const std::int64_t today = DayOf(inNow);
  if (inRoute == "SignInHandler.QuerySignInData") {
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    return Reply::Json(SignInData(ioAccount, type));
  }
  if (inRoute == "SignInHandler.ReceiveSignInReward") {
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    boost::json::object& record = SignInOf(ioAccount, type);
    // The returning players' days pay only an account that came back.
    if (type == "Return" && !record.at("IsReturn").as_bool())
      return Reply::Error("Error NoData", "the account is not a returning one");
    // Asked before the limit, so on the day of the seventh claim the answer is "claimed today" and
    // only from the next day on "all days claimed".
    if (ClaimedOn(record, today)) return Reply::Error("Error Received", "claimed today");
    if (Number(record, "Times") >= kSignInDays) return Reply::Error("Error RewardEnd", "all days claimed");
    return ClaimSignIn(ioAccount, record, inNow, inGrant);
  }
  if (inRoute == "SignInHandler.FillSignInReward") {
    // Make-up claims exist for the new-account run alone; the request's TableType plays no part
    // here.
    boost::json::object& record = SignInOf(ioAccount, "NewAccount");
    if (Number(record, "Times") >= kSignInDays) return Reply::Error("Error Receive Limit", "all days claimed");
    const std::int64_t first = Number(record, "FirstDay");
    // Days since the first claim, today's own claim left to the daily route.
    const std::int64_t due = first == kNever ? 0 : today - first + (ClaimedOn(record, today) ? 1 : 0);
    // With a first claim on day 100 and today 103 unclaimed, 3 claims are due; an account with 1
    // may buy two more. Before any first claim due is 0, so a run can only be opened by the daily
    // route.
    if (Number(record, "Times") >= due) return Reply::Error("Error Receive not yet", "no day was missed");
    // Paid last, once every other reason to refuse is ruled out, so a refused request costs
    // nothing.
    if (!PayGold(ioAccount, kFillSignInGold)) return Reply::Error("Error ErrorGoldToFillSibnIn", "too few diamonds");
    // Saved because ClaimSignIn stamps the current time. Left in place, that stamp would make
    // ClaimedOn true for today and block the free daily claim.
    const std::int64_t last = Number(record, "LastReward");
    Reply reply = ClaimSignIn(ioAccount, record, inNow, inGrant);
    // A make-up claim does not take today's place.
    record["LastReward"] = last;
    return reply;
  }
  if (inRoute == "SignInHandler.SaveReturnSignInData") {
    boost::json::object& record = SignInOf(ioAccount, "Return");
    const std::int64_t previous = Number(record, "LastLogin");
    // The old login must be judged before it is overwritten below. A login on day 100 followed by
    // one on day 107 counts as a return, one on day 106 does not. The flag is only ever raised
    // here, so later logins keep it.
    if (previous != kNever && today - DayOf(previous) >= kReturnDays) record["IsReturn"] = true;
    record["LastLogin"] = inNow;
    return Reply::Json({{"SignInRecord", RecordJson(record)}, {"ReturnSignInDays", ReturnSetting()}});
  }
  if (inRoute == "SignInHandler.GMResetRewardTime" || inRoute == "SignInHandler.GMUpdateRewardTime" ||
      inRoute == "SignInHandler.GMSetReturnTime") {
    // The privilege check stands before SignInOf, so a refused caller does not even create a
    // record.
    if (!inIsGM) return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    boost::json::object& record = SignInOf(ioAccount, type);
    if (inRoute == "SignInHandler.GMResetRewardTime") {
      // The whole run starts again.
      record["Times"] = 0;
      record["Continuous"] = 0;
      record["LastReward"] = kNever;
      record["FirstDay"] = kNever;
    } else if (inRoute == "SignInHandler.GMUpdateRewardTime") {
      // The last claim moves a day back, so today is open again.
      if (Number(record, "LastReward") != kNever) record["LastReward"] = Number(record, "LastReward") - kDay;
      // Moves one day number, matching the kDay seconds above. Both must shift together, or the
      // make-up route would count one due day too few after the reopened day is claimed.
      if (Number(record, "FirstDay") != kNever) record["FirstDay"] = Number(record, "FirstDay") - 1;
    } else {
      record["IsReturn"] = true;
    }
    return Reply::Json(RecordJson(record));
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// A route is reachable only if it is listed here, so a new branch in EventRoute needs its name
// added too. inAccess wraps each handler and supplies the account and the GM flag. The handlers
// outlive this call: each keeps its own copy of inGrant and a pointer to the route's string
// literal.
void RegisterEventRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant) {
  for (const char* route :
       {"BusinessActivityHandler.QueryRewardTable", "BusinessActivityHandler.QueryFirstFailGameRewardTable",
        "BusinessActivityImageHandler.QueryDatas", "FirstFailGameHandler.QueryFirstFailGameRecord",
        "FirstFailGameHandler.ReceieveFirstFailGameReward", "FirstFailGameHandler.RestartFirstFailGameRecord",
        "SignInHandler.QuerySignInData", "SignInHandler.ReceiveSignInReward", "SignInHandler.FillSignInReward",
        "SignInHandler.SaveReturnSignInData", "SignInHandler.GMResetRewardTime", "SignInHandler.GMUpdateRewardTime",
        "SignInHandler.GMSetReturnTime", "LuckyCatHandler.QueryTable", "LuckyCatHandler.QueryRecord",
        "LuckyCatHandler.Play", "NewAccountLuckyCatHandler.QueryTable", "NewAccountLuckyCatHandler.QueryRecord",
        "NewAccountLuckyCatHandler.Play", "LittleMaryHandler.QueryTable", "LittleMaryHandler.QueryRecord",
        "LittleMaryHandler.LittleMary", "LittleMaryHandler.ResetRewardPool", "OnlineRewardHandler.QueryTables",
        "OnlineRewardHandler.QueryTables_NewAccount", "OnlineRewardHandler.QueryRecord",
        "OnlineRewardHandler.QueryRecord_NewAccount", "OnlineRewardHandler.ReceiveReward",
        "OnlineRewardHandler.ReceiveReward_NewAccount"})
    inServer.On(route, inAccess([route, inGrant](const ReceivedRequest& inRequest, boost::json::object& account,
                                                 bool inIsGM) {
                  // The clock is read once per request, so every check and stamp within it agrees.
                  return EventRoute(route, inRequest.data, account, inIsGM, GameNow(), inGrant);
                }));
}

}  // namespace devserver
