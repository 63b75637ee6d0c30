#pragma once

#include "rules/Economy.h"
#include "routes/RoomRecordRoutes.h"
#include "routes/RoomRoutes.h"
#include "world/World.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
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

 private:
  void TurnDay(boost::json::object& ioAccount, std::int64_t inNow) const;
  void TurnWeek(boost::json::object& ioAccount, WeeklyLadder inLadder, std::int64_t inNow) const;

  GameDaysContent content_;
  std::vector<DayStep> daySteps_;
  // The weeks a GM ended early, by ladder name.
  std::map<std::string, std::int64_t> weeksEnded_;
};

}  // namespace devserver
