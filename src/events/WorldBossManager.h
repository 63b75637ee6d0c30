#pragma once

#include "events/model/WorldBossData.h"
#include "foundation/core/DateTime.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct SceneStaticData;
struct WWWError;

// The day's world boss of one login: the last copy the server sent and the
// questions asked of it. The server owns the boss, its pool, the damage and
// the ranking; the copy is only ever replaced whole by a reply that decodes.
// The world boss window and the result panel share the held copy and never
// change it.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class WorldBossManager {
 public:
  using Callback = std::function<void(const WWWError* inError, const std::shared_ptr<::WorldBossData>& inData)>;
  using DoneCallback = std::function<void(const WWWError* inError)>;

  static constexpr std::string_view NoWorldBossError = "NoWorldBoss";
  static constexpr std::string_view RewardMailTypeID = "12";
  static constexpr std::string_view IsCheckDamageKey = "IsCheckDamage";
  static constexpr std::string_view IsTimeOutKey = "IsTimeOut";
  static constexpr int32_t BossEndTime = 5;
  static constexpr float OverLimitDamage = 100.0f;
  static constexpr int32_t DamageRandomPercentage = 10000;
  static constexpr int32_t RankCount = 50;
  static constexpr int32_t BossDynamicHP_FVCount = 100;
  static constexpr int32_t BossDynamicHP_LoginDays = 7;
  // The boss is reborn at this hour of the game day and lives this long.
  static constexpr int32_t ReBornBossHour = 0;
  static constexpr int32_t BossLifeTime = 24;
  // There is a world boss at every moment.
  static constexpr bool HasWorldBossNow = true;

  explicit WorldBossManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The held copy; null until the first reply that decodes.
  const std::shared_ptr<::WorldBossData>& WorldBossData() const { return _WorldBossData; }
  // A null copy leaves the held one.
  void SetWorldBossData(std::shared_ptr<::WorldBossData> inData) {
    if (inData) _WorldBossData = std::move(inData);
  }

  // "WorldBossHandler.QueryWorldBossData". The callback always gets the held
  // copy (the old one, or null, when nothing decoded) with the error.
  void QueryWorldBossDatas(Callback inCallback);
  // The stage is the held boss's.
  bool IsBossScene(const ::SceneStaticData* inScene) const;

  // Today at 00:00 on the game clock.
  static DateTime TodayRebornTime();
  // The coming midnight while the held copy is today's boss, else today's
  // (past) midnight. Needs a held copy.
  DateTime GetNextReBornTime(DateTime inNow) const;
  // The span's whole hours (two digits at least, past 24 too) and minutes:
  // "07:05".
  static std::string GetCountDownString(DateTime inNow, DateTime inRebornTime);

  // The GM requests: only the server decides whether the account may.
  void GM_DeleteTodayBossAndDamages(DoneCallback inCallback);
  void GM_EndTodayBoss(DoneCallback inCallback);
  void GM_ReBornBoss(DoneCallback inCallback);
  void GM_SetEndTime(const std::string& inSceneName, DateTime inEndTime, DoneCallback inCallback);
  void GM_WorldBossDamage(int64_t inDamage);
  void GM_NextBoss();

 private:
  void Send(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback);
  std::shared_ptr<::WorldBossData> _WorldBossData;
};
