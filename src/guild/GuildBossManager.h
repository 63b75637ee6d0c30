#pragma once

#include "foundation/core/DateTime.h"
#include "guild/model/GuildBossData.h"
#include "guild/model/GuildBossRankings.h"
#include "net/WWWError.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct SceneStaticData;

// The "GuildBossHandler" requests of one login: this week's guild boss
// match, a stage's damage ranking and the GM requests. The match is kept in
// the account copy, so a new login starts from an empty one; rankings are
// not kept.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class GuildBossManager {
 public:
  static constexpr std::string_view NoGuildPointError = "NoGuildPoint";
  static constexpr std::string_view GuildBossNotEndError = "GuildBossNotEndError";
  static constexpr std::string_view NoGuildBossError = "NoGuildBoss";
  static constexpr std::string_view RewardMailTypeID = "11";
  static constexpr std::string_view WinRewardMailTypeID = "14";
  static constexpr std::string_view FailRewardMailTypeID = "15";
  static constexpr int32_t BossEndTime = 5;
  // Server-side tuning the client carries but never reads.
  static constexpr float OverLimitDamage = 100.0f;
  static constexpr int32_t DamageRandomPercentage = 10000;
  // How long a stage's ranking is not asked again.
  static constexpr int32_t RankQueryCDSeconds = 30;

  using Container = Guild::GuildBoss::GuildBossContainer;
  using ContainerCallback = std::function<void(const WWWError*, const Container*)>;
  using RankingsCallback = std::function<void(const WWWError*, const Guild::GuildBoss::GuildBossRankings*)>;
  using ErrorCallback = std::function<void(const WWWError*)>;

  explicit GuildBossManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Stage id to the earliest time of its next ranking request.
  std::map<std::string, DateTime, std::less<>> QueryGuildBossCDTimeMap;

  // The match, stored whole on every answer. A failed request answers as a
  // success with the match already stored, so every caller redraws from it.
  void QueryGuildBossDatas(ContainerCallback inCallback = {});
  // Held back by the ranking guard: then no error and empty rankings at once.
  void QueryGuildBossRanking(const ::SceneStaticData& inScene, RankingsCallback inCallback);
  // GM console requests, sent as given: only the server grants them.
  void GM_ChangeGuildBossToNextWeek(ErrorCallback inCallback);
  void GM_SetGildBPoint(int32_t inPoints, ErrorCallback inCallback);
  void GM_SetEndTime(std::string_view inSceneID, DateTime inEndTime, ErrorCallback inCallback);
  // The returned side replaces the stored own side when its stage matches.
  void GM_GuildBossDamage(std::string_view inSceneID, int32_t inDamage, std::function<void()> inCallback);

  // The stored match: the account copy's; before there is a copy, an empty
  // one that the first installed copy leaves behind.
  Container& GuildBossContainer();
  void SetGuildBossContainer(Container inContainer);
  const Guild::GuildBoss::GuildBossData* GetBossDataByScene(const ::SceneStaticData&) const { return nullptr; }
  std::vector<const Guild::GuildBoss::GuildBossData*> GetAllAvailableBossInfo();
  std::vector<const Guild::GuildBoss::GuildBossData*> GetStartedBossInfos() { return GetAllAvailableBossInfo(); }
  // True at most once per stage every 30 s of the game clock.
  bool IsNeedQueryGuildBossRank(const ::SceneStaticData& inScene);
  // A join left, or a reset of the joins still to buy, in the own stage's
  // activity.
  bool IsCanPlayAnyGuildBoss();

 private:
  void Send(std::string_view inRoute, boost::json::object inBody,
            std::function<void(const WWWError*, const boost::json::object*)> inHandler);
  Container m_NoAccount;
};
