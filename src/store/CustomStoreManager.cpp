/*
 * Sends the five store requests through the account root's HttpManager and merges their answers
 * into one cached NetCustomStore. Each reply handler is wrapped by WhileAlive and reads its answer
 * through ReplyAs, so a failed or empty answer leaves the cache as it was. QueryShowData is the
 * one method here that fills the cache; the other requests only amend a store that is already
 * there. A successful purchase also books the items and the currency totals, then runs
 * RefreshTriggerList, which files the offers that fired in TriggerProductMap.
 */
#include "store/CustomStoreManager.h"

#include "battle/scene/BattleStageControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "net/ConnectionUI.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "store/model/NetCustomStore.h"

#include <utility>

namespace {

constexpr std::string_view kQueryShowData = "NewStoreHandler.QueryShowData";
constexpr std::string_view kQueryStoreRecord = "NewStoreHandler.QueryStoreRecord";
constexpr std::string_view kQueryCustomGiftIcon = "NewStoreHandler.QueryCustomGiftIcon";
constexpr std::string_view kBuyCustomStoreItem = "NewStoreHandler.BuyCustomStoreItem";
constexpr std::string_view kShowProductAD = "NewStoreHandler.ShowProductAD";
constexpr std::string_view kStoreIDKey = "StoreID";

// The reply as T, or none (logged) for a failure or an empty answer.
template <class T>
std::optional<T> ReplyAs(const WWWError* inError, const boost::json::object* inReply, std::string_view inRoute) {
  // An empty object counts as a failure too, so a handler does not take an answer without fields
  // for a record full of defaults.
  if (inError || !inReply || inReply->empty()) {
    if (inError)
      engine::Log::Warningf("[CustomStoreManager] {} failed: {} {}", inRoute, inError->ID, inError->Message);
    else
      engine::Log::Warningf("[CustomStoreManager] {} failed: an empty answer", inRoute);
    return std::nullopt;
  }
  return MapReply<T>(*inReply, "CustomStoreManager", inRoute);
}

// The current stage's row while a battle scene is live, for the defeat
// screen's refresh.
const SceneStaticData* LiveStage() {
  // Each link in this chain may be missing, and the first missing one gives null; the trigger
  // event then carries no stage row.
  if (!BattleStageControl::Instance()) return nullptr;
  const StageControl* stage = StageControl::Current();
  const std::shared_ptr<LoadLevelInfo> info = stage ? stage->CurrentLevelInfo : nullptr;
  return info ? info->StaticData() : nullptr;
}

}  // namespace

CustomStoreManager::CustomStoreManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* CustomStoreManager::AccountData() const {
  // Looked up on each call instead of being kept, so a reply handler that asks again works on the
  // account data held at that moment.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void CustomStoreManager::QueryShowData(bool inForce,
                                       std::function<void(std::shared_ptr<const ::NetCustomStore>)> inCallback) {
  // This path calls back before QueryShowData returns, so a caller must be ready for its callback
  // to run inside its own call.
  if (!inForce && NetCustomStore) {
    if (inCallback) inCallback(NetCustomStore);
    return;
  }
  const ::AccountData* data = AccountData();
  boost::json::object body;
  // Without account data the request still goes out, with an empty id.
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kQueryShowData), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::NetCustomStore> store = ReplyAs<::NetCustomStore>(inError, inReply, kQueryShowData);
        if (!store) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // A new object takes the cache's place and the old one is not overwritten. Whoever still
        // holds the earlier shared pointer keeps an unchanged snapshot, while a raw pointer from
        // GetProduct lasts only as long as the store it points into.
        NetCustomStore = std::make_shared<::NetCustomStore>(std::move(*store));
        // An answer can map without a CustomStoreData; the log line then counts 0 offers, groups
        // and records.
        const ::CustomStoreData* shown = NetCustomStore->CustomStoreData.get();
        engine::Log::Infof("[CustomStoreManager] {} answered: {} offers, {} groups, {} records, {} gift packs",
                           kQueryShowData, shown ? shown->StoreList.size() : 0, shown ? shown->GroupList.size() : 0,
                           shown ? shown->RecordList.size() : 0, NetCustomStore->GiftList.size());
        if (inCallback) inCallback(NetCustomStore);
      }));
}

void CustomStoreManager::QueryStoreRecord(std::string_view inStoreID,
                                          std::function<void(std::shared_ptr<const CustomStoreRecord>)> inCallback) {
  boost::json::object body;
  body[kStoreIDKey] = inStoreID;
  // The closure holds its own string of the id, because the view passed in may no longer be valid
  // when the reply arrives. BuyItem and ShowProductAD do the same.
  AccountManager->HttpManager->Request(
      std::string(kQueryStoreRecord), std::move(body),
      AccountManager->WhileAlive([this, id = std::string(inStoreID), inCallback](const WWWError* inError,
                                                                                  const boost::json::object* inReply) {
        std::optional<CustomStoreRecord> record = ReplyAs<CustomStoreRecord>(inError, inReply, kQueryStoreRecord);
        if (!record) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        auto fresh = std::make_shared<CustomStoreRecord>(std::move(*record));
        // Without a cached store the record still reaches the callback but is kept nowhere.
        if (NetCustomStore && NetCustomStore->CustomStoreData) {
          std::vector<std::shared_ptr<CustomStoreRecord>>& list = NetCustomStore->CustomStoreData->RecordList;
          bool replaced = false;
          for (std::shared_ptr<CustomStoreRecord>& held : list) {
            // Matches the id that was asked for, not the one in the reply, and stops at the first
            // hit. With records A and B cached, a query for A swaps the first slot, and a query
            // for C appends a third record.
            if (held && held->StoreID == id) {
              // The offers linked to the old record keep their copy of it.
              held = fresh;
              replaced = true;
              break;
            }
          }
          if (!replaced) list.push_back(fresh);
        }
        // The caller gets the same object that the cache now holds, as a read-only view.
        if (inCallback) inCallback(fresh);
      }));
}

void CustomStoreManager::QueryGiftIcon(std::string_view inGiftID,
                                       std::function<void(std::shared_ptr<const CustomGiftInfo>)> inCallback) {
  const ::AccountData* data = AccountData();
  boost::json::object body;
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  body[CustomStoreDBKey::GiftIDKey] = inGiftID;
  AccountManager->HttpManager->Request(
      std::string(kQueryCustomGiftIcon), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<CustomGiftInfo> info = ReplyAs<CustomGiftInfo>(inError, inReply, kQueryCustomGiftIcon);
        if (!info) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // Only the icon is taken over; the pack's other fields stay as they were. The pack is
        // found by the id in the reply, and an id without a cached pack changes nothing.
        if (NetCustomStore)
          if (const std::shared_ptr<CustomGiftData> gift = NetCustomStore->GetGift(info->_id))
            gift->Info.IconBase64 = info->IconBase64;
        // The move has to come last, since the step above still reads the id and the icon from
        // info.
        if (inCallback) inCallback(std::make_shared<const CustomGiftInfo>(std::move(*info)));
      }));
}

void CustomStoreManager::BuyItem(std::string_view inStoreID, BuyCallback inCallback) {
  // This check stands before ConnectionUI::Show, because Hide is called only in the reply handler
  // and an early return after Show would leave the display up.
  if (!GetProduct(inStoreID)) return;
  ConnectionUI::Show("");
  const ::AccountData* data = AccountData();
  boost::json::object body;
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  body[kStoreIDKey] = inStoreID;
  AccountManager->HttpManager->Request(
      std::string(kBuyCustomStoreItem), std::move(body),
      AccountManager->WhileAlive([this, id = std::string(inStoreID), inCallback](const WWWError* inError,
                                                                                  const boost::json::object* inReply) {
        // Runs before the result is judged, so that Show is matched by a Hide after a failure as
        // well.
        ConnectionUI::Hide("");
        std::optional<CustomStoreBuyItemResult> result =
            ReplyAs<CustomStoreBuyItemResult>(inError, inReply, kBuyCustomStoreItem);
        if (!result) {
          if (inCallback) inCallback(false, nullptr);
          return;
        }
        // Items, totals and record are all booked before RefreshTriggerList, which reads the
        // account data and the cached store and must find this purchase in them. The callback
        // comes last and sees the finished state.
        AccountManager->ItemManager->ProcessCreateItemResult(result->Result.Items, "");
        // The answer brings the totals: the purchase may have been paid from
        // free and paid diamonds alike.
        if (::AccountData* account = AccountData(); account && account->Info) {
          // Assigned, not subtracted: an account with 1000 that gets a NowMoney of 55 holds 55,
          // whatever the offer's price was.
          account->Info->Money = result->Result.NowMoney;
          account->Info->SetGold(result->Result.NowGold);
        }
        // The answer may come without a record. UpdateRecord merges into the held one and keeps
        // its trigger flag, whereas QueryStoreRecord swaps the whole record.
        if (result->Record && NetCustomStore && NetCustomStore->CustomStoreData)
          NetCustomStore->CustomStoreData->UpdateRecord(*result->Record);
        engine::Log::Infof("[CustomStoreManager] {} '{}' answered: {} items", kBuyCustomStoreItem, id,
                           result->Result.Items.size());
        // Passes the bought id alone, which can fire other offers that name it in a condition. The
        // empty fail stage means that no stage row is looked up.
        RefreshTriggerList(id, "", "");
        // The item list belongs to this handler's local result and is gone once the handler
        // returns; a callback that needs the items later must copy them.
        if (inCallback) inCallback(true, &result->Result.Items);
      }));
}

void CustomStoreManager::ShowProductAD(std::string_view inStoreID, std::function<void()> inCallback) {
  boost::json::object body;
  body[kStoreIDKey] = inStoreID;
  AccountManager->HttpManager->Request(
      std::string(kShowProductAD), std::move(body),
      AccountManager->WhileAlive([this, id = std::string(inStoreID), inCallback](const WWWError* inError,
                                                                                  const boost::json::object* inReply) {
        std::optional<CustomStoreRecord> record = ReplyAs<CustomStoreRecord>(inError, inReply, kShowProductAD);
        if (record) engine::Log::Infof("[CustomStoreManager] {} '{}' answered", kShowProductAD, id);
        // A failed answer skips the merge but still reaches the callback, which is not told
        // whether the request succeeded.
        if (record && NetCustomStore && NetCustomStore->CustomStoreData)
          NetCustomStore->CustomStoreData->UpdateRecord(*record);
        if (inCallback) inCallback();
      }));
}

std::string CustomStoreManager::GetImageTexture() const {
  return NetCustomStore && NetCustomStore->CustomStoreData ? NetCustomStore->CustomStoreData->ImageBase64
                                                           : std::string();
}

// The result points into the cached StoreList, so it must not be kept across a query that replaces
// the store. If two offers share an id, the first one is found.
const CustomStoreProduct* CustomStoreManager::GetProduct(std::string_view inStoreID) const {
  if (!NetCustomStore || !NetCustomStore->CustomStoreData) return nullptr;
  for (const CustomStoreProduct& product : NetCustomStore->CustomStoreData->StoreList)
    if (product.StoreID() == inStoreID) return &product;
  return nullptr;
}

void CustomStoreManager::RefreshTriggerList(std::string_view inStoreID, std::string_view inFailStage,
                                            std::string_view LuckyCatStep) {
  engine::Log::Infof("[CustomStoreManager] RefreshTriggerList '{}' '{}' '{}'", inStoreID, inFailStage, LuckyCatStep);
  const ::AccountData* data = AccountData();
  // Needs both the store and the account data; without either, the call only leaves its log line.
  if (!NetCustomStore || !NetCustomStore->CustomStoreData || !data) return;
  // The live stage is asked for only when a fail stage is given; a purchase or lucky-cat refresh
  // carries null instead.
  CustomStoreTriggerEvent event{inStoreID, inFailStage, LuckyCatStep, inFailStage.empty() ? nullptr : LiveStage()};
  for (const CustomStoreProduct* product : NetCustomStore->GetCanTriggerList(*data, event)) {
    // An offer without a pop-up moment is skipped before the map is touched, because operator[]
    // below would otherwise create an entry for None.
    if (product->AD_Trigger == Trigger::None) continue;
    // The set keeps an id once under its trigger. If a second refresh fires the same offer before
    // its entry is consumed, insert reports false and nothing is logged again.
    if (TriggerProductMap[product->AD_Trigger].insert(product->StoreID()).second)
      engine::Log::Infof("[CustomStoreManager] offer '{}' filed for its pop-up", product->StoreID());
  }
}
