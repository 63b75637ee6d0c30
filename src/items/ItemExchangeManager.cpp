/*
 * Sends the three recipe requests and brings the inventory copy in line with the replies. Each
 * method fills a JSON body, hands it to the account's HttpManager and leaves the rest to a reply
 * handler wrapped in WhileAlive. The handler maps the reply first, then takes the cost, adds the
 * created items and calls back last, so the caller sees the finished state. Making and single
 * breaks work out their cost here from table rows, while the batch break takes it from the reply.
 */
#include "items/ItemExchangeManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemExchangeRecords.h"
#include "items/model/ItemExchangeStaticData.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Multiplies in 64 bits and clamps, so a product too large for int32_t becomes the limit instead
// of wrapping: 3 x 10 gives 30, 100000 x 100000 gives 2147483647.
int32_t Times(int64_t inA, int64_t inB) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(inA * inB, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// What a make of the kind advances besides every make's count: 4 for the
// equipment kinds, 3 for skill materials, 2 for equipment materials.
std::optional<int> MadeKind(const ItemExchangeStaticData& inRow) {
  using T = ItemExchangeStaticData::eType;
  if (inRow.IsType(T::EquipCloth) || inRow.IsType(T::EquipGlaves) || inRow.IsType(T::EquipShoes) ||
      inRow.IsType(T::EquipWeapon))
    return 4;
  if (inRow.IsType(T::SkillMaterial)) return 3;
  if (inRow.IsType(T::EquipMaterial)) return 2;
  // Kinds without a number of their own advance just the count kept under 0.
  return std::nullopt;
}

}  // namespace

// The leading :: is needed because inside this class the member AccountManager hides the class of
// that name.
ItemExchangeManager::ItemExchangeManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ItemExchangeManager::ExchangeItem(const std::string& inStaticID, int32_t inCount, ItemsCallback inCallback) {
  // Static storage lets the reply handler use the route without capturing it, even after this
  // method has returned.
  static constexpr std::string_view kRoute = "ItemExchangeHandler.ExchangeItem";
  boost::json::object body;
  body[StaticIDKey] = inStaticID;
  body[CountKey] = inCount;
  // The handler may run after the caller's strings are gone, so it captures the ID, count and
  // callback by copy. The raw this relies on WhileAlive.
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inStaticID, inCount, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<ItemExchangeResult> result = MapReply<ItemExchangeResult>(inError, inReply, "ItemExchangeManager", kRoute);
            ::AccountData* data = AccountManager->AccountData.get();
            if (!result || !data) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            // Looked up when the reply arrives. Without a row no source is taken and no kind is
            // reported, but the created items and the money still apply.
            const ItemExchangeStaticData* row = ItemExchangeStaticData::GetStaticData(inStaticID);
            if (row)
              if (const ItemData* source = items.GetItemByID(row->SourceItem))
                items.CostItem(source->UID(), Times(inCount, row->SourceCount));
            // Kind 0 counts makes of every recipe. A weapon recipe made 3 times reports 0 with 3
            // here, then 4 with 3 below.
            AccountManager->QuestManager->ProcessQuestProgress(QuestType::ItemExchange, 0, inCount);
            if (row)
              if (std::optional<int> kind = MadeKind(*row))
                AccountManager->QuestManager->ProcessQuestProgress(QuestType::ItemExchange, *kind, inCount);
            items.ProcessCreateItemResult(result->CreateItemResult);
            // The reply carries the new balance, not a difference, so it replaces the old amount.
            if (data->Info) data->Info->Money = result->NowMoney;
            // The pointer leads into a local result, so the callback must copy whatever it wants
            // to keep.
            if (inCallback) inCallback(&result->CreateItemResult.Items);
          }));
}

void ItemExchangeManager::BreakItem(const std::string& inUID, const std::string& inItemID, ItemsCallback inCallback,
                                    bool isBreakMultipleTimes) {
  static constexpr std::string_view kRoute = "ItemExchangeHandler.BreakItem";
  // Read once and captured, so the cost taken on reply uses the same number of breaks as the
  // request.
  const int32_t times = isBreakMultipleTimes ? PublicVariableStaticData::RoleFragmentMultipleBreak() : 1;
  boost::json::object body;
  body[ItemIDKey] = inItemID;
  body[UIDKey] = inUID;
  body[BreakTimesKey] = times;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inUID, times, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            // Mapped before anything is taken: a reply that does not map must
            // not cost the item.
            std::optional<ItemExchangeResult> result = MapReply<ItemExchangeResult>(inError, inReply, "ItemExchangeManager", kRoute);
            if (!result || !AccountManager->AccountData) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            // The item can have left the inventory while the request was under way; then nothing
            // is taken, yet the obtained items still join.
            if (const ItemData* item = items.GetItemByUID(inUID))
              items.CostItem(inUID, Times(item->GetBreakNeed(), times));
            items.ProcessCreateItemResult(result->CreateItemResult);
            if (inCallback) inCallback(&result->CreateItemResult.Items);
          }));
}

void ItemExchangeManager::BreakAllItem(const InsertionOrderedMap<int32_t>& inCostItemInfo, ItemsCallback inCallback) {
  static constexpr std::string_view kRoute = "ItemExchangeHandler.BreakItemList";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(ItemBreakRequest{inCostItemInfo});
  // The server reads the map even when nothing was chosen.
  if (!body.contains("CostItemInfo")) body["CostItemInfo"] = boost::json::object{};
  // Missing account data does not stop the request, but the handler then answers null if the data
  // is still absent.
  body[::AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<ItemBreakResult> result = MapReply<ItemBreakResult>(inError, inReply, "ItemExchangeManager", kRoute);
        if (!result || !AccountManager->AccountData) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        ::ItemManager& items = *AccountManager->ItemManager;
        // The requested map is not captured, so the amounts taken can come from the reply alone.
        items.CostItems(result->CostItemInfo);
        items.ProcessCreateItemResult(result->CreateItemResult);
        if (inCallback) inCallback(&result->CreateItemResult.Items);
      }));
}
