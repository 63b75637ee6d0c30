#pragma once

#include "rules/Economy.h"
#include "routes/RoomRecordRoutes.h"
#include "routes/RoomRoutes.h"
#include "world/World.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The ladders kept per game week: the King battle's points and the duel's.
enum class WeeklyLadder { King, Duel };

// What the game days and weeks turn over on the accounts, read from the
// content: the stacks the entry tickets come back to, the ladders' weekly
// reward rows and the drops those roll.
struct GameDaysContent {
  // A ticket's item id to its stack (the item table's STACK_LIMIT).
  std::map<std::string, std::int64_t, std::less<>> ticketStacks{{std::string(kKingTicketItem), kKingTicketStack},
                                                                {std::string(kDuelTicketItem), kDuelTicketStack}};
  // The King battle's "Week" rows and the duel's "PVP1V1" rows of
  // StaticData/KingPVPReward, banded by the score level of a week's points.
  std::vector<RoomRecordContent::RewardRow> kingWeekRewards;
  std::vector<RoomRecordContent::RewardRow> duelWeekRewards;
  // The drop tables the rows roll; none: a week pays nothing.
  std::shared_ptr<const EconomyContent> economy;
};
// The content's rows; without content the tickets' stacks of RoomRoutes.h
// and no weekly rewards.
GameDaysContent ReadGameDaysContent(const std::filesystem::path& inContent);

// The level of a week's points on either ladder, as the reward tables band
// them: 1 from 0 points, one more at each of 300, 600, 900, 1200, 1600,
// 2000 and 2400; 0 below 0.
std::int64_t ScoreLevel(std::int64_t inPoints);

// The one place where an account meets the server's game clock (GameClock.h:
// UTC+8, the week from Monday 00:00). The account routes bring the account a
// request names up to the clock's now before the route reads it, so every
// answer that carries stage records, entries, tickets, sign-ins, quests or a
// ladder carries today's state:
//   - on a new game day every stage record's entries and bought resets of
//     the day ("ToDayTimes", "ResetTimes") and every activity's attempts
//     start from none, and the day steps the route families add run (the
//     daily quests are renewed);
//   - at each refill hour the entry tickets come back up to their stack
//     (RefillTickets), and no grant pays one past it (TicketRoom);
//   - in a new week of a ladder ("DevKingScore", "DevDuelScore") the points
//     of the week the account last played are paid once, by their score
//     level, the ladder's weekly reward row, in a mail of the server's own
//     (SocialRoutes.h), and the account starts the new week at 0. A GM may
//     end a ladder's week at once for everyone (EndWeek).
// An account keeps its marks beside its other server-only records.
//
// The day steps are added while the routes are registered; after that the
// object is touched only under the account store's lock, as the accounts.
class GameDays {
 public:
  using DayStep = std::function<void(boost::json::object& ioAccount)>;

  explicit GameDays(GameDaysContent inContent = {});

  // Keeps the weeks the GM ended early in the world, which loads them back.
  static void Keep(World& ioWorld, const std::shared_ptr<GameDays>& inDays);

  // A step of each new game day, for state a route family keeps of its own.
  void OnNewDay(DayStep inStep);

  void BringUpToDate(boost::json::object& ioAccount, std::int64_t inNow) const;

  // The ladder's week at that time: the game week, moved on by the weeks a
  // GM ended early.
  std::int64_t WeekOf(WeeklyLadder inLadder, std::int64_t inNow) const;
  // The account's points on the ladder this week: none kept for an earlier
  // week, which the account's next request pays and clears.
  std::int64_t PointsOf(const boost::json::object& inAccount, WeeklyLadder inLadder, std::int64_t inNow) const;
  // Ends the ladder's week now: every account's points are of the last
  // week from here on.
  void EndWeek(WeeklyLadder inLadder);

  // How many more of the ticket the account may hold; none for an item
  // that is no ticket.
  std::optional<std::int64_t> TicketRoom(const boost::json::object& inAccount, std::string_view inItemID) const;

  // The ladder's week the account last played, as its record keeps it;
  // none for an account that has not looked since weeks were kept.
  static std::optional<std::int64_t> PlayedWeekOf(const boost::json::object& inAccount, WeeklyLadder inLadder);
  // The points the account's record keeps, whatever their week.
  static std::int64_t KeptPointsOf(const boost::json::object& inAccount, WeeklyLadder inLadder);

 private:
  void TurnDay(boost::json::object& ioAccount, std::int64_t inNow) const;
  void TurnWeek(boost::json::object& ioAccount, WeeklyLadder inLadder, std::int64_t inNow) const;

  GameDaysContent content_;
  std::vector<DayStep> daySteps_;
  // The weeks a GM ended early, by ladder name.
  std::map<std::string, std::int64_t> weeksEnded_;
};

// Both weekly ladders kept in order as the accounts change: by this week's
// points, the most first, of equal points the lower account id first; an
// account without points this week holds no place. The order follows the
// accounts' map (KeptMap::Follow), so a board, a rank and a result that
// moves a player cost a logarithm of the accounts, never a walk over them;
// an account whose points are of an earlier week counts none this week
// without its record being touched (its next request pays and clears
// them). Used under the accounts' lock, as the map.
class WeeklyLadders {
 public:
  WeeklyLadders(KeptMap<boost::json::object>& ioAccounts, std::shared_ptr<const GameDays> inDays);

  struct Place {
    const boost::json::object* account = nullptr;
    std::int64_t points = 0;
    // From 1.
    std::int64_t rank = 0;
  };
  // The ladder's first places this week, at most inCount.
  std::vector<Place> Top(WeeklyLadder inLadder, std::int64_t inNow, std::size_t inCount) const;
  // The account's place this week: rank 0 with no points this week.
  Place PlaceOf(WeeklyLadder inLadder, std::int64_t inNow, std::string_view inAccountID) const;

  // An account's position in a ladder's order: the week its points are of
  // (kUnmarked: any week, for an account that has not looked since weeks
  // were kept), its points negated, its id.
  struct Position {
    std::int64_t week = 0;
    std::int64_t negatedPoints = 0;
    std::string id;
    auto operator<=>(const Position&) const = default;
  };
  static constexpr std::int64_t kUnmarked = std::numeric_limits<std::int64_t>::min();

 private:
  using Order = KeptOrder<boost::json::object, Position>;
  const Order& OrderOf(WeeklyLadder inLadder) const { return inLadder == WeeklyLadder::King ? *king_ : *duel_; }
  // The ladder's places this week come from two runs of the order: the
  // accounts marked with this week and those never marked.
  std::vector<Order::Entry> Run(const Order& inOrder, std::int64_t inWeek, std::size_t inCount) const;

  const KeptMap<boost::json::object>& accounts_;
  std::shared_ptr<const GameDays> days_;
  std::shared_ptr<Order> king_;
  std::shared_ptr<Order> duel_;
};

}  // namespace devserver
