// The item requests to the game server.

#include "items/ItemManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/model/ItemData.h"
#include "items/model/ItemEquipRequest.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <limits>

namespace {

bool IsEmptyReply(const boost::json::object* inReply) { return !inReply || inReply->empty(); }

int32_t SaturatedMoney(int32_t inMoney, int32_t inGain) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{inMoney} + inGain, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ItemManager::SetItemEquipRole(const std::string& inItemUID, const std::string& inRoleGenre,
                                   std::function<void(bool)> inCallback) {
  static constexpr const char* kRoute = "ItemHandler.SetItemEquipRole";
  const ItemEquipRequest request{inRoleGenre, inItemUID};
  AccountManager->HttpManager->Request(
      kRoute, JsonSerializer::s_JsonSerializer.SerializeToJson(request),
      AccountManager->WhileAlive([this, inItemUID, inRoleGenre, inCallback](const WWWError* inError,
                                                                            const boost::json::object* inReply) {
        const bool taken = !inError && inReply;
        if (taken) {
          if (ItemData* item = GetItemByUID(inItemUID)) {
            item->EquipRoleID = inRoleGenre;
            std::optional<int32_t> bagCount;
            if (auto it = inReply->find(::AccountManager::ItemCountKey); it != inReply->end()) {
              JsonResult<int32_t> count = JsonSerializer::s_JsonSerializer.DeserializeToObject<int32_t>(it->value());
              if (count) bagCount = *count;
            }
            if (bagCount && AccountManager->AccountData->Info)
              AccountManager->AccountData->Info->BagItemCount = *bagCount;
            else
              RecountBag();
          } else {
            engine::Log::Warningf("[ItemManager] {}: item '{}' is no longer owned; nothing changed", kRoute, inItemUID);
          }
        }
        if (inCallback) inCallback(taken);
      }));
}

void ItemManager::SetItemLockState(const ItemData* inItem, bool inIsLock, std::function<void(ItemData*)> inCallback) {
  static constexpr const char* kRoute = "ItemHandler.SetItemLockState";
  if (!inItem) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  body["UID"] = inItem->UID();
  body["IsLock"] = inIsLock;
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive([this, uid = inItem->UID(), inIsLock, inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        ItemData* item = nullptr;
        if (!inError && !IsEmptyReply(inReply)) {
          std::list<ItemData>* items = Items();
          auto it = items ? std::find_if(items->begin(), items->end(),
                                         [&](const ItemData& held) { return held.UID() == uid; })
                          : std::list<ItemData>::iterator();
          if (items && it != items->end()) {
            it->IsLock = inIsLock;
            item = &*it;
          } else {
            engine::Log::Warningf("[ItemManager] {}: item '{}' is no longer owned; nothing changed", kRoute, uid);
          }
        }
        if (inCallback) inCallback(item);
      }));
}

void ItemManager::SellItem(const InsertionOrderedMap<int32_t>& inSellInfo,
                           std::function<void(const ItemSellResult*)> inCallback) {
  static constexpr const char* kRoute = "ItemHandler.SellItems";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(ItemSellRequest{inSellInfo});
  body[::AccountManager::AIDKey] = AID();
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<ItemSellResult> result;
        if (!inError && !IsEmptyReply(inReply)) result = MapReply<ItemSellResult>(*inReply, "ItemManager", kRoute);
        if (result) {
          CostItems(result->CostItemInfo);
          // Sale money is the server's own sum: no clamp to the wallet's cap
          // and no quest report, only no wrap past the 32-bit range.
          if (::AccountData* data = AccountManager->AccountData.get(); data && data->Info)
            data->Info->Money = SaturatedMoney(data->Info->Money, result->GetMoney);
        }
        if (inCallback) inCallback(result ? &*result : nullptr);
      }));
}

void ItemManager::ExchangeCardUse(const ItemData& inCardItem, const std::string& inExchangeItemID,
                                  std::function<void(const std::vector<ItemData>*)> inCallback) {
  static constexpr const char* kRoute = "ItemHandler.ExchangeCardUse";
  boost::json::object body;
  body["CardUID"] = inCardItem.UID();
  body["ItemID"] = inExchangeItemID;
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive([this, card = inCardItem.UID(), inCallback](const WWWError* inError,
                                                                             const boost::json::object* inReply) {
        if (inError || IsEmptyReply(inReply)) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        CostItem(card, 1);
        std::optional<CreateItemResult> result = MapReply<CreateItemResult>(*inReply, "ItemManager", kRoute);
        if (result) ProcessCreateItemResult(*result);
        if (inCallback) inCallback(result ? &result->Items : nullptr);
      }));
}

void ItemManager::QueryItemByID(const std::string& inItemID, std::function<void(const ItemData*)> inCallback) {
  static constexpr const char* kRoute = "ItemHandler.QueryItemByID";
  boost::json::object body;
  body[ItemStaticIDKey] = inItemID;
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive([this, inItemID, inCallback](const WWWError* inError,
                                                              const boost::json::object* inReply) {
        if (inError || !inReply) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        std::optional<ItemData> item = MapReply<ItemData>(*inReply, "ItemManager", kRoute);
        if (item && item->ItemStaticData() && item->Count > 0) {
          UpdateClientItem(*item);
        } else if (ItemData* held = GetItemByID(inItemID)) {
          // The server holds none of it any more.
          held->Count = 0;
          CostItem(std::string(held->UID()), 0);
        }
        if (inCallback) inCallback(item ? &*item : nullptr);
      }));
}

void ItemManager::QueryExtraDropCountData(std::function<void(const ExtraDropCountSettingList*)> inCallback) {
  static constexpr const char* kRoute = "ExtraDropCountHandler.QueryData";
  AccountManager->HttpManager->Request(
      kRoute, boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (inError) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        if (inReply)
          if (std::optional<ExtraDropCountSettingList> list = MapReply<ExtraDropCountSettingList>(*inReply, "ItemManager", kRoute))
            ExtraDropCountSetting = std::move(*list);
        if (inCallback) inCallback(ExtraDropCountSetting ? &*ExtraDropCountSetting : nullptr);
      }));
}

void ItemManager::GMAddItem(const std::string& inStaticID, int32_t inCount, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body["ItemID"] = inStaticID;
  body["Count"] = inCount;
  AccountManager->HttpManager->Request(
      "GMHandler.AddItem", std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object*) {
        if (!inError) {
          if (::AccountData* data = AccountManager->AccountData.get(); data && data->Info)
            AccountManager->Login(LoginInfo(*data->Info), nullptr);
        }
        if (inCallback) inCallback(inError == nullptr);
      }));
}

void ItemManager::GMSetItemLv(const std::string& inStaticID, int32_t inLv, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body["ItemID"] = inStaticID;
  body["Lv"] = inLv;
  AccountManager->HttpManager->Request(
      "GMHandler.GMSetItemLv", std::move(body),
      AccountManager->WhileAlive([this, inStaticID, inLv, inCallback](const WWWError* inError,
                                                                      const boost::json::object* inReply) {
        const bool ok = !inError && !IsEmptyReply(inReply);
        if (ok) {
          std::list<ItemData>* items = Items();
          auto it = items ? std::find_if(items->begin(), items->end(),
                                         [&](const ItemData& item) { return item.StaticID() == inStaticID; })
                          : std::list<ItemData>::iterator();
          if (items && it != items->end())
            it->Level = inLv;
          else
            engine::Log::Warningf("[ItemManager] GMHandler.GMSetItemLv: no owned item of '{}'", inStaticID);
        }
        if (inCallback) inCallback(ok);
      }));
}

void ItemManager::DeleteItem(const std::string& inItemUID, std::function<void()> inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  body["UID"] = inItemUID;
  AccountManager->HttpManager->Request(
      "GMHandler.DeleteItem", std::move(body),
      AccountManager->WhileAlive([this, inItemUID, inCallback](const WWWError* inError, const boost::json::object*) {
        std::list<ItemData>* items = Items();
        if (!inError && items) {
          auto it = std::find_if(items->begin(), items->end(),
                                 [&](const ItemData& item) { return item.UID() == inItemUID; });
          if (it != items->end()) RemoveItem(it);
        }
        if (inCallback) inCallback();
      }));
}
