/*
 * Sends the AI battle requests and turns their replies into records the manager holds. Plain
 * queries go through QueryInto, which maps the reply, stores it and hands out a pointer to the
 * stored copy. The reward and fight requests go to Send directly, because they also change the
 * inventory and may chain a fresh opponent query before the caller is answered.
 */
#include "online/AIPVPManager.h"

#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <memory>
#include <utility>

namespace {

constexpr std::string_view kService = "AIPVPManager";

// An empty object counts as a failure even without an error, so callers need no separate check
// before mapping.
bool HasData(const WWWError* inError, const boost::json::object* inReply) {
  return !inError && inReply && !inReply->empty();
}

// The error the caller gets: the request's own, else one for a reply that
// carried nothing (or nothing that maps).
const WWWError& FailureOf(const WWWError* inError) {
  // Static because callers pass on its address: a temporary would be gone before the callback read
  // it.
  static const WWWError kNoData("NoData", "the reply carries no record");
  return inError ? *inError : kNoData;
}

// Does nothing without an item manager or items, so replies that grant nothing can be passed in as
// they are.
void GiveItems(::AccountManager* inRoot, const std::vector<ItemData>& inItems) {
  if (!inRoot || !inRoot->ItemManager || inItems.empty()) return;
  CreateItemResult granted{inItems};
  inRoot->ItemManager->ProcessCreateItemResult(granted);
}

}  // namespace

AIPVPManager::AIPVPManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// With no HTTP manager the handler runs before Send returns, and its error is a local that dies
// right after. Handlers must therefore copy an error they need later, and must not be null.
void AIPVPManager::Send(std::string_view inRoute, boost::json::object inData, RequestCallback inHandler) {
  if (!AccountManager || !AccountManager->HttpManager) {
    const WWWError offline("NoConnection", "no game server");
    inHandler(&offline, nullptr);
    return;
  }
  AccountManager->HttpManager->Request(std::string(inRoute), inData, AccountManager->WhileAlive(std::move(inHandler)));
}

template <class T>
void AIPVPManager::QueryInto(std::string_view inRoute, boost::json::object inData, std::optional<T>& ioHeld,
                            Callback<T> inCallback) {
  const std::string route(inRoute);
  // ioHeld is a member of this manager captured by reference, so this handler must not run once
  // the manager has gone; WhileAlive in Send guards that.
  Send(route, std::move(inData), [route, &ioHeld, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<T> record =
        HasData(inError, inReply) ? MapReply<T>(*inReply, kService, route) : std::optional<T>();
    // The reply is mapped into a local first, so one that fails to map leaves the held record
    // untouched.
    if (!record) {
      if (inCallback) inCallback(&FailureOf(inError), nullptr);
      return;
    }
    ioHeld = std::move(*record);
    // Points into the held record, which the next successful reply of this kind overwrites in
    // place.
    if (inCallback) inCallback(nullptr, &*ioHeld);
  });
}

void AIPVPManager::QueryEnemys(Callback<AIPVP::AIPVPEnemyInfo> inCallback) {
  QueryInto("AIPVPHandler.QueryEnemys", {}, AIPVPEnemyInfo, std::move(inCallback));
}

void AIPVPManager::ResetEnemys(Callback<AIPVP::AIPVPEnemyInfo> inCallback) {
  QueryInto("AIPVPHandler.ResetEnemys", {}, AIPVPEnemyInfo, std::move(inCallback));
}

void AIPVPManager::GetOrder(Callback<AIPVP::AIPVPOrder> inCallback) {
  QueryInto("AIPVPHandler.GetOrder", {}, AIPVPOrder, std::move(inCallback));
}

void AIPVPManager::SetOrder(const AIPVP::AIPVPOrder& inOrder) {
  // T is spelled out because it cannot be deduced from a null callback. What ends up held is the
  // order in the reply, not inOrder.
  QueryInto<AIPVP::AIPVPOrder>("AIPVPHandler.SetOrder", JsonSerializer::s_JsonSerializer.SerializeToJson(inOrder),
                               AIPVPOrder, nullptr);
}

void AIPVPManager::QueryAIPVPRecord(Callback<AIPVP::AIPVPRecordContainer> inCallback) {
  QueryInto("AIPVPHandler.QueryAIPVPRecord", {}, AIPVPRecordContainer, std::move(inCallback));
}

void AIPVPManager::GetExtraReward(Callback<AIPVP::AIPVPExtraRewardData> inCallback) {
  const std::string route = "AIPVPHandler.GetExtraReward";
  Send(route, {}, [this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<AIPVP::AIPVPExtraRewardData> data =
        HasData(inError, inReply) ? MapReply<AIPVP::AIPVPExtraRewardData>(*inReply, kService, route) : std::nullopt;
    if (!data) {
      if (inCallback) inCallback(&FailureOf(inError), nullptr);
      return;
    }
    // Items are granted before the callback, and before data is moved from below.
    GiveItems(AccountManager, data->Items);
    // A reward may be asked for before any opponent query has filled the record.
    if (!AIPVPEnemyInfo) AIPVPEnemyInfo.emplace();
    AIPVPEnemyInfo->SetInfo(data->Data);
    // Shared, because the opponent query below may answer after this handler has returned.
    auto reward = std::make_shared<AIPVP::AIPVPExtraRewardData>(std::move(*data));
    if (AIPVPEnemyInfo->Reward != 0) {
      if (inCallback) inCallback(nullptr, reward.get());
      return;
    }
    // No reward taken: the server has started a new step with new opponents.
    QueryEnemys([reward, inCallback](const WWWError*, const AIPVP::AIPVPEnemyInfo*) {
      // The query's own error is dropped: the reward is already granted, so the caller still hears
      // success.
      if (inCallback) inCallback(nullptr, reward.get());
    });
  });
}

void AIPVPManager::AIPVPFight(const std::string& inEnemyID, const AIPVP::AIPVPOrder& inOrder,
                              Callback<AIPVP::AIFightData> inCallback) {
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inOrder);
  body[std::string(AIPVP::AIPVPEnemyInfo::EnemyIDKey)] = inEnemyID;
  const std::string route = "AIPVPHandler.AIPVPFight";
  Send(route, std::move(body), [this, route, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<AIPVP::AIFightData> script =
        HasData(inError, inReply) ? MapReply<AIPVP::AIFightData>(*inReply, kService, route) : std::nullopt;
    if (!script) {
      // The opponent may be gone or beaten already: the list is refreshed
      // before the caller hears of the failure.
      std::optional<WWWError> error;
      // Copied, since inError may be gone when the refresh answers; in Send's offline case it is a
      // local.
      if (inError) error = *inError;
      QueryEnemys([error, inCallback](const WWWError*, const AIPVP::AIPVPEnemyInfo*) {
        // With no stored error the fight's reply was empty or did not map, and the caller gets
        // NoData.
        if (inCallback) inCallback(error ? &*error : &FailureOf(nullptr), nullptr);
      });
      return;
    }
    LastAIFightData = std::move(*script);
    GiveItems(AccountManager, LastAIFightData->Items);
    // The server has spent the ticket; the copy follows.
    if (AccountManager && AccountManager->ItemManager)
      if (const ItemData* ticket = AccountManager->ItemManager->GetItemByID(EnterItemID))
        AccountManager->ItemManager->CostItem(ticket->_id, 1);
    if (inCallback) inCallback(nullptr, &*LastAIFightData);
  });
}

// Send still gets an empty handler rather than null, because it calls the handler unchecked when
// there is no game server.
void AIPVPManager::GM_SetNowFightValue(int inFightValue, Callback<void> /*inCallback*/) {
  // The callback is never called: the reply says nothing the console shows.
  Send("AIPVPHandler.GM_SetNowFightValue", {{"FightValue", inFightValue}},
       [](const WWWError*, const boost::json::object*) {});
}
