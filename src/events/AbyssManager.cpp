/*
 * Fetches the abyss set of the logged-in account and keeps it, and sends the GM requests that
 * change it on the server. A good reply goes through fixed steps: store it, grant the week reward,
 * copy out the player's own entry, sort, then call back. GMEndStage builds its request from that
 * own entry, so it depends on what was last received.
 */
#include "events/AbyssManager.h"

#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kService = "AbyssManager";
constexpr std::string_view kQueryAbyssData = "AbyssHandler.QueryAbyssData";

}  // namespace

AbyssManager::AbyssManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AbyssManager::QueryAbyssData(Callback inCallback) {
  RequestWhileAlive(
      AccountManager, kQueryAbyssData, {},
      [this, inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
        if (inError || !inReply) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        std::optional<::AbyssPlayerContainer> reply = MapReply<::AbyssPlayerContainer>(*inReply, kService, kQueryAbyssData);
        // A reply that cannot be mapped reaches the callback as two nulls, so a null error alone
        // does not mean there is data.
        if (!reply) {
          if (inCallback) inCallback(nullptr, nullptr);
          return;
        }
        AbyssPlayerContainer = std::move(*reply);
        ::AbyssPlayerContainer& kept = *AbyssPlayerContainer;
        if (!kept.WeekReward.empty() && AccountManager->ItemManager) {
          // The item manager works on a copy, so the kept reply stays as received.
          std::vector<ItemData> reward = kept.WeekReward;
          AccountManager->ItemManager->ProcessCreateItemResult(reward, "");
        }
        const std::string own = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
        auto mine = std::find_if(kept.Datas.begin(), kept.Datas.end(),
                                 [&](const AbyssPlayerData& entry) { return entry.AID == own; });
        // Copied before the sort, which moves the entries and would leave the iterator on another
        // player's.
        if (mine != kept.Datas.end()) MyPlayerData = *mine;
        std::stable_sort(kept.Datas.begin(), kept.Datas.end(), [](const AbyssPlayerData& a, const AbyssPlayerData& b) {
          if (a.LastSceneLv != b.LastSceneLv) return a.LastSceneLv > b.LastSceneLv;
          return a.LastPassTime < b.LastPassTime;
        });
        // The pointer leads into the kept reply, which the next good answer overwrites.
        if (inCallback) inCallback(nullptr, &kept);
      });
}

void AbyssManager::Send(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback) {
  RequestDone(AccountManager, inRoute, std::move(inData), std::move(inCallback));
}

void AbyssManager::GMEndStage(DoneCallback inCallback) {
  // Without an entry the count starts at -1, so the first stage sent is 0; after 8 it is 9.
  const int32_t next = (MyPlayerData ? MyPlayerData->LastSceneLv : -1) + 1;
  Send("AbyssHandler.GMSetSceneLevel", {{AbyssPlayerData::LastSceneLvKey, next}}, std::move(inCallback));
}

void AbyssManager::GMReset(DoneCallback inCallback) { Send("AbyssHandler.GMReset", {}, std::move(inCallback)); }

void AbyssManager::GMNextWeek(DoneCallback inCallback) {
  Send("AbyssHandler.GMChangeSetToNextWeek", {}, std::move(inCallback));
}
