/*
 * Turns an account's game day and ladder weeks when the account is brought up to date, and ranks
 * the accounts on the two weekly ladders. No timer runs here: BringUpToDate compares the day and
 * week marks stored on the account with the current ones, and a differing mark resets the day's
 * counters, or zeroes a ladder's points and mails the reward of the week played. The ladder reads
 * allow for accounts not yet turned, counting points of another week as 0. GameDays::WeekOf is the
 * week both halves go by, so a week ended early moves the turns and the rankings together.
 */
#include "rules/GameDays.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"
#include "routes/SocialRoutes.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <random>
#include <utility>

namespace devserver {

namespace {

// What the server keeps of a ladder: the points the account's record holds,
// the name its week mark and the weeks ended early go by, and the mode's
// name in the title of the mail that pays its week (a mail's title takes
// its arguments as they are; its text takes the band's text key).
struct LadderKeys {
  std::string_view points;
  std::string_view name;
  std::string_view mailTitle;
};
// Any value but King gets the duel's keys, so a third ladder would need its own case here.
LadderKeys KeysOf(WeeklyLadder inLadder) {
  return inLadder == WeeklyLadder::King ? LadderKeys{"DevKingScore", "King", "King Battle"}
                                        : LadderKeys{"DevDuelScore", "Duel", "Duel"};
}

}  // namespace

// An empty path gives the default content. Of the item table only STACK_LIMIT is used, and only
// for tickets the content already lists: other items are passed over, and a limit of 0 or less
// leaves the default in place.
GameDaysContent ReadGameDaysContent(const std::filesystem::path& inContent) {
  GameDaysContent content;
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "ITEM.txt"))
    if (auto ticket = content.ticketStacks.find(row["ID"]);
        ticket != content.ticketStacks.end() && ToNumber(row["STACK_LIMIT"]) > 0)
      ticket->second = ToNumber(row["STACK_LIMIT"]);
  content.kingWeekRewards = ReadRewardRows(inContent, "Week");
  content.duelWeekRewards = ReadRewardRows(inContent, "PVP1V1");
  return content;
}

// Counts the thresholds at or below the points, so the level starts at 1: 0 to 299 points give 1,
// 300 gives 2, 650 gives 3, and 2400 or more gives 8. Negative points give 0.
std::int64_t ScoreLevel(std::int64_t inPoints) {
  static constexpr std::int64_t kLevelScores[] = {0, 300, 600, 900, 1200, 1600, 2000, 2400};
  const auto above = std::upper_bound(std::begin(kLevelScores), std::end(kLevelScores), inPoints);
  return above - std::begin(kLevelScores);
}

GameDays::GameDays(GameDaysContent inContent) : content_(std::move(inContent)) {}

void GameDays::Keep(World& ioWorld, const std::shared_ptr<GameDays>& inDays) {
  ioWorld.KeepOne("ladder-weeks", inDays, inDays->weeksEnded_);
}

// Steps run in the order they were added, at the end of each account's day turn.
void GameDays::OnNewDay(DayStep inStep) { daySteps_.push_back(std::move(inStep)); }

void GameDays::BringUpToDate(boost::json::object& ioAccount, std::int64_t inNow) const {
  // A request that names no account the server keeps has nothing to turn.
  if (!ioAccount.contains("Info")) return;
  const boost::json::object& marks = ServerOnlyOf(ioAccount);
  if (!marks.contains("Day") || Number(marks, "Day") != DayOf(inNow)) {
    TurnDay(ioAccount, inNow);
    // Marked only after the turn, so a step that throws leaves the day to be turned again. The
    // server-only object is looked up anew because the turn may add members to the account, and a
    // boost::json object may move its members when it grows.
    ServerOnlyOf(ioAccount)["Day"] = DayOf(inNow);
  }
  for (const auto& [ticket, stack] : content_.ticketStacks) RefillTickets(ioAccount, ticket, stack, inNow);
  for (WeeklyLadder ladder : {WeeklyLadder::King, WeeklyLadder::Duel}) TurnWeek(ioAccount, ladder, inNow);
}

void GameDays::TurnDay(boost::json::object& ioAccount, std::int64_t inNow) const {
  const std::int64_t today = DayOf(inNow);
  for (boost::json::value& scene : ArrayAt(ioAccount, "Scenes")) {
    boost::json::object* record = scene.if_object();
    // A record already marked with today keeps its counts, so entries made today are not given
    // back.
    if (!record || (record->contains("DevDay") && Number(*record, "DevDay") == today)) continue;
    (*record)["DevDay"] = today;
    (*record)["ToDayTimes"] = 0;
    (*record)["ResetTimes"] = 0;
  }
  // The names are copied first because ActivityRecord takes the whole account and may change the
  // array being walked.
  std::vector<std::string> activities;
  for (const boost::json::value& record : ArrayAt(ioAccount, "ActivityDatas"))
    if (record.is_object()) activities.push_back(Text(record.as_object(), "Activity"));
  for (const std::string& activity : activities) ActivityRecord(ioAccount, activity, inNow);
  for (const DayStep& step : daySteps_) step(ioAccount);
}

// Pays at most one week, the one the account last played. With mark 10, current week 12 and 650
// points, the mark becomes 12, the points 0, and one mail pays week 10 at level 3; week 11 pays
// nothing. Mark and points change before the reward is looked up, so they turn even when no row
// fits or no economy is set.
void GameDays::TurnWeek(boost::json::object& ioAccount, WeeklyLadder inLadder, std::int64_t inNow) const {
  const LadderKeys keys = KeysOf(inLadder);
  const std::int64_t week = WeekOf(inLadder, inNow);
  boost::json::object& weeks = ObjectAt(ServerOnlyOf(ioAccount), "Weeks");
  // An account's first look starts its week; points it held from before
  // weeks were kept count as this one's.
  const bool marked = weeks.contains(keys.name);
  const std::int64_t played = marked ? Number(weeks, keys.name) : week;
  weeks[keys.name] = week;
  if (played == week) return;
  const std::int64_t points = Number(ioAccount, keys.points);
  if (ioAccount.contains(keys.points)) ioAccount[keys.points] = 0;
  // A week's row is paid for points of at least one, as the reward table
  // highlights a band only then.
  const std::vector<RoomRecordContent::RewardRow>& rows =
      inLadder == WeeklyLadder::King ? content_.kingWeekRewards : content_.duelWeekRewards;
  const RoomRecordContent::RewardRow* row = points >= 1 ? RankRowOf(rows, ScoreLevel(points)) : nullptr;
  if (!row || !content_.economy) return;
  boost::json::object& info = InfoOf(ioAccount);
  const std::string id = Text(info, "_id");
  // Rolled from the account and the week, so a week's mail is the same
  // however often the turn is tried.
  std::mt19937_64 dice(std::hash<std::string>{}(Text(info, "CUID") + "/" + std::string(keys.name) + "-week/" +
                                                std::to_string(played)));
  boost::json::object items;
  std::string_view drops = row->drop;
  // The row's drop is a list of ids joined by dashes, each rolled in turn from the same dice.
  // Units of an item given by several rolls are added up in one entry.
  while (!drops.empty()) {
    const std::size_t dash = drops.find('-');
    for (const DroppedItem& item : RollDrop(*content_.economy, drops.substr(0, dash), dice, Text(ioAccount, "VersionControlInfo")))
      items[item.itemID] = Number(items, item.itemID) + item.count;
    drops = dash == std::string_view::npos ? std::string_view() : drops.substr(dash + 1);
  }
  PostServerMail(ioAccount, MailRecord(id + "-" + std::string(keys.name) + "-week-" + std::to_string(played), kRewardMail,
                                        inNow, std::move(items), {boost::json::value(keys.mailTitle)},
                                        {boost::json::value(row->display)}));
}

// Weeks ended early stay added to the calendar week for good: calendar week 100 with two ended
// early is week 102, and the next calendar week is 103. The free WeekOf needs its full name, as
// this member hides it.
std::int64_t GameDays::WeekOf(WeeklyLadder inLadder, std::int64_t inNow) const {
  auto ended = weeksEnded_.find(std::string(KeysOf(inLadder).name));
  return ::devserver::WeekOf(inNow) + (ended == weeksEnded_.end() ? 0 : ended->second);
}

// Reads without creating the marks, so it works on a const account. No value means the account was
// never marked, which callers must tell apart from a marked week.
std::optional<std::int64_t> GameDays::PlayedWeekOf(const boost::json::object& inAccount, WeeklyLadder inLadder) {
  const LadderKeys keys = KeysOf(inLadder);
  const boost::json::value* kept = inAccount.if_contains(kServerOnlyKey);
  const boost::json::value* weeks = kept && kept->is_object() ? kept->as_object().if_contains("Weeks") : nullptr;
  if (!weeks || !weeks->is_object() || !weeks->as_object().contains(keys.name)) return std::nullopt;
  return Number(weeks->as_object(), keys.name);
}

std::int64_t GameDays::KeptPointsOf(const boost::json::object& inAccount, WeeklyLadder inLadder) {
  return std::max<std::int64_t>(0, Number(inAccount, KeysOf(inLadder).points));
}

// Gives what a turn would leave, without writing it: points marked with another week read as 0,
// and unmarked points count for the current week, as in TurnWeek.
std::int64_t GameDays::PointsOf(const boost::json::object& inAccount, WeeklyLadder inLadder, std::int64_t inNow) const {
  const std::optional<std::int64_t> played = PlayedWeekOf(inAccount, inLadder);
  return !played || *played == WeekOf(inLadder, inNow) ? KeptPointsOf(inAccount, inLadder) : 0;
}

// Touches no account; each one turns at its next BringUpToDate.
void GameDays::EndWeek(WeeklyLadder inLadder) { ++weeksEnded_[std::string(KeysOf(inLadder).name)]; }

// No value means the item is not a listed ticket; 0 means the stack is full or overfull.
std::optional<std::int64_t> GameDays::TicketRoom(const boost::json::object& inAccount, std::string_view inItemID) const {
  auto stack = content_.ticketStacks.find(inItemID);
  if (stack == content_.ticketStacks.end()) return std::nullopt;
  return std::max<std::int64_t>(0, stack->second - HeldUnits(inAccount, inItemID));
}

WeeklyLadders::WeeklyLadders(KeptMap<boost::json::object>& ioAccounts, std::shared_ptr<const GameDays> inDays)
    : accounts_(ioAccounts), days_(std::move(inDays)) {
  // The sort key is week, then most points, then lowest id. It depends on the account alone, not
  // on the time, so a new week needs no re-sorting: the reads just look at another run of the
  // order. Accounts without points are left out.
  const auto order = [](WeeklyLadder inLadder) {
    return std::make_shared<Order>([inLadder](const std::string&, const boost::json::object& inAccount) -> std::optional<Position> {
      const std::int64_t points = GameDays::KeptPointsOf(inAccount, inLadder);
      if (points <= 0) return std::nullopt;
      const boost::json::value* info = inAccount.if_contains("Info");
      return Position{GameDays::PlayedWeekOf(inAccount, inLadder).value_or(kUnmarked), -points,
                      info && info->is_object() ? Text(info->get_object(), "_id") : std::string()};
    });
  };
  king_ = order(WeeklyLadder::King);
  duel_ = order(WeeklyLadder::Duel);
  ioAccounts.Follow(king_);
  ioAccounts.Follow(duel_);
}

// The week sorts first, so one week's accounts form one unbroken run, and entries of other weeks
// can only trail the page. kUnmarked also serves as the lower bound of the negated points here, so
// it must sort before all of them.
std::vector<WeeklyLadders::Order::Entry> WeeklyLadders::Run(const Order& inOrder, std::int64_t inWeek,
                                                            std::size_t inCount) const {
  std::vector<Order::Entry> run = inOrder.Page(inOrder.CountBefore({inWeek, kUnmarked, {}}), inCount);
  while (!run.empty() && run.back().sortKey.week != inWeek) run.pop_back();
  return run;
}

// Both the current week's run and the unmarked one count for this week. Taking inCount from each
// is enough even if one run fills the whole list. With a count of 3, marked 900 and 400 and
// unmarked 700 give 900, 700, 400.
std::vector<WeeklyLadders::Place> WeeklyLadders::Top(WeeklyLadder inLadder, std::int64_t inNow,
                                                     std::size_t inCount) const {
  const Order& order = OrderOf(inLadder);
  const std::int64_t week = days_->WeekOf(inLadder, inNow);
  const std::vector<Order::Entry> marked = Run(order, week, inCount);
  const std::vector<Order::Entry> unmarked = Run(order, kUnmarked, inCount);
  const auto ahead = [](const Order::Entry& a, const Order::Entry& b) {
    return std::tie(a.sortKey.negatedPoints, a.sortKey.id, a.key) < std::tie(b.sortKey.negatedPoints, b.sortKey.id, b.key);
  };
  std::vector<Order::Entry> merged;
  std::merge(marked.begin(), marked.end(), unmarked.begin(), unmarked.end(), std::back_inserter(merged), ahead);
  std::vector<Place> places;
  for (const Order::Entry& entry : merged) {
    if (places.size() >= inCount) break;
    // The place points into the account map rather than copying. Equal points still get successive
    // ranks.
    places.push_back({&accounts_.at(entry.key), -entry.sortKey.negatedPoints, static_cast<std::int64_t>(places.size() + 1)});
  }
  return places;
}

// An unknown account gives an empty place; a known one without a rank still carries its account
// and points.
WeeklyLadders::Place WeeklyLadders::PlaceOf(WeeklyLadder inLadder, std::int64_t inNow, std::string_view inAccountID) const {
  Place place;
  auto account = accounts_.find(inAccountID);
  if (account == accounts_.end()) return place;
  place.account = &account->second;
  place.points = days_->PointsOf(account->second, inLadder, inNow);
  const Order& order = OrderOf(inLadder);
  const std::optional<std::pair<std::size_t, Position>> held = order.PlaceOf(inAccountID);
  const std::int64_t week = days_->WeekOf(inLadder, inNow);
  if (place.points <= 0 || !held || (held->second.week != week && held->second.week != kUnmarked)) return place;
  // Ahead of it: those of its own run before it, and those of the other
  // run with more points (or as many and a lower id).
  const std::int64_t other = held->second.week == week ? kUnmarked : week;
  const Position& own = held->second;
  // Each difference counts within one run. If the own run starts at 40 and the account stands at
  // 42, 2 are ahead; if 3 of the other run sort before its points and id, 5 are ahead in all and
  // the rank is 6.
  const std::size_t ahead = held->first - order.CountBefore({own.week, kUnmarked, {}}) +
                            order.CountBefore({other, own.negatedPoints, own.id}) - order.CountBefore({other, kUnmarked, {}});
  place.rank = static_cast<std::int64_t>(ahead) + 1;
  return place;
}

}  // namespace devserver
