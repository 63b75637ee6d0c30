/*
 * Fills a recycling scroll list with pets and tracks which one is selected. Init works out the
 * item row ids once, hooks up the fill callback and rebuilds PetDataList; the scroll list then
 * calls DisplayItem with a cell and an index into that vector. A click runs through
 * OnRoleItemClick to SetSelect and then to onChangePetCallBack, while a direct call to SetSelect
 * moves the mark without firing the callback. PetDataList and _PetID are the shared state, so a
 * cell filled later draws from their current values.
 */
#include "pets/screens/PetSelectListControl.h"

#include "pets/screens/PetScreenAccount.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "pets/PetManager.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

using pet_screens::Held;
using pet_screens::Running;

std::vector<std::shared_ptr<PetData>> Sorted(bool inIncludeNotOwned) {
  GameControl* game = Running();
  const ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  return pets ? pets->SortingPetDataList(inIncludeNotOwned) : std::vector<std::shared_ptr<PetData>>{};
}

RoleSettingItem* Cell(engine::Transform* inObject) {
  return inObject ? inObject->gameObject()->GetComponent<RoleSettingItem>() : nullptr;
}

// Gives an empty id for a missing cell or one that has no pet yet, so such a cell cannot match a
// real pet id in the comparisons below.
std::string CellPetID(const RoleSettingItem* inCell) {
  return inCell && inCell->NowPetData ? inCell->NowPetData->PetID : std::string();
}

}  // namespace

void PetSelectListControl::Init() {
  if (!_Inited) {
    _Inited = true;
    std::vector<const ItemStaticData*> rows = ItemStaticData::GetAllPetStaticData("");
    std::stable_sort(rows.begin(), rows.end(), [](const ItemStaticData* a, const ItemStaticData* b) {
      // Higher Color comes first and equal Colors fall back to ascending Value: (3, "b"), (5,
      // "c"), (3, "a") ends up as "c", "a", "b". DefaultPetID depends on this order, as it takes
      // the front entry.
      if (a->Color != b->Color) return a->Color > b->Color;
      return a->Value < b->Value;
    });
    GameControl* game = Running();
    const ::AccountData* account = game ? game->AccountData() : nullptr;
    const std::string switches = account ? account->VersionControlInfo : std::string();
    _PetItemStaticDataList.clear();
    for (const ItemStaticData* row : rows)
      if (row->CheckVersion(switches)) _PetItemStaticDataList.push_back(row->ID);
  }
  // Kept apart from _Inited so that a scroll list absent at the first Init can still be hooked up
  // by a later one.
  if (LoopScrollRect && !m_FillSet) {
    m_FillSet = true;
    LoopScrollRect->fillCell = [self = engine::Ref<PetSelectListControl>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  // Unlike the item ids above, the pet records are rebuilt on each Init, and before the refill,
  // because RefillCells leads back into DisplayItem, which reads them.
  PetDataList = Sorted(!IsOnlyOwnPet);
  if (LoopScrollRect) {
    LoopScrollRect->totalCount = static_cast<int>(PetDataList.size());
    LoopScrollRect->RefillCells(0);
  }
}

void PetSelectListControl::DisplayItem(engine::Transform* inObject, int index) {
  if (index < 0 || index >= static_cast<int>(PetDataList.size()) || !PetDataList[index]) return;
  RoleSettingItem* cell = Cell(inObject);
  if (!cell) return;
  const PetData& pet = *PetDataList[index];
  cell->SetData(&pet);
  cell->onClick = [self = engine::Ref<PetSelectListControl>(this)](RoleSettingItem* clicked) {
    if (self && clicked) self->OnRoleItemClick(clicked->transform());
  };
  EngineHelper::SetActivity(cell->Select.get(), !AlwaysHideSelect && pet.PetID == _PetID);
  EngineHelper::SetActivity(cell->Remove.get(), IsOnlyOwnPet && pet.PetID == _PetID);
  inObject->gameObject()->set_name("Pet_" + pet.PetID);
}

void PetSelectListControl::OnRoleItemClick(engine::Transform* inObject) {
  RoleSettingItem* cell = Cell(inObject);
  if (!cell || !cell->NowPetData) return;
  // Copied because the callback may rebuild PetDataList: on the pet list screen it leads to
  // RefreshPet. The copy depends on neither the list nor the cell.
  const PetData pet = *cell->NowPetData;
  SetSelect(pet.PetID);
  if (onChangePetCallBack) onChangePetCallBack(pet);
}

void PetSelectListControl::SetSelect(const std::string& inPetID) {
  // Stored before the early return, so that cells filled later still take their mark from it in
  // DisplayItem.
  _PetID = inPetID;
  if (!LoopScrollRect) return;
  for (engine::Transform* shown : LoopScrollRect->ShownCells())
    if (RoleSettingItem* cell = Cell(shown))
      EngineHelper::SetActivity(cell->Select.get(), !AlwaysHideSelect && CellPetID(cell) == inPetID);
}

void PetSelectListControl::RefreshPet(const std::string& inPetID) {
  PetDataList = Sorted(!IsOnlyOwnPet);
  auto entry = std::find_if(PetDataList.begin(), PetDataList.end(),
                            [&](const std::shared_ptr<PetData>& pet) { return pet && pet->PetID == inPetID; });
  if (entry == PetDataList.end()) return;
  GameControl* game = Running();
  if (!game) return;
  const ItemData* owned = nullptr;
  for (const ItemData* item : game->ItemManager()->GetAllPet())
    if (item && item->PetData && item->PetID() == inPetID) {
      owned = item;
      break;
    }
  // For a pet that is not owned the record from Sorted stands, and no row is redrawn.
  if (!owned) return;
  *entry = std::make_shared<PetData>(*owned->PetData);
  if (!LoopScrollRect) return;
  for (engine::Transform* shown : LoopScrollRect->ShownCells()) {
    if (CellPetID(Cell(shown)) != inPetID) continue;
    const int index = LoopScrollRect->IndexOf(shown);
    DisplayItem(shown, index >= 0 ? index : static_cast<int>(entry - PetDataList.begin()));
  }
}

std::string PetSelectListControl::DefaultPetID() const {
  if (_PetItemStaticDataList.empty()) return {};
  const ItemStaticData* row = ItemStaticData::GetStaticData(_PetItemStaticDataList.front());
  return row ? row->Value : std::string();
}

int PetSelectListControl::GetPetSortRank(const std::string& inPetID) {
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  if (!row) return 999;
  const int fragments = Held(row->FragmentID);
  GameControl* game = Running();
  const ItemData* owned = game ? game->ItemManager()->GetPetByID(inPetID) : nullptr;
  // If a summon needs 30 fragments, holding 30 gives 1 and holding 29 gives 4. An owned pet is
  // measured against its class row instead, and without such a row it ranks 3.
  if (!owned || !owned->PetData) return fragments >= row->FragmentCount ? 1 : 4;
  const PetClassRefrenceStaticData* classRow = owned->PetData->PetClassRefrenceStaticData();
  return classRow && fragments >= classRow->FragmentCount ? 2 : 3;
}
