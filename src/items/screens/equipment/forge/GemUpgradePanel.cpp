/*
 * Runs the forge's gem slots, the reveal after a merge, and the choice of fragment and equipment
 * recipes. Gems enter through AddMaterial and leave through OnMaterialClick; a slot's active flag
 * tells whether it is taken. ShowRandomGem is a coroutine that keeps _isPlaying set while it moves
 * the mark over the slots, which blocks taps until it ends or Init runs. The making methods take
 * another path: they write a recipe id into PetForgingPanel's static first and then have
 * SetQualityTab refresh the forge.
 */
#include "items/screens/equipment/forge/GemUpgradePanel.h"

#include "engine/core/Transform.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/screens/HeadPicPanel.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemScreens.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <utility>

namespace {

std::string VersionInfo() {
  const ::AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

// Null at any step (no icon, no item, no row) gives null, so callers test only the result.
const ItemStaticData* RowOf(const ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  return item ? item->ItemStaticData() : nullptr;
}

bool IsGenericGem(const ItemIconControl* inIcon) {
  const ItemStaticData* row = RowOf(inIcon);
  const GemStaticData* gem = row ? row->GemStaticData() : nullptr;
  return gem && gem->IsGeneric;
}

// The first offered fragment recipe whose source (or target) is the item.
const ItemExchangeStaticData* RoleRecipe(const std::string& inItemID, bool bySource) {
  // The universal fragment is looked up as a recipe's source, a hero's or pet's own fragment as
  // its target.
  for (const ItemExchangeStaticData* row :
       ItemExchangeStaticData::GetStaticDataList(ItemExchangeStaticData::eType::Role, VersionInfo()))
    if ((bySource ? row->SourceItem : row->TargetItem) == inItemID) return row;
  return nullptr;
}

// An icon that only shows: no tap, no forced count, no equipped mark.
void MakePlainFrame(ItemIconControl* inIcon) {
  if (!inIcon) return;
  inIcon->IsAlwaysShowCount = false;
  inIcon->SetOnClick(nullptr);
  if (engine::Button* button = inIcon->Button.get()) {
    button->interactable = false;
    if (engine::Image* image = button->gameObject()->GetComponent<engine::Image>()) image->raycastTarget = false;
  }
  inIcon->ShowHideItemCount(false);
  EngineHelper::SetActivity(inIcon->Equiping.get(), false);
}

void ShowCount(ItemIconControl* inIcon, const ItemExchangeStaticData* inRecipe) {
  if (!inIcon) return;
  if (!inRecipe) {
    inIcon->ShowHideItemCount(false);
    return;
  }
  // The number is what the recipe takes of its source item, not how many the player owns.
  EngineHelper::SetTextValue(inIcon->Count.get(), std::to_string(inRecipe->SourceCount));
  inIcon->ShowHideItemCount(true);
}

}  // namespace

// Returns null without a prefab or parent, or when the copy fails; callers must test for it.
ItemIconControl* GemUpgradePanel::NewIcon(engine::GameObject* inParent) {
  if (!ItemIconControlPrefab || !inParent) return nullptr;
  ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconControlPrefab.get());
  if (!icon) return nullptr;
  icon->transform()->SetParent(inParent->transform(), false);
  icon->gameObject()->SetActive(true);
  return icon;
}

void GemUpgradePanel::Init(bool isGem) {
  // Stands before the early return, so that later calls clear the flag too although they build
  // nothing.
  _isPlaying = false;
  if (_IsInited) return;
  _IsInited = true;
  EngineHelper::SetActivity(MaterialList.get(), isGem);
  EngineHelper::SetActivity(EquipFragmentList.get(), !isGem);

  // Whatever the template holds under the anchor goes first, so the new icon is its only content.
  EngineHelper::DestroyAllChild(MainIconAnchor.get());
  Icon = NewIcon(MainIconAnchor.get());
  MakePlainFrame(Icon.get());
  MakePlainFrame(Roles.get());

  HeadFrame = NewIcon(HeadPicIcon.get());
  if (ItemIconControl* frame = HeadFrame.get()) {
    MakePlainFrame(frame);
    if (engine::Button* cutBack = frame->CutBackButton.get())
      if (engine::Image* image = cutBack->gameObject()->GetComponent<engine::Image>()) image->raycastTarget = false;
    frame->gameObject()->SetActive(false);
  }
  EngineHelper::SetActivity(EquipEmptyIcon.get(), true);

  MaterialIconList.clear();
  // The click handlers keep this reference and test it when they run, so a tap that arrives after
  // the panel is gone does nothing.
  const engine::Ref<GemUpgradePanel> self(this);
  for (const engine::Ref<engine::GameObject>& anchor : MaterialAnchorList) {
    if (!anchor) continue;
    EngineHelper::DestroyAllChild(anchor.get());
    ItemIconControl* slot = NewIcon(anchor.get());
    if (!slot) continue;
    slot->IsAlwaysShowCount = false;
    // Slots start inactive, which is how AddMaterial recognises a free one.
    slot->gameObject()->SetActive(false);
    slot->SetOnClick([self](ItemIconControl* icon) {
      if (self) self->OnMaterialClick(icon);
    });
    MaterialIconList.emplace_back(slot);
  }
}

void GemUpgradePanel::SetMainIconFrame(int32_t inQuality) {
  // Kept because OnMakeEquip later asks for the exclusive items of this quality.
  Color = inQuality;
  if (ItemIconControl* icon = Icon.get()) {
    ItemIconControl::GetIconBackgroundSprites(inQuality, icon->ColorFrame.get());
    EngineHelper::SetActivity(icon->Icon.get(), false);
  }
  EngineHelper::SetActivity(EmptyIcon.get(), true);
}

void GemUpgradePanel::CleanMaterial() {
  Init(true);
  EngineHelper::SetActivity(EmptyIcon.get(), true);
  if (ItemIconControl* icon = Icon.get()) EngineHelper::SetActivity(icon->Icon.get(), false);
  // Slots are emptied and hidden but not destroyed, so the next merge uses the same icons again.
  for (const engine::Ref<ItemIconControl>& slot : MaterialIconList) {
    if (!slot) continue;
    slot->SetItemData(nullptr);
    EngineHelper::SetActivity(slot->Select.get(), false);
    slot->gameObject()->SetActive(false);
  }
  for (const engine::Ref<engine::Text>& text : GemAttrList) EngineHelper::SetTextValue(text.get(), "");
}

void GemUpgradePanel::AddMaterial(const ItemStaticData* inGem) {
  Init(true);
  if (!inGem) return;
  const engine::Ref<GemUpgradePanel> self(this);
  for (const engine::Ref<ItemIconControl>& slot : MaterialIconList) {
    // The first inactive slot takes the gem. With slots 0 and 1 taken, a tap on slot 0 frees it,
    // and the next gem goes there and not into slot 2. When all slots are active the gem is
    // dropped without notice.
    if (!slot || slot->gameObject()->activeSelf()) continue;
    slot->SetItemData(ItemData(inGem));
    slot->SetOnClick([self](ItemIconControl* icon) {
      if (self) self->OnMaterialClick(icon);
    });
    slot->gameObject()->SetActive(true);
    // Needs the slot to be active already, as SetInfo writes an empty text for an inactive one.
    SetInfo(slot.get());
    return;
  }
}

void GemUpgradePanel::SetInfo(ItemIconControl* inSlot) {
  // Slots and texts are paired by position, and the shorter list sets the limit, so a slot beyond
  // the last text simply has none.
  for (size_t i = 0; i < MaterialIconList.size() && i < GemAttrList.size(); ++i) {
    if (MaterialIconList[i].get() != inSlot) continue;
    std::string text;
    const ItemStaticData* row = RowOf(inSlot);
    if (inSlot && inSlot->gameObject()->activeSelf() && row) {
      // A generic gem shows its item's localized description in place of attributes.
      const GemStaticData* gem = row->GemStaticData();
      if (gem && gem->IsGeneric)
        text = LocalizationText::Get(row->Info);
      else if (gem)
        text = gem->AttributeStaticData().DisplayAttribute(false, nullptr);
    }
    EngineHelper::SetTextValue(GemAttrList[i].get(), text);
    return;
  }
}

void GemUpgradePanel::OnMaterialClick(ItemIconControl* inSlot) {
  if (_isPlaying || !inSlot) return;
  const ItemStaticData* row = RowOf(inSlot);
  // Hidden before SetInfo runs, which makes SetInfo blank the attribute text beside the slot. The
  // listener is told last, when the view is already up to date.
  inSlot->gameObject()->SetActive(false);
  SetInfo(inSlot);
  if (onClickMaterial) onClickMaterial(row);
}

void GemUpgradePanel::ShowOnMain(const ItemIconControl* inSlot) {
  ItemIconControl* icon = Icon.get();
  const ItemData* item = inSlot ? inSlot->ItemData() : nullptr;
  if (!icon || !item) return;
  icon->SetItemData(*item);
  icon->SetOnClick(nullptr);
  icon->ShowHideItemCount(false);
  EngineHelper::SetActivity(icon->Icon.get(), true);
  // The frame of the quality the merge yields.
  if (const ItemStaticData* row = item->ItemStaticData())
    ItemIconControl::GetIconBackgroundSprites(row->Color + 1, icon->ColorFrame.get());
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned,
// and references could dangle across the waits.
engine::Task GemUpgradePanel::ShowRandomGem(ItemData inResultGem, std::function<void()> inCallback) {
  const engine::Ref<GemUpgradePanel> self(this);
  _isPlaying = true;
  _RevealSteps = 0;
  EngineHelper::SetActivity(EmptyIcon.get(), false);
  // Summed step by step in single precision, as the reveal's length is
  // measured: ten steps of 0.3 s stay just below 3 s.
  float time = 0.0f;
  size_t k = 0;

  std::vector<engine::Ref<ItemIconControl>> filled;
  for (const engine::Ref<ItemIconControl>& slot : MaterialIconList)
    if (slot && slot->ItemData()) filled.push_back(slot);
  // Generic gems are greyed out and passed over when there is at least one other gem. If all are
  // generic, all of them take part, so the reveal still has something to step over.
  bool allGeneric = true;
  for (const engine::Ref<ItemIconControl>& slot : filled) allGeneric = allGeneric && IsGenericGem(slot.get());
  std::vector<engine::Ref<ItemIconControl>> candidates;
  for (const engine::Ref<ItemIconControl>& slot : filled) {
    if (allGeneric || !IsGenericGem(slot.get()))
      candidates.push_back(slot);
    else
      slot->SetIsDisable(true);
  }

  // Without candidates the steps are skipped, which also keeps the modulo below from dividing by
  // zero.
  if (!candidates.empty()) {
    do {
      co_yield engine::WaitForSeconds{PlaySpeed};
      // The panel may have been destroyed during the wait. The reveal then stops before it touches
      // a member, and the callback is not run.
      if (!self) co_return;
      time += PlaySpeed;
      ++_RevealSteps;
      if (candidates[k]) EngineHelper::SetActivity(candidates[k]->Select.get(), false);
      // Advanced before it is shown, so the first mark falls on candidate 1 when there are
      // several. With the default times the loop makes eleven steps, as the tenth sum is still
      // below 3 s; with three candidates it stops on index 11 % 3 = 2.
      k = (k + 1) % candidates.size();
      if (ItemIconControl* slot = candidates[k].get()) {
        EngineHelper::SetActivity(slot->Select.get(), true);
        ShowOnMain(slot);
      }
      if (Sound_OnMove)
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(Sound_OnMove, gameObject());
    } while (time < PlayTime);
  }

  for (const engine::Ref<ItemIconControl>& slot : filled)
    if (slot) slot->SetIsDisable(false);
  const GemStaticData* result = inResultGem.ItemStaticData() ? inResultGem.ItemStaticData()->GemStaticData() : nullptr;
  ItemIconControl* pick = nullptr;
  for (const engine::Ref<ItemIconControl>& slot : filled) {
    const ItemStaticData* row = RowOf(slot.get());
    const GemStaticData* gem = row ? row->GemStaticData() : nullptr;
    // The landing slot is the first whose gem has the result's hole colour, wherever the stepping
    // stopped. Without a match the mark and the main icon stay as the last step left them.
    if (result && gem && gem->Color == result->Color) {
      pick = slot.get();
      break;
    }
  }
  if (pick) {
    // The last step may have left its mark on another slot, so all marks are cleared before the
    // pick gets its own.
    for (const engine::Ref<ItemIconControl>& slot : MaterialIconList)
      if (slot) EngineHelper::SetActivity(slot->Select.get(), false);
    EngineHelper::SetActivity(pick->Select.get(), true);
    ShowOnMain(pick);
  }
  // Cleared before the callback, so that code run from it already finds IsPlaying() false and slot
  // taps working.
  _isPlaying = false;
  if (inCallback) inCallback();
}

void GemUpgradePanel::OnHeadPicSetting() {
  HeadPicPanel::ShowPanel([](HeadPicPanel* picker) {
    if (picker) picker->MakeEquipSetData();
  });
}

void GemUpgradePanel::SetIDAndBlock(const std::string& inRoleID, const std::string& inPetID) {
  // With neither a hero nor a pet the area is blocked and the fragment id emptied, which leaves
  // OnMakeRoleFragment without a recipe to choose.
  if (inRoleID.empty() && inPetID.empty()) {
    EngineHelper::SetActivity(RoleBlock.get(), true);
    if (Roles) EngineHelper::SetActivity(Roles->Icon.get(), false);
    EngineHelper::SetActivity(SelectRole.get(), false);
    theRoleFragmentIDs.clear();
    if (HeadFrame) HeadFrame->gameObject()->SetActive(false);
    EngineHelper::SetActivity(EquipEmptyIcon.get(), true);
    if (RoleFragment) RoleFragment->ShowHideItemCount(false);
    if (Roles) Roles->ShowHideItemCount(false);
    return;
  }
  // If both ids are given the hero wins, and the setter clears the stored pet.
  if (!inRoleID.empty())
    SetNowSelectRole(inRoleID);
  else
    SetNowSelectPet(inPetID);
  EngineHelper::SetActivity(RoleBlock.get(), false);
  if (Roles) EngineHelper::SetActivity(Roles->Icon.get(), true);
}

void GemUpgradePanel::SetRoleEquip(const std::string& inRoleID, const std::string& inPetID) {
  SetIDAndBlock(inRoleID, inPetID);
  if (inRoleID.empty() && inPetID.empty()) return;

  theRoleFragmentIDs.clear();
  // A pet's row names its fragment directly. For a hero the item table is searched for the first
  // fragment whose Value is the hero's id; if there is none, the id stays empty and the Roles icon
  // is not filled below.
  if (inRoleID.empty()) {
    if (const PetStaticData* pet = PetStaticData::GetPetStaticData(inPetID)) theRoleFragmentIDs = pet->FragmentID;
  } else {
    for (const auto& [id, row] : ItemStaticData::StaticDataMap())
      if (row.IsFragmentItem() && row.Value == inRoleID) {
        theRoleFragmentIDs = row.ID;
        break;
      }
  }

  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    // Each universal fragment row is drawn on the same icon, so with several the last one in map
    // order remains.
    if (!row.IsUniversalRoleFragmentItem() || !RoleFragment) continue;
    RoleFragment->SetItemData(ItemData(&row));
    RoleFragment->SetOnClick(nullptr);
    ShowCount(RoleFragment.get(), RoleRecipe(row.ID, true));
  }

  if (!theRoleFragmentIDs.empty() && Roles) {
    const ItemStaticData* own = ItemStaticData::GetStaticData(theRoleFragmentIDs);
    if (own) {
      Roles->SetItemData(ItemData(own));
      Roles->SetOnClick(nullptr);
    }
    // Runs even when the fragment has no item row; without a recipe the count is hidden.
    ShowCount(Roles.get(), RoleRecipe(theRoleFragmentIDs, false));
  }
}

void GemUpgradePanel::ChooseRecipe(const std::string& inID) { PetForgingPanel::_ItemExchangeFormulaID = inID; }

void GemUpgradePanel::OnMakeRoleFragment() {
  SetSelectEffect(eType::Role);
  // Emptied first, so a hero without a recipe never makes the previous
  // choice.
  ChooseRecipe("");
  if (!theRoleFragmentIDs.empty())
    if (const ItemExchangeStaticData* recipe = RoleRecipe(theRoleFragmentIDs, false)) ChooseRecipe(recipe->ID);
  // Comes after the recipe is chosen, because this call refreshes the forge.
  SetQualityTab(true);
}

void GemUpgradePanel::OnMakeEquip(eType inType, int32_t inPart) {
  SetSelectEffect(inType);
  // Emptied up front, so that finding no matching piece leaves no recipe chosen instead of the
  // previous one.
  ChooseRecipe("");
  const std::vector<const ItemExchangeStaticData*> recipes =
      ItemExchangeStaticData::GetStaticDataList(inType, VersionInfo());
  for (const std::string& itemID : EquipClassStaticData::GetExclusiveItems(NowSelectRole, true, Color)) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(itemID);
    if (!row || row->EQUIP_PART != inPart) continue;
    for (const ItemExchangeStaticData* recipe : recipes)
      if (recipe->TargetItem == itemID) {
        ChooseRecipe(recipe->ID);
        // Leaves only the recipe loop. The search goes on through the items, so a later piece for
        // the same part replaces an earlier choice.
        break;
      }
  }
  SetQualityTab(false);
}

// The number in each of these calls is compared with the item row's EQUIP_PART and has to agree
// with the recipe type beside it.
void GemUpgradePanel::OnMakeWeapon() { OnMakeEquip(eType::EquipWeapon, 6); }
void GemUpgradePanel::OnMakeShoes() { OnMakeEquip(eType::EquipShoes, 5); }
void GemUpgradePanel::OnMakeCloth() { OnMakeEquip(eType::EquipCloth, 3); }
void GemUpgradePanel::OnMakeGlaves() { OnMakeEquip(eType::EquipGlaves, 4); }

void GemUpgradePanel::OnTabSetData(eType inType) {
  switch (inType) {
    case eType::EquipCloth: OnMakeCloth(); break;
    case eType::EquipGlaves: OnMakeGlaves(); break;
    case eType::EquipShoes: OnMakeShoes(); break;
    case eType::EquipWeapon: OnMakeWeapon(); break;
    // Other types, Role among them, leave the chosen recipe alone.
    default: break;
  }
}

void GemUpgradePanel::SetQualityTab(bool isRoleFragment) {
  // Set before the canvas is tested, so the forge's mode changes even when there is no canvas to
  // refresh.
  PetForgingPanel::_NowType =
      isRoleFragment ? PetForgingPanel::eForgingType::Roles : PetForgingPanel::eForgingType::Equip;
  CanvasControl* canvas = PetForgingPanel::Canvas();
  if (!canvas) return;
  // The callback captures nothing and works only on the forge it is given, so it does not depend
  // on this panel still being there when it runs.
  canvas->GetPanelAsync<PetForgingPanel>(std::string(PetForgingPanel::Name), false, [](PetForgingPanel* forge) {
    if (!forge) return;
    EngineHelper::SetActivity(forge->QualityTabObject.get(), false);
    forge->FilterShowItems();
    forge->ClearData();
    forge->RefreshCost();
  });
}

void GemUpgradePanel::SetSelectEffect(eType inType) {
  NowSelectType = inType;
  // The mark belongs to the fragment choice alone; choosing any equipment type turns it off.
  EngineHelper::SetActivity(SelectRole.get(), inType == eType::Role);
}
