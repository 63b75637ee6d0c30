/*
 * Decides who wears what, working straight on the account copy's item list. Fittings pass through
 * ChangeEquipRequests into SendEquipRole, and a RequestGroup folds the replies into one callback;
 * taking a pet off goes to the ItemManager directly. The reminder tests enter through
 * IsAnyItemCanEquipOrUpgrade, whose null checks the private helpers rely on. They are not pure
 * reads: the rune and equipment tests also send requests for duplicates on a part.
 */
#include "items/EquipmentManager.h"

#include "hero/SkillManager.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/ItemData.h"
#include "pets/model/N_EquipPetData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <map>
#include <memory>

namespace Game {

namespace {

// An item without a static row reports part 0, just like a row whose EQUIP_PART is 0, so callers
// that sort by part look for the row first.
int32_t PartOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row ? row->EQUIP_PART : 0;
}

// Counts the requests of one call and answers once the last is in: true
// when every one took. The caller holds one share itself until it has sent
// everything, so replies that come at once cannot end the count early.
class RequestGroup : public std::enable_shared_from_this<RequestGroup> {
 public:
  explicit RequestGroup(std::function<void(bool)> inDone) : m_Done(std::move(inDone)) {}

  // The callback of one more request.
  std::function<void(bool)> Member() {
    // The count rises when the callback is made, not when the request goes out, so a callback that
    // never runs keeps the group open. The shared_ptr in the lambda keeps the group alive after
    // the method that made it has returned.
    ++m_Open;
    return [self = shared_from_this()](bool ok) { self->Answer(ok); };
  }
  // Everything is sent.
  void Launched() { Answer(true); }

 private:
  void Answer(bool ok) {
    // One refusal sticks; later successes cannot turn the result true again.
    m_AllTook = m_AllTook && ok;
    if (--m_Open > 0) return;
    if (auto done = std::move(m_Done)) done(m_AllTook);
  }

  std::function<void(bool)> m_Done;
  // Starts at the caller's own share. With two requests answered at once the count goes 1, 2, 1,
  // 2, 1 and reaches 0 only in Launched; with none sent, Launched alone takes it to 0 and reports
  // true.
  int m_Open = 1;
  bool m_AllTook = true;
};

}  // namespace

EquipmentManager::EquipmentManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

AccountData* EquipmentManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

bool EquipmentManager::IsEquiping(const ItemData& inItem) { return !inItem.EquipRoleID.empty(); }

// An empty hero id matches the unworn items of the type; ChangeEquipRequests handles that case
// before it gets here. The pointers refer to the list's own entries and hold until an entry is
// erased, since std::list does not move its elements.
std::vector<ItemData*> EquipmentManager::GetEquipingItems(ItemType inType, std::string_view inRoleGenre,
                                                          std::list<ItemData>& AccountItems) {
  std::vector<ItemData*> worn;
  for (ItemData& item : AccountItems) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsType(inType) && item.EquipRoleID == inRoleGenre) worn.push_back(&item);
  }
  return worn;
}

// The same filter for a const list; a change to one overload has to be made in both.
std::vector<const ItemData*> EquipmentManager::GetEquipingItems(ItemType inType, std::string_view inRoleGenre,
                                                                const std::list<ItemData>& AccountItems) {
  std::vector<const ItemData*> worn;
  for (const ItemData& item : AccountItems) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsType(inType) && item.EquipRoleID == inRoleGenre) worn.push_back(&item);
  }
  return worn;
}

ItemData* EquipmentManager::GetEquipingPet(std::string_view inRoleGenre, std::list<ItemData>& items) {
  std::vector<ItemData*> pets = GetEquipingItems(ItemType::Pet, inRoleGenre, items);
  return pets.empty() ? nullptr : pets.front();
}

InsertionOrderedMap<int32_t> EquipmentManager::GetEquipSetCount(std::string_view inRoleGenre,
                                                                const std::list<ItemData>& AccountItems) const {
  InsertionOrderedMap<int32_t> counts;
  ::AccountData* data = AccountData();
  if (!data || !data->GetRoleDataByID(inRoleGenre)) return counts;
  for (const ItemData* piece : GetEquipingItems(ItemType::Equip, inRoleGenre, AccountItems)) {
    if (!piece->EquipData) continue;
    const EquipStaticData* row = piece->EquipData->EquipStaticData();
    // A piece whose equipment row is missing is counted under the empty key as well.
    counts[row ? row->SetID : std::string()] += 1;
  }
  return counts;
}

void EquipmentManager::SendEquipRole(ItemData& inItem, const std::string& inRoleGenre, DoneCallback inDone) {
  // Copied because the reply may come after inItem is gone; the callback finds the item again by
  // its id.
  const std::string uid = inItem.UID();
  const std::string previous = inItem.EquipRoleID;
  // Written before the request goes out, so that a reply arriving inside the call already finds
  // the new hero and can undo it.
  inItem.EquipRoleID = inRoleGenre;
  AccountManager->ItemManager->SetItemEquipRole(uid, inRoleGenre,
                                                [this, uid, previous, inRoleGenre, inDone](bool taken) {
                                                  if (!taken) {
                                                    ItemData* item = AccountManager->ItemManager->GetItemByUID(uid);
                                                    // Undoes only this request's own write. An item
                                                    // moved from no hero to 7 goes back to none on
                                                    // failure, but if it was given to 8 meanwhile it
                                                    // stays with 8.
                                                    if (item && item->EquipRoleID == inRoleGenre)
                                                      item->EquipRoleID = previous;
                                                  }
                                                  if (inDone) inDone(taken);
                                                });
}

void EquipmentManager::ChangeEquipRequests(const std::string& inRoleGenre, const ItemData& inNewItemData,
                                           const std::function<DoneCallback()>& inNextDone) {
  ::AccountData* data = AccountData();
  // AccountData() is null when AccountManager is, so the test of data has to come before the
  // manager is dereferenced.
  if (!data || !AccountManager->ItemManager || inNewItemData.UID().empty()) return;
  // The caller's item may be a copy; the change must land on the account's own entry, found by
  // unique id.
  ItemData* item = AccountManager->ItemManager->GetItemByUID(inNewItemData.UID());
  const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
  if (!item || !row || row->IsEquipType()) return;
  if (inRoleGenre.empty()) {
    SendEquipRole(*item, "", inNextDone());
    return;
  }
  ItemData* current = nullptr;
  // Type and part must both match: two suits of type 13 and part 10 displace each other, while a
  // type 13 weapon of part 9 leaves the suit on.
  for (ItemData* worn : GetEquipingItems(static_cast<ItemType>(row->TYPE), inRoleGenre, data->Items)) {
    if (PartOf(*worn) == row->EQUIP_PART) {
      current = worn;
      break;
    }
  }
  // Without this test an item already in place would be taken off and put on again.
  if (current == item) return;
  // The old item leaves first, so the account copy does not show two items on one part between the
  // writes. Each request rolls back by itself: if only the second is refused, the old item stays
  // off.
  if (current) SendEquipRole(*current, "", inNextDone());
  SendEquipRole(*item, inRoleGenre, inNextDone());
}

void EquipmentManager::ChangeEquip(const std::string& inRoleGenre, const ItemData& inNewItemData,
                                   DoneCallback inCallback) {
  std::shared_ptr<RequestGroup> group = std::make_shared<RequestGroup>(std::move(inCallback));
  // Capturing the group by reference holds only because ChangeEquipRequests calls the lambda
  // before it returns.
  ChangeEquipRequests(inRoleGenre, inNewItemData, [&group] { return group->Member(); });
  group->Launched();
}

void EquipmentManager::UnEquip(std::string_view inUID) {
  if (!AccountManager || !AccountManager->ItemManager) return;
  if (const ItemData* item = AccountManager->ItemManager->GetItemByUID(inUID)) ChangeEquip("", *item);
}

// One group spans the whole pairing, and each pair sees the local writes of the pairs before it.
// If 7 wears p1 and 8 wears p2, pairing 7 with p2 and 8 with p1 sends p1 off, p2 to 7, then p1 to
// 8, provided none is refused; by then p2 shows hero 7, so 8 has nothing to take off.
void EquipmentManager::EquipPet(const N_EquipPetData& inEquipPetData, DoneCallback inCallback) {
  std::shared_ptr<RequestGroup> group = std::make_shared<RequestGroup>(std::move(inCallback));
  ::AccountData* data = AccountData();
  if (data && AccountManager->ItemManager) {
    ::ItemManager& items = *AccountManager->ItemManager;
    for (const auto& [hero, petUID] : inEquipPetData.EquipMap) {
      if (!petUID.empty()) {
        const ItemData* pet = items.GetItemByUID(petUID);
        // A pet that is not owned sends nothing and does not turn the result false.
        if (!pet) continue;
        ChangeEquipRequests(hero, *pet, [&group] { return group->Member(); });
      } else if (ItemData* worn = GetEquipingPet(hero, data->Items)) {
        // Bypasses SendEquipRole, so this method makes no early local write and has nothing to
        // restore on a refusal.
        items.SetItemEquipRole(worn->UID(), "", group->Member());
      }
    }
  }
  group->Launched();
}

bool EquipmentManager::EquipCanUpgrade(const ItemData* theItemData) const {
  ::AccountData* data = AccountData();
  if (!theItemData || !theItemData->EquipData || !data || !data->Info) return false;
  const EquipClassStaticData* classRow = theItemData->EquipData->EquipClassStaticData();
  if (!classRow || classRow->IsMaxClass(data->VersionControlInfo)) return false;
  if (data->Info->Money < classRow->CostMoney) return false;
  // With no materials listed the loop passes, and the class row and the money alone decide.
  for (const auto& [material, count] : classRow->EquipClassMaterialMap) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(material);
    if (!row) return false;
    int64_t owned = 0;
    // Items with a stack limit of 1 are counted entry by entry. With two copies needed and one of
    // the two owned on a hero, owned ends at 1 and the answer is false.
    if (row->StackLimit() == 1) {
      for (const ItemData& item : data->Items)
        if (item.StaticID() == material && !IsEquiping(item) && item.UID() != theItemData->UID()) ++owned;
    } else {
      const ItemData* stack = FirstStack(material);
      if (!stack) return false;
      // Other stacks of the material are not added up: a need of 5 is not met by stacks of 3 and
      // 4.
      owned = stack->Count;
    }
    if (owned < count) return false;
  }
  return true;
}

bool EquipmentManager::IsAnyItemCanEquipOrUpgrade(std::string_view inType, bool isCheckSummon) {
  // The helpers below dereference AccountData() and AccountManager without a check of their own,
  // so they depend on this one.
  if (!AccountData() || !AccountManager->ItemManager) return false;
  if (inType == "Skill") return IsAnySkillCanUpgrade();
  if (inType == "Rune") return IsAnyRuneCanEquip();
  if (inType == "Equip") return IsAnyEquipCanEquipOrUpgrade();
  if (inType == "Role") return IsAnyRoleCanUpgrade(isCheckSummon);
  if (inType == "Pet") return IsAnyPetCanUpgrade(isCheckSummon);
  return false;
}

// Needs a non-null AccountManager; callers have already found an account copy, which implies one.
const ItemData* EquipmentManager::FirstStack(std::string_view inItemID) const {
  return AccountManager->ItemManager ? AccountManager->ItemManager->GetItemByID(inItemID) : nullptr;
}

bool EquipmentManager::IsVersionActive(std::string_view inVersionID) const {
  // Without a version manager nothing is active, so the hero and pet tests find nothing.
  return AccountManager->VersionControlManager && AccountManager->VersionControlManager->IsVersionActive(inVersionID);
}

bool EquipmentManager::IsAnySkillCanUpgrade() {
  ::AccountData& data = *AccountData();
  if (!AccountManager->SkillManager) return false;
  for (const auto& [hero, skills] : data.Skills.SkillMap) {
    const RoleData* role = data.GetRoleDataByID(hero);
    if (!role) continue;
    // An empty answer from CheckSkillUpgradeCost is taken to mean that nothing stands in the way.
    for (const SkillData& skill : skills)
      if (AccountManager->SkillManager->CheckSkillUpgradeCost(*role, skill).empty()) return true;
  }
  return false;
}

bool EquipmentManager::IsAnyRuneCanEquip() {
  ::AccountData& data = *AccountData();
  // Keeps inventory order, which decides which rune of a part counts as the first and stays on.
  std::vector<const ItemData*> runes;
  for (const ItemData& item : data.Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsRune() && item.RuneData) runes.push_back(&item);
  }
  for (const std::string& hero : data.RoleIDs()) {
    std::map<int32_t, const ItemData*> worn;
    for (const ItemData* rune : runes) {
      if (rune->EquipRoleID != hero) continue;
      if (worn.contains(PartOf(*rune))) {
        // A hero wears one rune per part; the server is asked to take the
        // second off.
        if (AccountManager->RuneManager) AccountManager->RuneManager->RemoveRune(rune->UID(), {});
      } else {
        worn[PartOf(*rune)] = rune;
      }
    }
    // The hero's worn runes have all been gone through by now, so the duplicates are sent back
    // even when this hero gives the answer.
    for (const ItemData* rune : runes)
      if (!IsEquiping(*rune) && !worn.contains(PartOf(*rune))) return true;
  }
  return false;
}

bool EquipmentManager::IsAnyEquipCanEquipOrUpgrade() {
  ::AccountData& data = *AccountData();
  // Sorted by their state at the start, so a duplicate sent back below does not become a bag piece
  // within this call.
  std::vector<const ItemData*> wornPieces;
  std::vector<const ItemData*> bagPieces;
  for (const ItemData& item : data.Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !row->IsEquipType() || !item.EquipData) continue;
    (IsEquiping(item) ? wornPieces : bagPieces).push_back(&item);
  }
  for (const auto& [hero, role] : data.RoleMap) {
    std::map<int32_t, const ItemData*> worn;
    for (const ItemData* piece : wornPieces) {
      if (piece->EquipRoleID != hero) continue;
      if (worn.contains(PartOf(*piece))) {
        AccountManager->ItemManager->SetItemEquipRole(piece->UID(), "", {});
        continue;
      }
      worn[PartOf(*piece)] = piece;
      // A hit returns at once, so a duplicate further down the list waits for a later call.
      if (EquipCanUpgrade(piece)) return true;
    }
    for (const ItemData* piece : bagPieces)
      if (!worn.contains(PartOf(*piece))) return true;
  }
  return false;
}

bool EquipmentManager::IsAnyRoleCanUpgrade(bool isCheckSummon) {
  ::AccountData& data = *AccountData();
  const int32_t money = data.Info ? data.Info->Money : 0;
  const bool hasExpItem = std::any_of(data.Items.begin(), data.Items.end(), [](const ItemData& item) {
    const ItemStaticData* row = item.ItemStaticData();
    return row && row->IsRoleExpItem();
  });
  const auto holds = [this](const std::string& inItemID, int32_t inCount) {
    const ItemData* stack = FirstStack(inItemID);
    return stack && stack->Count >= inCount;
  };
  for (const CharacterStaticData* hero : CharacterStaticData::GetAllPlayer()) {
    // Holds for owned heroes too: one whose version is switched off is not looked at.
    if (!hero || !IsVersionActive(hero->VersionControl)) continue;
    if (const RoleData* role = data.GetRoleDataByID(hero->ID)) {
      const CharacterClassRefrenceStaticData* classRow = role->CharacterClassRefrenceStaticData();
      if (classRow && !classRow->IsMaxClass() && holds(classRow->FragmentID, classRow->FragmentCount) &&
          money >= classRow->CostMoney)
        return true;
      // One experience item is enough, whatever its count; the cap depends on the account's level.
      if (hasExpItem && !role->IsMaxLevel(data.NowLevel())) return true;
    } else if (isCheckSummon && holds(hero->FragmentID, hero->FragmentCount)) {
      return true;
    }
  }
  return false;
}

bool EquipmentManager::IsAnyPetCanUpgrade(bool isCheckSummon) {
  ::AccountData& data = *AccountData();
  const int32_t money = data.Info ? data.Info->Money : 0;
  const bool hasExpItem = std::any_of(data.Items.begin(), data.Items.end(), [](const ItemData& item) {
    const ItemStaticData* row = item.ItemStaticData();
    return row && row->IsPetExpItem();
  });
  const auto holds = [this](const std::string& inItemID, int32_t inCount) {
    const ItemData* stack = FirstStack(inItemID);
    return stack && stack->Count >= inCount;
  };
  for (const ItemStaticData* row : ItemStaticData::GetAllPetStaticData("")) {
    if (!row || !IsVersionActive(row->VersionControl)) continue;
    // Ownership is looked up by item id, and only the first copy of a pet is examined.
    const ItemData* owned = FirstStack(row->ID);
    if (!owned) {
      if (!isCheckSummon) continue;
      // The summoning price stands in the pet row reached through PetID(), not in the class row
      // used for an owned pet, and no money is asked for.
      const PetStaticData* pet = PetStaticData::GetPetStaticData(row->PetID());
      if (pet && holds(pet->FragmentID, pet->FragmentCount)) return true;
      continue;
    }
    if (!owned->PetData) continue;
    const PetClassRefrenceStaticData* classRow = owned->PetData->PetClassRefrenceStaticData();
    if (classRow && !classRow->IsMaxClass(data.VersionControlInfo) && money >= classRow->CostMoney &&
        holds(classRow->FragmentID, classRow->FragmentCount))
      return true;
    if (hasExpItem && !owned->PetData->IsMaxLevel(data.NowLevel())) return true;
  }
  return false;
}

}  // namespace Game
