/*
 * Fills and runs the list from which the player picks pets for a quest. SetData copies the
 * account's pets and the items already out on quests, then has the scroll list call DisplayPet for
 * its cells. A click on an icon comes back through OnPetIconClick, which changes SelectedPet,
 * reports it through onClick and refills the cells so their marks follow. OnCancel empties the
 * choice and hides the object, which SetData needs before it can open again.
 */
#include "pets/screens/PetQuestDispatchSelectUI.h"

#include "pets/screens/PetScreenAccount.h"

#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetQuest.h"
#include "pets/screens/PetIconControl.h"

#include <algorithm>
#include <string>

namespace {

bool HasUID(const std::vector<ItemData>& inItems, const std::string& inUID) {
  return std::any_of(inItems.begin(), inItems.end(), [&inUID](const ItemData& item) { return item.UID() == inUID; });
}

// The returned predicate holds a reference to the row, so it must be used while that row is alive.
auto SameRow(const ItemStaticData& inRow) {
  return [&inRow](const ItemData& item) { return item.StaticID() == inRow.ID; };
}

}  // namespace

void PetQuestDispatchSelectUI::SetData(std::shared_ptr<::PetQuestData> inPetQuestData) {
  GameControl* game = pet_screens::Running();
  const PetQuestManager* quests = game ? game->AccountManager->PetQuestManager.get() : nullptr;
  const std::shared_ptr<::PetQuest> board = quests ? quests->PetQuest() : nullptr;
  if (!board || gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
  SelectedPet.clear();
  _PetQuestData = std::move(inPetQuestData);
  // Set once per list. The handler captures a Ref and tests it, so a call after this object is
  // gone does nothing.
  if (PetLoopScrollRect && !PetLoopScrollRect->fillCell)
    PetLoopScrollRect->fillCell = [self = engine::Ref<PetQuestDispatchSelectUI>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayPet(cell, index);
    };
  // Collects the UIDs of the pets out on any quest of the board; quests without dispatch data add
  // none.
  std::vector<std::string> out;
  for (const std::shared_ptr<::PetQuestData>& quest : board->QuestList)
    if (quest && quest->PetDispatchData)
      out.insert(out.end(), quest->PetDispatchData->DispatchPetID.begin(), quest->PetDispatchData->DispatchPetID.end());
  _AccountPetItems.clear();
  _UsingPetByOtherQuest.clear();
  if (const ::AccountData* account = game->AccountData())
    for (const ItemData& item : account->Items) {
      if (item.PetData) _AccountPetItems.push_back(item);
      if (std::find(out.begin(), out.end(), item.UID()) != out.end()) _UsingPetByOtherQuest.push_back(item);
    }
  // The count has to be set before Refill, since the cells are built from it.
  if (PetLoopScrollRect) PetLoopScrollRect->totalCount = static_cast<int>(_AccountPetItems.size());
  Refill();
}

void PetQuestDispatchSelectUI::Refill() {
  if (PetLoopScrollRect) PetLoopScrollRect->RefillCells(0);
}

void PetQuestDispatchSelectUI::DisplayPet(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_AccountPetItems.size()) || !_PetQuestData) return;
  PetIconControl* icon = inCell->gameObject()->GetComponent<PetIconControl>();
  if (!icon) return;
  const ItemData& pet = _AccountPetItems[static_cast<std::size_t>(inIndex)];
  icon->SetData(pet.ItemStaticData());
  icon->onClick = [self = engine::Ref<PetQuestDispatchSelectUI>(this)](const ItemStaticData& row) {
    if (self) self->OnPetIconClick(row);
  };
  // Cells are recycled, so both marks are set on every fill, on or off; otherwise a cell would
  // keep those of the pet it showed before.
  EngineHelper::SetActivity(icon->Using.get(), HasUID(SelectedPet, pet.UID()));
  EngineHelper::SetActivity(icon->Disable.get(), HasUID(_UsingPetByOtherQuest, pet.UID()));
}

// Toggles a pet. The icon hands over only its table row, so pets are matched by StaticID here, not
// by UID. Choosing A, B, then A twice gives B, A, as a pet chosen again goes to the end. At the
// maximum a new pet is not added, yet onClick and the refill still run.
void PetQuestDispatchSelectUI::OnPetIconClick(const ItemStaticData& inItemStaticData) {
  if (std::any_of(_UsingPetByOtherQuest.begin(), _UsingPetByOtherQuest.end(), SameRow(inItemStaticData))) return;
  const auto chosen = std::find_if(SelectedPet.begin(), SelectedPet.end(), SameRow(inItemStaticData));
  if (chosen != SelectedPet.end()) {
    SelectedPet.erase(chosen);
  } else if (SelectedPet.size() < static_cast<std::size_t>(PetQuestManager::DispatchPetCountMax)) {
    const auto owned = std::find_if(_AccountPetItems.begin(), _AccountPetItems.end(), SameRow(inItemStaticData));
    if (owned != _AccountPetItems.end()) SelectedPet.push_back(*owned);
  }
  if (onClick) onClick(SelectedPet);
  Refill();
}

void PetQuestDispatchSelectUI::OnCancel() {
  SelectedPet.clear();
  Refill();
  if (onClick) onClick(SelectedPet);
  gameObject()->SetActive(false);
}
