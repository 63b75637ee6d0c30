// The reward merge: a grant the server has already applied, mirrored into the
// account copy without reloading it.

#include "items/ItemManager.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "hero/StarManager.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/StarInfo.h"
#include "items/model/ItemData.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

namespace {

int32_t AddCount(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool IsMarkedNew(const ItemStaticData& inRow) { return inRow.IsRune() || inRow.IsEquipType(); }

}  // namespace

void ItemManager::ProcessCreateItemResult(CreateItemResult& inItemChangeResult) {
  ProcessCreateItemResult(inItemChangeResult.Items, "");
}

void ItemManager::AddSeparateItem(ItemData inItem) {
  // The server grants only ids the account does not hold; one it holds
  // after all is the server's newer copy of that item.
  if (ItemData* held = GetItemByUID(inItem.UID())) {
    std::list<ItemData>& items = *Items();
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemData& item) { return &item == held; });
    if (it != items.end()) RemoveItem(it);
  }
  AppendItem(std::move(inItem));
}

void ItemManager::AddStackableItem(ItemData inItem) {
  std::list<ItemData>& items = *Items();
  auto stack = std::find_if(items.begin(), items.end(),
                            [&](const ItemData& item) { return item.StaticID() == inItem.StaticID(); });
  if (stack != items.end()) {
    stack->Count = AddCount(stack->Count, inItem.Count);
    if (auto indexed = ItemMap_byUID.find(inItem.UID()); indexed != ItemMap_byUID.end()) indexed->second = &*stack;
    return;
  }
  if (GetItemByUID(inItem.UID()))
    AddSeparateItem(std::move(inItem));
  else
    AppendItem(std::move(inItem));
  // The new stack is the only item of its table id.
  ItemData& added = items.back();
  ItemMap_byID[added.StaticID()] = ItemList{&added};
  ItemMap_byUID[added.UID()] = &added;
}

void ItemManager::ProcessCreateItemResult(std::vector<ItemData>& inItems, std::string_view StoreID) {
  ::AccountData* data = AccountManager ? AccountManager->AccountData.get() : nullptr;
  if (!data) return;

  std::vector<ItemData> working;
  for (ItemData& granted : inItems) {
    granted.IsNew = false;
    const ItemStaticData* row = granted.ItemStaticData();
    if (!row) {
      engine::Log::Errorf("[ItemManager] ProcessCreateItemResult: item '{}' of unknown table id '{}' skipped",
                          granted.UID(), granted.StaticID());
      continue;
    }
    auto same = std::find_if(working.begin(), working.end(),
                             [&](const ItemData& entry) { return entry.StaticID() == granted.StaticID(); });
    if (same != working.end() && row->STACK_LIMIT != 1) {
      same->Count = AddCount(same->Count, granted.Count);
      continue;
    }
    if (IsMarkedNew(*row)) granted.IsNew = true;
    std::optional<ItemData> copy = EngineHelper::DeepClone(&granted);
    if (!copy) {
      engine::Log::Errorf("[ItemManager] ProcessCreateItemResult: item '{}' does not copy; skipped", granted.UID());
      continue;
    }
    working.push_back(std::move(*copy));
  }

  bool reLogin = false;
  for (ItemData& entry : working) {
    const ItemStaticData& row = *entry.ItemStaticData();
    const std::string id = entry.StaticID();
    if (id == ItemStaticData::MoneyItemID) {
      AccountManager->AddMoney(entry.Count);
    } else if (id == ItemStaticData::GoldItemID) {
      AccountManager->AddGold(entry.Count);
    } else if (id == ItemStaticData::EnergyItemID) {
      AccountManager->AddEnergy(entry.Count);
    } else if (id == ItemStaticData::ExpItemID) {
      AccountManager->AddExp(entry.Count, AccountManager->VersionControlManager->VersionInfo());
    } else if (id == ItemStaticData::GuildPointItemID && data->Guild) {
      data->Guild->Point = AddCount(data->Guild->Point, entry.Count);
    } else if (::StarInfo* star = AccountManager->StarManager ? AccountManager->StarManager->StarInfo() : nullptr;
               id == ItemStaticData::StarDKPItemID && star) {
      star->DKP = AddCount(star->DKP, entry.Count);
    } else if (row.IsPetType()) {
      AddSeparateItem(std::move(entry));
      const int32_t bonus =
          AccountManager->AccountBuffManager->PetAddMaxHP(AccountManager->PetFateManager->GetPetFateData(true));
      if (data->Info) data->Info->PetAddMaxEnergy = bonus;
      reLogin = true;
    } else if (row.IsRoleType()) {
      reLogin = true;
    } else if (row.IsFashion()) {
      const FashionStaticData* skin = FashionStaticData::s_StaticDataMap.get(row.Value);
      if (RoleData* hero = skin ? data->GetRoleDataByID(skin->Role) : nullptr) hero->SkinIDs.insert(skin->ID);
    } else if (row.STACK_LIMIT == 1) {
      AddSeparateItem(std::move(entry));
    } else {
      AddStackableItem(std::move(entry));
    }
  }

  if (reLogin && data->Info) {
    std::set<std::string, std::less<>> grantedUIDs;
    for (const ItemData& granted : inItems) grantedUIDs.insert(granted.UID());
    // The fresh copy of the login clears every mark; the grant's own
    // equipment and runes get theirs back.
    AccountManager->Login(LoginInfo(*data->Info),
                          [this, uids = std::move(grantedUIDs)](const WWWError* inError, const AccountInfoList*) {
                            std::list<ItemData>* items = Items();
                            if (inError || !items) return;
                            for (ItemData& item : *items) {
                              const ItemStaticData* row = item.ItemStaticData();
                              if (row && IsMarkedNew(*row) && uids.contains(item.UID())) item.IsNew = true;
                            }
                          });
  }
  RecountBag();
  if (AccountManager->CustomStoreManager) AccountManager->CustomStoreManager->RefreshTriggerList(StoreID, "", "");
}
