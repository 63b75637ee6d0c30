/*
 * Fetches the day's world boss, holds the last copy that decoded and answers questions about its
 * stage and its next rebirth. Queries go through RequestWhileAlive because the reply handler uses
 * this object; the GM requests go through Send, which passes on only whether the request failed.
 * The time helpers take the current time as an argument, so a caller can use one moment for both
 * the rebirth and the countdown.
 */
#include "events/WorldBossManager.h"

#include "foundation/core/TimeHelper.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "tables/catalogue/SceneStaticData.h"

#include <chrono>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr std::string_view kService = "WorldBossManager";
constexpr std::string_view kQueryWorldBossData = "WorldBossHandler.QueryWorldBossData";

}  // namespace

WorldBossManager::WorldBossManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void WorldBossManager::QueryWorldBossDatas(Callback inCallback) {
  RequestWhileAlive(
      AccountManager, kQueryWorldBossData, {},
      [this, inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
        // A row of Damages that does not map is left out alone, while a bad Info fails the whole
        // reply. The new data goes into a fresh object, so a window still holding the old pointer
        // keeps a consistent old copy.
        if (!inError && inReply)
          if (std::optional<::WorldBossData> data = MapReplyRows(*inReply, &::WorldBossData::Damages, "Damages",
                                                                  kService, kQueryWorldBossData))
            SetWorldBossData(std::make_shared<::WorldBossData>(std::move(*data)));
        // The error is the request's own: a reply that fails to map reaches the callback with a
        // null error and the copy held before.
        if (inCallback) inCallback(inError, _WorldBossData);
      });
}

bool WorldBossManager::IsBossScene(const ::SceneStaticData* inScene) const {
  return inScene && _WorldBossData && _WorldBossData->Info.Scene == inScene->ID;
}

DateTime WorldBossManager::TodayRebornTime() { return TimeHelper::NowTime().Date(); }

DateTime WorldBossManager::GetNextReBornTime(DateTime inNow) const {
  const DateTime midnight = inNow.Date();
  // At 15:20 on 4 March, an EndTime of 5 March 00:00 is later than today's midnight and gives 5
  // March; an EndTime of exactly 4 March 00:00 is not, and gives 4 March.
  if (_WorldBossData && _WorldBossData->Info.EndTime > midnight) return midnight + std::chrono::hours(24);
  return midnight;
}

std::string WorldBossManager::GetCountDownString(DateTime inNow, DateTime inRebornTime) {
  const DateTime::Ticks span = inRebornTime - inNow;
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count();
  // The remainder drops the hours already shown: 30 h 5 min 59 s is 1805 whole minutes, which
  // leaves 5 and prints "30:05".
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
  return fmt::format("{:02}:{:02}", hours, minutes);
}

void WorldBossManager::Send(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback) {
  RequestDone(AccountManager, inRoute, std::move(inData), std::move(inCallback));
}

void WorldBossManager::GM_DeleteTodayBossAndDamages(DoneCallback inCallback) {
  Send("WorldBossHandler.GM_DeleteTodayBossAndDamages", {}, std::move(inCallback));
}

void WorldBossManager::GM_EndTodayBoss(DoneCallback inCallback) {
  Send("WorldBossHandler.GM_EndTodayBoss", {}, std::move(inCallback));
}

void WorldBossManager::GM_ReBornBoss(DoneCallback inCallback) {
  Send("WorldBossHandler.GM_ReBornBoss", {}, std::move(inCallback));
}

void WorldBossManager::GM_SetEndTime(const std::string& inSceneName, DateTime inEndTime, DoneCallback inCallback) {
  // The end time travels as a 64-bit tick count, not as the date text used in the boss replies.
  Send("WorldBossHandler.GM_SetEndTime",
       {{WorldBossInfo::EndTimeKey, static_cast<std::int64_t>(inEndTime.ticks())}, {WorldBossInfo::SceneKey, inSceneName}},
       std::move(inCallback));
}

void WorldBossManager::GM_WorldBossDamage(int64_t inDamage) {
  Send("WorldBossHandler.GM_SetPlayerDamage", {{PlayerWorldBossDamage::DamageKey, inDamage}}, {});
}

void WorldBossManager::GM_NextBoss() { Send("WorldBossHandler.GM_NextBoss", {}, {}); }
