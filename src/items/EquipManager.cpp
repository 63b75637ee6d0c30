/*
 * Sends the two equipment upgrades to the server and applies their replies to the account and the
 * inventory. Both build the body with UpgradeBody, send it through the account root and pass the
 * answer through MapResult, which must yield a result before anything is changed. A usable reply
 * then sets the money, takes the materials, stores the new piece and reports quest progress, in
 * that order, so the callback sees the finished state. The material lookup at the end works on the
 * inventory alone and returns a map in the form the requests take.
 */
#include "items/EquipManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/EquipmentManager.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipData.h"
#include "items/model/EquipUpgradeRecords.h"
#include "items/model/ItemData.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// The body: the request with the account id; the material map is sent even
// when empty.
boost::json::object UpgradeBody(const EquipUpgradeRequest& inRequest, const std::string& inAccountID) {
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inRequest);
  if (!body.contains("SupportItemUIDs")) body["SupportItemUIDs"] = boost::json::object{};
  body[AccountManager::IDKey] = inAccountID;
  return body;
}

// The reply as a result that names the upgraded piece; none for a failed
// request, a reply that does not map or one without the piece's unique id
// (logged with the route).
std::optional<EquipUpgradeResult> MapResult(const WWWError* inError, const boost::json::object* inReply,
                                            std::string_view inRoute) {
  // A failed request ends here without a log line; only replies that arrived but cannot be used
  // are logged below.
  if (inError || !inReply) return std::nullopt;
  JsonResult<EquipUpgradeResult> mapped = JsonSerializer::s_JsonSerializer.Deserialize<EquipUpgradeResult>(*inReply);
  if (!mapped) {
    engine::Log::Errorf("[EquipManager] {}: the reply does not map: {}", inRoute, mapped.error().ToString());
    return std::nullopt;
  }
  // A reply such as {"NowMoney": 0} maps without error but leaves the unique id empty. Stopping it
  // here keeps the callers from setting the money to 0 and taking materials for an upgrade that
  // names no piece.
  if (mapped->NewItemData.UID().empty()) {
    engine::Log::Errorf("[EquipManager] {}: the reply names no piece; nothing changed", inRoute);
    return std::nullopt;
  }
  return std::move(mapped).value();
}

// Narrows a 64-bit sum to the int that quest progress takes. Two counts of 2,000,000,000 add up to
// 4,000,000,000 and are reported as 2,147,483,647; a negative sum becomes 0.
int ClampedCount(int64_t inCount) {
  return static_cast<int>(std::clamp<int64_t>(inCount, 0, std::numeric_limits<int>::max()));
}

}  // namespace

EquipManager::EquipManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// Looked up on each call and not cached, so a reply handler works on the account data present when
// the reply arrives.
AccountData* EquipManager::AccountData() const { return AccountManager ? AccountManager->AccountData.get() : nullptr; }

void EquipManager::AddExp(const ItemData& inItemData, const InsertionOrderedMap<int32_t>& inSupportItemUIDs,
                          AddExpCallback inCallback) {
  static constexpr std::string_view kRoute = "EquipHandler.AddExp";
  EquipUpgradeRequest request{inItemData.UID(), inSupportItemUIDs};
  // The body is built before the request moves into the reply handler below; afterwards the local
  // request must no longer be read. Without account data the id is sent empty.
  boost::json::object body = UpgradeBody(request, AccountData() ? AccountData()->ID() : std::string());
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, request = std::move(request), inCallback](const WWWError* inError,
                                                                                  const boost::json::object* inReply) {
        std::optional<EquipUpgradeResult> result = MapResult(inError, inReply, kRoute);
        ::AccountData* data = AccountData();
        if (!result || !data) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        if (data->Info) data->Info->Money = result->NowMoney;
        ::ItemManager& items = *AccountManager->ItemManager;
        // Summed in 64 bits because the counts are 32-bit and several of them together can exceed
        // that range.
        int64_t total = 0;
        // Walks the handler's own copy of the map, so changes the caller makes to its map while
        // the request is out do not alter what is taken.
        for (const auto& [uid, count] : request.SupportItemUIDs) {
          items.CostItem(uid, count);
          total += count;
        }
        items.UpdateClientItem(result->NewItemData);
        const ItemData& piece = result->NewItemData;
        engine::Log::Infof("[EquipManager] {} answered: piece '{}' level {}, exp {}, money {}", kRoute, piece.UID(),
                           piece.EquipData ? piece.EquipData->Level : 0, piece.EquipData ? piece.EquipData->Exp : 0,
                           result->NowMoney);
        AccountManager->QuestManager->ProcessQuestProgress(QuestType::EquipAddExpItemCount, ClampedCount(total), 0);
        AccountManager->QuestManager->ProcessQuestProgress(QuestType::EquipAddExpCount, 1, 0);
        // Looked up again by unique id so that the callback gets the inventory's item; the one
        // inside result ends with this handler.
        if (inCallback) inCallback(nullptr, items.GetItemByUID(result->NewItemData.UID()));
      }));
}

void EquipManager::ClassUp(const ItemData& inItemData, const InsertionOrderedMap<int32_t>& inSupportItemUIDs,
                           ClassUpCallback inCallback) {
  static constexpr std::string_view kRoute = "EquipHandler.ClassUp";
  EquipUpgradeRequest request{inItemData.UID(), inSupportItemUIDs};
  // The row of the class the piece has now: a reply later must cost what
  // this class-up asked, whatever the piece or the table have become.
  std::optional<EquipClassStaticData> classRow;
  if (inItemData.EquipData)
    if (const EquipClassStaticData* row = inItemData.EquipData->EquipClassStaticData()) classRow = *row;
  boost::json::object body = UpgradeBody(request, AccountData() ? AccountData()->ID() : std::string());
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, request = std::move(request), classRow = std::move(classRow), inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        std::optional<EquipUpgradeResult> result = MapResult(inError, inReply, kRoute);
        ::AccountData* data = AccountData();
        if (!result || !data) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        if (data->Info) data->Info->Money = result->NowMoney;
        ::ItemManager& items = *AccountManager->ItemManager;
        // Without a copied row no materials are taken, yet the money, the new piece and the quest
        // report still follow from the reply.
        if (classRow) {
          for (const auto& [material, count] : classRow->EquipClassMaterialMap) {
            const ItemStaticData* row = ItemStaticData::GetStaticData(material);
            // The row decides how a material is taken, so one without an item row is skipped and
            // the others go on.
            if (!row) continue;
            if (row->IsEquipType()) {
              // The pieces given up are those the request named; a stack in
              // the map is an ordinary material, counted by the row below.
              for (const auto& [uid, units] : request.SupportItemUIDs) {
                // The map may mix kinds. For material E and the map e1, e2, s, the first two match
                // E by static id and cost one unit each, while s is passed over here. A piece no
                // longer in the inventory is skipped too.
                const ItemData* piece = items.GetItemByUID(uid);
                if (piece && piece->StaticID() == material) items.CostItem(uid, 1);
              }
            } else if (const ItemData* stack = items.GetItemByID(material)) {
              // The amount comes from the row, not from the map: a row asking for 5 takes 5
              // whether or not the request listed the stack.
              items.CostItem(stack->UID(), count);
            }
          }
        }
        items.UpdateClientItem(result->NewItemData);
        AccountManager->QuestManager->ProcessQuestProgress(QuestType::EquipAddClass, 1, 0);
        if (inCallback) inCallback(items.GetItemByUID(result->NewItemData.UID()));
      }));
}

// Turns the class-up row into a map keyed by the unique ids of owned items, ready to be passed to
// ClassUp. It changes nothing and may return fewer materials than the row asks, so a non-empty
// result does not prove that the class-up can be paid.
InsertionOrderedMap<int32_t> EquipManager::GetEquipUpgradMaterialItems(const ItemData& inItemData) const {
  InsertionOrderedMap<int32_t> result;
  const EquipClassStaticData* classRow = inItemData.EquipData ? inItemData.EquipData->EquipClassStaticData() : nullptr;
  if (!classRow || !AccountManager || !AccountManager->ItemManager) return result;
  const ::ItemManager& items = *AccountManager->ItemManager;
  for (const auto& [material, count] : classRow->EquipClassMaterialMap) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(material);
    if (!row) continue;
    if (row->IsEquipType()) {
      int taken = 0;
      // The piece's own unique id is passed along to leave it out: a row may ask for copies of the
      // same item, and the piece must not be offered as its own material.
      for (const ItemData* piece : items.GetItemByID(material, inItemData.UID())) {
        if (taken >= count) break;
        // Skipped pieces do not count as taken, so the search goes on to later copies until the
        // row's count is met or the list ends.
        if (Game::EquipmentManager::IsEquiping(*piece) || piece->IsLock) continue;
        result.Set(piece->UID(), 1);
        ++taken;
      }
    } else if (const ItemData* stack = items.GetItemByID(material)) {
      // The count is the row's even when the stack holds less: a stack of 2 against a row asking
      // for 5 is entered as 5.
      result.Set(stack->UID(), count);
    }
  }
  return result;
}
