/*
 * Loads the recipe rows for a mode, feeds them to a recycling scroll list and links each row's tap
 * to this panel and to the forge. SetData fills _NowList before it refills the list, because
 * DisplayItem indexes _NowList for each cell. A tap then runs OnFormulaClick for the marks and,
 * once the forge panel has been at hand, the forge's own handler for the choice.
 */
#include "items/screens/equipment/forge/ItemExchangePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/equipment/forge/ItemExchangeFormulaItem.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

namespace {

std::string VersionInfo() {
  const ::AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

// Every row under the list's content, shown or not.
std::vector<ItemExchangeFormulaItem*> Rows(engine::RecyclingScrollList* inList) {
  if (!inList) return {};
  engine::GameObject* content = inList->content ? inList->content.get() : inList->gameObject();
  return content->GetComponentsInChildren<ItemExchangeFormulaItem>(true);
}

// Runs inUse when the panel arrives; with no canvas or a null panel it is dropped without a call,
// so callers can't count on it having run.
void WithForge(std::function<void(PetForgingPanel*)> inUse) {
  CanvasControl* canvas = PetForgingPanel::Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<PetForgingPanel>(std::string(PetForgingPanel::Name),
                                         [inUse = std::move(inUse)](PetForgingPanel* forge) {
                                           if (forge) inUse(forge);
                                         });
}

}  // namespace

void ItemExchangePanel::SetData(eMode inMode) {
  _eMode = inMode;
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  // One callback serves later modes too, since DisplayItem reads _NowList at call time.
  if (list && !_Installed) {
    _Installed = true;
    list->fillCell = [self = engine::Ref<ItemExchangePanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  using T = ItemExchangeStaticData::eType;
  if (inMode != eMode::Equip) {
    _NowList.clear();
    const T type = inMode == eMode::EquipMaterial ? T::EquipMaterial : T::SkillMaterial;
    for (const ItemExchangeStaticData* row : ItemExchangeStaticData::GetStaticDataList(type, VersionInfo()))
      _NowList.push_back(*row);
  }
  if (list) {
    list->totalCount = static_cast<int>(_NowList.size());
    list->RefillCells(0);
  }
}

void ItemExchangePanel::Cancel() {
  for (ItemExchangeFormulaItem* row : Rows(LoopScrollRect.get())) EngineHelper::SetActivity(row->Select.get(), false);
}

void ItemExchangePanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_NowList.size())) return;
  ItemExchangeFormulaItem* row = inCell->gameObject()->GetComponent<ItemExchangeFormulaItem>();
  if (!row) return;
  const std::string id = _NowList[static_cast<size_t>(inIndex)].ID;
  // Cells are recycled: without the clear, a tap would also run the handlers of the recipe shown
  // here before.
  row->onClick.clear();
  row->SetData(id);
  row->onClick.push_back([self = engine::Ref<ItemExchangePanel>(this)](const std::string& inID) {
    if (self) self->OnFormulaClick(inID);
  });
  // Added after the panel's own handler, so a tap sets the marks first and tells the forge the id
  // second.
  WithForge([cell = engine::Ref<ItemExchangeFormulaItem>(row), id](PetForgingPanel* forge) {
    // The cell may show another recipe by the time the forge is at hand.
    if (!cell || cell->GetStaticID() != id) return;
    cell->onClick.push_back([forge = engine::Ref<PetForgingPanel>(forge)](const std::string& inID) {
      if (forge) forge->OnItemExchangeFormulaClick(inID);
    });
  });
}

void ItemExchangePanel::OnFormulaClick(const std::string& inStaticID) {
  if (inStaticID.empty()) return;
  // Each row is set, not just the tapped one, so the earlier mark goes; a row that holds no id
  // stays unmarked.
  for (ItemExchangeFormulaItem* row : Rows(LoopScrollRect.get()))
    EngineHelper::SetActivity(row->Select.get(), !row->GetStaticID().empty() && row->GetStaticID() == inStaticID);
  WithForge([](PetForgingPanel* forge) {
    EngineHelper::SetActivity(forge->OKButton.get(), true);
    EngineHelper::SetActivity(forge->CostMoneyObject.get(), true);
  });
}
