/*
 * Sends the guild boss requests and keeps their state in the account's GuildBossContainer, which
 * the query methods at the end read without a request of their own. The requests pass through
 * Send, which logs an error and still hands it on. A full query replaces the container and a
 * damage reply updates it by one boss, while rankings go straight to the callback and are not
 * stored. Ranking queries are also held back by a wait per scene.
 */
#include "guild/GuildBossManager.h"

#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityData.h"
#include "foundation/core/TimeHelper.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "tables/catalogue/SceneStaticData.h"

#include <chrono>
#include <optional>
#include <utility>

using Guild::GuildBoss::GuildBossData;
using Guild::GuildBoss::GuildBossInfo;
using Guild::GuildBoss::GuildBossRankings;

namespace {
constexpr std::string_view kService = "GuildBossManager";
}

GuildBossManager::GuildBossManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// The route is copied into the handler because the view may not outlive the request. The handler
// gets the error and the reply unchanged and decides itself what a failure means.
void GuildBossManager::Send(std::string_view inRoute, boost::json::object inBody,
                            std::function<void(const WWWError*, const boost::json::object*)> inHandler) {
  RequestWhileAlive(AccountManager, inRoute, std::move(inBody),
                    [route = std::string(inRoute), inHandler](const WWWError* inError, const boost::json::object* inReply) {
                      if (inError)
                        engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
                      if (inHandler) inHandler(inError, inReply);
                    });
}

// Without account data this falls back to a container in the manager, so callers get a reference
// in either case. What is written there is not carried over to an account set later. Fetch the
// container anew for each use, since a kept reference belongs to the account data of that moment.
GuildBossManager::Container& GuildBossManager::GuildBossContainer() {
  if (AccountManager && AccountManager->AccountData) return AccountManager->AccountData->GuildBossContainer;
  return m_NoAccount;
}

void GuildBossManager::SetGuildBossContainer(Container inContainer) { GuildBossContainer() = std::move(inContainer); }

void GuildBossManager::QueryGuildBossDatas(ContainerCallback inCallback) {
  constexpr std::string_view route = "GuildBossHandler.QueryGuildBossDatas";
  engine::Log::Info("[GuildBossManager] QueryGuildBossDatas");
  Send(route, {}, [this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    if (!inError && inReply) {
      // The container is replaced only once the whole reply has mapped; a reply that does not map
      // leaves the earlier bosses in place.
      if (std::optional<Container> mapped = MapReply<Container>(*inReply, kService, route))
        GuildBossContainer() = std::move(*mapped);
    }
    // The error passed on is null in every case. After a failed request the callback therefore
    // sees the data stored before it, not an error.
    if (inCallback) inCallback(nullptr, &GuildBossContainer());
  });
}

// Not a plain question: a yes also starts the scene's next wait, so ask only when the query really
// follows. The wait runs from the asking, not from the reply, so a failed request uses it up too.
// After a query at time T the answer is no up to and including T + RankQueryCDSeconds.
bool GuildBossManager::IsNeedQueryGuildBossRank(const ::SceneStaticData& inScene) {
  const DateTime now = TimeHelper::NowTime();
  auto it = QueryGuildBossCDTimeMap.find(inScene.ID);
  if (it != QueryGuildBossCDTimeMap.end() && !(now > it->second)) return false;
  QueryGuildBossCDTimeMap[inScene.ID] = now + std::chrono::seconds(RankQueryCDSeconds);
  return true;
}

void GuildBossManager::QueryGuildBossRanking(const ::SceneStaticData& inScene, RankingsCallback inCallback) {
  // Within the wait the callback gets no error and an empty ranking, so an empty list does not
  // prove that nobody is ranked. The list is a local, valid only during the call.
  if (!IsNeedQueryGuildBossRank(inScene)) {
    const GuildBossRankings empty;
    if (inCallback) inCallback(nullptr, &empty);
    return;
  }
  constexpr std::string_view route = "GuildBossHandler.QueryGuildBossRanking";
  boost::json::object body;
  body[GuildBossInfo::SceneKey] = inScene.ID;
  Send(route, std::move(body), [route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<GuildBossRankings> rankings = MapReply<GuildBossRankings>(inError, inReply, kService, route);
    // Stands in when the request brought no error but the reply could not be mapped, so the caller
    // never gets null for both. It is static so that the pointer stays valid after the handler
    // returns.
    static const WWWError badReply(WWWError::WWW_ERROR, "the reply does not map");
    if (inCallback) inCallback(inError ? inError : (rankings ? nullptr : &badReply), rankings ? &*rankings : nullptr);
  });
}

// Like the two setters that follow, this passes on only the error and leaves the stored container
// alone; QueryGuildBossDatas has to be called to see the change.
void GuildBossManager::GM_ChangeGuildBossToNextWeek(ErrorCallback inCallback) {
  Send("GuildBossHandler.GM_ChangeGuildBossToNextWeek", {},
       [inCallback](const WWWError* inError, const boost::json::object*) {
         if (inCallback) inCallback(inError);
       });
}

void GuildBossManager::GM_SetGildBPoint(int32_t inPoints, ErrorCallback inCallback) {
  boost::json::object body;
  body["BPoint"] = inPoints;
  Send("GuildBossHandler.GM_SetGildBPoint", std::move(body),
       [inCallback](const WWWError* inError, const boost::json::object*) {
         if (inCallback) inCallback(inError);
       });
}

void GuildBossManager::GM_SetEndTime(std::string_view inSceneID, DateTime inEndTime, ErrorCallback inCallback) {
  boost::json::object body;
  // The server reads the time as 100-nanosecond ticks since 0001-01-01.
  body[GuildBossInfo::EndTimeKey] = inEndTime.ticks();
  body[GuildBossInfo::SceneKey] = inSceneID;
  Send("GuildBossHandler.GM_SetEndTime", std::move(body),
       [inCallback](const WWWError* inError, const boost::json::object*) {
         if (inCallback) inCallback(inError);
       });
}

void GuildBossManager::GM_GuildBossDamage(std::string_view inSceneID, int32_t inDamage,
                                          std::function<void()> inCallback) {
  constexpr std::string_view route = "GuildBossHandler.GM_GuildBossDamage";
  boost::json::object body;
  body[GuildBossInfo::SceneKey] = inSceneID;
  body[GuildBossInfo::DamageKey] = inDamage;
  Send(route, std::move(body), [this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    // The reply describes a single boss, so it is merged into the container instead of replacing
    // it. On a failure nothing is merged, and the callback, which takes no argument, still runs.
    if (std::optional<GuildBossInfo> info = MapReply<GuildBossInfo>(inError, inReply, kService, route))
      GuildBossContainer().OnGuildBossInfoUpdate(*info);
    if (inCallback) inCallback();
  });
}

// The list has exactly one entry, and that entry is null when no boss is stored. Callers must
// check the entry, not whether the list is empty. The pointer leads into the container and ends
// with the data it points to.
std::vector<const GuildBossData*> GuildBossManager::GetAllAvailableBossInfo() {
  const Container& stored = GuildBossContainer();
  return {stored.Data ? &*stored.Data : nullptr};
}

bool GuildBossManager::IsCanPlayAnyGuildBoss() {
  if (!AccountManager || !AccountManager->ActivityManager) return false;
  // One playable boss is enough. A null entry or a boss whose scene is not found is skipped, so it
  // does not hide a playable one after it.
  for (const GuildBossData* match : GetStartedBossInfos()) {
    if (!match) continue;
    const ::SceneStaticData* stage = match->Info.SceneStaticData();
    if (!stage) continue;
    // There are two ways to be playable: joins are left now, or none are left but the activity
    // record can be reset to give more.
    if (AccountManager->ActivityManager->GetNowCanJoinCount(stage->ActivityStaticData()) > 0) return true;
    const ActivityData* record = AccountManager->ActivityManager->GetActivityData(*stage);
    if (record && record->CheckCanReset()) return true;
  }
  return false;
}
