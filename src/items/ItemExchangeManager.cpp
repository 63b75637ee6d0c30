#include "items/ItemExchangeManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "startup/AccountManager.h"

#include <boost/describe.hpp>

#include <optional>

namespace {

struct BreakItemListRequest {
  InsertionOrderedMap<int32_t> CostItemInfo;
};
BOOST_DESCRIBE_STRUCT(BreakItemListRequest, (), (CostItemInfo))

}  // namespace

ItemExchangeManager::ItemExchangeManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void ItemExchangeManager::BreakAllItem(const InsertionOrderedMap<int32_t>& inCostItemInfo,
                                       std::function<void(const std::vector<ItemData>*)> inCallback) {
  static constexpr const char* kRoute = "ItemExchangeHandler.BreakItemList";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(BreakItemListRequest{inCostItemInfo});
  // The server reads the map even when nothing was chosen.
  if (!body.contains("CostItemInfo")) body["CostItemInfo"] = boost::json::object{};
  body[::AccountManager::AIDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive([this, inCostItemInfo, inCallback](const WWWError* inError,
                                                                    const boost::json::object* inReply) {
        std::optional<CreateItemResult> result;
        if (!inError && inReply) {
          JsonResult<CreateItemResult> mapped = JsonSerializer::s_JsonSerializer.Deserialize<CreateItemResult>(*inReply);
          if (mapped)
            result = std::move(mapped).value();
          else
            engine::Log::Errorf("[ItemExchangeManager] {}: the reply does not map: {}", kRoute,
                                mapped.error().ToString());
        }
        if (!result) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        ::ItemManager* items = AccountManager->ItemManager.get();
        if (items) {
          items->CostItems(inCostItemInfo);
          items->ProcessCreateItemResult(*result);
        }
        if (inCallback) inCallback(&result->Items);
      }));
}
