#include "items/RuneManager.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/AttributeData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneRecords.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kService = "RuneManager";

int32_t ColorOf(const ItemData* inItem) {
  const ItemStaticData* row = inItem ? inItem->ItemStaticData() : nullptr;
  return row ? row->Color : 0;
}

const RuneBasicStaticData* RuneRowOf(const ItemData* inItem) {
  if (!inItem || !inItem->RuneData) return nullptr;
  return RuneBasicStaticData::GetStaticData(inItem->RuneData->RuneID);
}

// Highest colour first; items of one colour keep their order.
void SortByColor(std::vector<ItemData*>& ioItems) {
  std::stable_sort(ioItems.begin(), ioItems.end(),
                   [](const ItemData* a, const ItemData* b) { return ColorOf(a) > ColorOf(b); });
}

// The reply's bag count: its text form read as a 32-bit integer.
std::optional<int32_t> BagCountOf(const boost::json::object& inReply) {
  const boost::json::value* value = inReply.if_contains("BagItemCount");
  if (!value) return std::nullopt;
  JsonResult<std::string> text = JsonSerializer::s_JsonSerializer.DeserializeToObject<std::string>(*value);
  int32_t count = 0;
  if (!text || !DataTable::TryParseInt32(*text, count)) return std::nullopt;
  return count;
}

}  // namespace

RuneManager::RuneManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

AccountData* RuneManager::AccountData() const { return AccountManager->AccountData.get(); }

void RuneManager::RuneUpgrade(const ItemData& inRuneItem, const InsertionOrderedMap<int32_t>& inMaterials,
                              std::function<void(const RuneUpgradeResult*)> inCallback) {
  static constexpr std::string_view kRoute = "RuneHandler.RuneUpgrade";
  const int32_t levelBefore = inRuneItem.RuneData ? inRuneItem.RuneData->Level : 0;
  boost::json::object body =
      JsonSerializer::s_JsonSerializer.SerializeToJson(RuneUpgradeRequest{inRuneItem.UID(), inMaterials});
  // The mapper leaves an empty map out; the server reads the key.
  if (!body.contains("SupportRuneUIDs")) body["SupportRuneUIDs"] = boost::json::object{};
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, levelBefore, inMaterials, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<RuneUpgradeResult> result = MapReply<RuneUpgradeResult>(inError, inReply, kService, kRoute);
            if (result && result->RuneItemData.UID().empty()) {
              engine::Log::Errorf("[RuneManager] {}: the reply's rune has no unique id", kRoute);
              result.reset();
            }
            ::AccountData* data = AccountData();
            if (!result || !data || !data->Info) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            data->Info->Money = result->NowMoney;
            items.UpdateClientItem(result->RuneItemData);
            const ItemData* rune = items.GetItemByUID(result->RuneItemData.UID());
            items.CostItems(inMaterials);
            int32_t fed = 0;
            for (const auto& [uid, count] : inMaterials) fed += count;
            QuestManager& quests = *AccountManager->QuestManager;
            quests.ProcessQuestProgress(QuestType::RuneAddExpItemCount, fed, 0);
            const int32_t gained = rune && rune->RuneData ? rune->RuneData->Level - levelBefore : 0;
            if (gained > 0) quests.ProcessQuestProgress(QuestType::RuneUpgradeLevel, gained, 0);
            if (inCallback) inCallback(&*result);
          }));
}

void RuneManager::MosaicRune(const ItemData& inRuneItem, const std::string& inRoleID,
                             std::function<void(bool)> inCallback) {
  static constexpr std::string_view kRoute = "RuneHandler.MosaicRune";
  boost::json::object body;
  body[ItemManager::ItemUIDKey] = inRuneItem.UID();
  body[RoleGenreKey] = inRoleID;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, uid = inRuneItem.UID(), inRoleID, inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        ::AccountData* data = AccountData();
        if (inError || !inReply || !data) {
          if (inCallback) inCallback(false);
          return;
        }
        ::ItemManager& items = *AccountManager->ItemManager;
        if (ItemData* rune = items.GetItemByUID(uid)) {
          const ItemStaticData* row = rune->ItemStaticData();
          if (rune->EquipRoleID.empty() && row && row->IsCountBag && data->Info) data->Info->BagItemCount -= 1;
          rune->EquipRoleID = inRoleID;
        }
        if (inCallback) inCallback(true);
      }));
}

void RuneManager::RemoveRune(const std::string& inUID, std::function<void(const WWWError*)> inCallback) {
  static constexpr std::string_view kRoute = "RuneHandler.RemoveRune";
  boost::json::object body;
  body[ItemManager::ItemUIDKey] = inUID;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inUID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<RuneRemoveResult> result = MapReply<RuneRemoveResult>(inError, inReply, kService, kRoute);
            ::AccountData* data = AccountData();
            if (!result || !data || !data->Info) {
              // A reply that cannot be used leaves the rune where the server
              // may still hold it: the caller must not take it as off.
              const WWWError unusable(WWWError::WWW_ERROR, "the reply to " + std::string(kRoute) + " cannot be used");
              if (inCallback) inCallback(inError ? inError : &unusable);
              return;
            }
            // A reply without the money says nothing of it; it is not zero.
            if (inReply->contains("NowMoney")) data->Info->Money = result->NowMoney;
            ::ItemManager& items = *AccountManager->ItemManager;
            if (ItemData* rune = items.GetItemByUID(inUID)) {
              const ItemStaticData* row = rune->ItemStaticData();
              if (!rune->EquipRoleID.empty() && row && row->IsCountBag) data->Info->BagItemCount += 1;
              rune->EquipRoleID.clear();
            }
            if (inCallback) inCallback(nullptr);
          }));
}

void RuneManager::SaveRuneEquip(const RuneEquipRequest& inRequest, std::function<void(bool)> inCallback) {
  static constexpr std::string_view kRoute = "RuneHandler.SaveRuneEquip";
  AccountManager->HttpManager->Request(
      std::string(kRoute), JsonSerializer::s_JsonSerializer.SerializeToJson(inRequest),
      AccountManager->WhileAlive([this, inRequest, inCallback](const WWWError* inError,
                                                               const boost::json::object* inReply) {
        ::AccountData* data = AccountData();
        if (inError || !inReply || !data) {
          if (inCallback) inCallback(false);
          return;
        }
        ::ItemManager& items = *AccountManager->ItemManager;
        auto fit = [&items](const std::string& inUID, const std::string& inRoleID) {
          if (ItemData* rune = items.GetItemByUID(inUID)) rune->EquipRoleID = inRoleID;
        };
        for (const auto& [roleID, uids] : inRequest.EquipRuneList)
          for (const std::string& uid : uids) fit(uid, roleID);
        for (const std::string& uid : inRequest.UnEquipRuneList) fit(uid, "");
        // The runes are moved whatever the count says; a count that does not
        // read is the server's slip, and the bag is counted here instead.
        if (std::optional<int32_t> count = BagCountOf(*inReply)) {
          if (data->Info) data->Info->BagItemCount = *count;
        } else {
          engine::Log::Errorf("[RuneManager] {}: the reply's BagItemCount does not read; the bag is recounted", kRoute);
          items.RecountBag();
        }
        if (inCallback) inCallback(true);
      }));
}

AttributeStaticData RuneManager::AttributeData(std::span<const ItemData* const> inItems) {
  ::AttributeData sum;
  for (const ItemData* item : inItems)
    if (item && item->RuneData) sum.CalculateAttr(item->RuneData->AttributeData(), 1.0f);
  return std::move(sum.AttributeStaticData());
}

InsertionOrderedMap<int32_t> RuneManager::GetSetCount(std::vector<ItemData*>& ioItems) {
  SortByColor(ioItems);
  InsertionOrderedMap<int32_t> counts;
  for (const ItemData* item : ioItems)
    if (const RuneBasicStaticData* row = RuneRowOf(item)) counts[row->SetID] += 1;
  return counts;
}

std::vector<ItemData*> RuneManager::GetMaxRuneSetItems_NoRepeat(const std::vector<ItemData*>& inItems,
                                                                const std::vector<std::string>& inIgnoreParts) {
  std::vector<ItemData*> kept;
  for (ItemData* item : inItems) {
    const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
    if (!row) continue;
    if (std::find(inIgnoreParts.begin(), inIgnoreParts.end(), std::to_string(row->EQUIP_PART)) != inIgnoreParts.end())
      continue;
    kept.push_back(item);
  }
  SortByColor(kept);
  // Set id -> its group, at most one rune per part; the set of the first
  // rune met is the one handed back.
  InsertionOrderedMap<std::vector<ItemData*>> groups;
  for (ItemData* item : kept) {
    const RuneBasicStaticData* rune = RuneRowOf(item);
    if (!rune) continue;
    std::vector<ItemData*>& group = groups[rune->SetID];
    const int32_t part = item->ItemStaticData()->EQUIP_PART;
    if (std::none_of(group.begin(), group.end(),
                     [part](const ItemData* held) { return held->ItemStaticData()->EQUIP_PART == part; }))
      group.push_back(item);
  }
  if (groups.empty()) return {};
  return groups.begin()->second;
}
