#include "items/RuneManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/AttributeData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"

#include <utility>

RuneManager::RuneManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void RuneManager::RemoveRune(const std::string& inUID, std::function<void()> inCallback) {
  static constexpr const char* kRoute = "RuneHandler.RemoveRune";
  boost::json::object body;
  body[ItemManager::ItemUIDKey] = inUID;
  body[::AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      kRoute, std::move(body),
      AccountManager->WhileAlive(
          [this, inUID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            ::AccountData* data = AccountManager->AccountData.get();
            if (!inError && inReply && data) {
              if (const boost::json::value* money = inReply->if_contains("NowMoney")) {
                JsonResult<int32_t> now = JsonSerializer::s_JsonSerializer.DeserializeToObject<int32_t>(*money);
                if (now && data->Info)
                  data->Info->Money = *now;
                else if (!now)
                  engine::Log::Errorf("[RuneManager] {}: NowMoney does not map: {}", kRoute, now.error().ToString());
              }
              if (ItemData* rune = AccountManager->ItemManager->GetItemByUID(inUID)) rune->EquipRoleID.clear();
            }
            if (inCallback) inCallback();
          }));
}

AttributeStaticData RuneManager::AttributeData(std::span<const ItemData* const> inItems) {
  ::AttributeData sum;
  for (const ItemData* item : inItems)
    if (item && item->RuneData) sum.CalculateAttr(item->RuneData->AttributeData(), 1.0f);
  return std::move(sum.AttributeStaticData());
}
