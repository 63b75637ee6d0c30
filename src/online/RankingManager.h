#pragma once

#include "online/model/RankData.h"

#include <boost/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

class AccountManager;

// The leaderboards of one login: five boards of the ranking window and one
// board per hero, each fetched on demand and kept for the login.
//
// Every request calls back exactly once with a board: the new one on
// success, else the board held before (an empty one for a hero never
// fetched), which the failure leaves in place. The board passed lives as
// long as the manager keeps it.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class RankingManager {
 public:
  using Callback = std::function<void(const RankDataList& inList)>;

  static constexpr std::string_view RankValueKey = "Value";
  static constexpr std::string_view DayOfYearKey = "Day";
  static constexpr std::string_view YearKey = "Year";
  static constexpr int QueryCount = 50;

  explicit RankingManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  RankDataList PlayerFightValueRankList;
  RankDataList PlayerTotalFightValueRankList;
  RankDataList AchieveCountRankList;
  RankDataList GuildFightValueRankList;
  RankDataList GuildActiveList;
  // By hero table id; a hero whose board failed has none.
  std::map<std::string, RankDataList, std::less<>> QueryRoleFightValueRankMap;

  // The player boards list the own entry after the server's, even when the
  // server's list holds it already.
  void QueryPlayerFightValue(Callback inCallback);
  void QueryPlayerTotalFightValue(Callback inCallback);
  void QueryAchieveCount(Callback inCallback);
  // The guild boards show the own guild once: its entry replaces the
  // server's of the same name.
  void QueryGuildFightValue(Callback inCallback);
  void QueryGuildActive(Callback inCallback);
  // The hero's board, as the guild boards, the own entry only when ranked.
  // Without force a held board answers at once and nothing is sent.
  void QueryRoleFightValue(bool inForce, const std::string& inRoleID, Callback inCallback);

 private:
  enum class OwnEntry { Append, ReplaceByName, ReplaceByNameWhenRanked };
  // inHeld: the board held now, or null; inStore: where a new board goes.
  void Query(std::string_view inRoute, boost::json::object inData, OwnEntry inOwn,
             std::function<const RankDataList*()> inHeld, std::function<RankDataList&()> inStore,
             Callback inCallback);
  void Query(std::string_view inRoute, OwnEntry inOwn, RankDataList& ioBoard, Callback inCallback);
};
