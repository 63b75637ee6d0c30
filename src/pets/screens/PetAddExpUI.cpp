/*
 * Shows the owned pet food, keeps how many units of each are chosen, and previews what they would
 * give. SetData takes the pet from the account and fills the page; taps, units taken back and the
 * automatic choice change the map of chosen units and end in ProcessAddExpItem. That method
 * rebuilds the preview from the pet and the whole map, so no error can build up from tap to tap.
 * OnAddExp sends the map, and a successful answer leads back through SetData, which empties the
 * choice.
 */
#include "pets/screens/PetAddExpUI.h"

#include "pets/screens/PetScreenAccount.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "hero/model/AttributeData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "pets/PetManager.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/screens/PetInfoUIControl.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using pet_screens::AccountLevel;
using pet_screens::FeelProgress;
using pet_screens::PercentText;
using pet_screens::AttributeMapOf;
using pet_screens::Running;

std::string Msg(std::string_view inKey) { return LocalizationText::Get(inKey); }

std::string CountText(int32_t inChosen, int32_t inOwned) {
  return std::to_string(inChosen) + "/" + std::to_string(inOwned);
}

// An item without a static row is not food. The sort in SetData relies on this when it reads the
// row's colour without a null check.
bool IsFood(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsPetExpItem();
}

}  // namespace

// The flag keeps the handler from being installed twice.
void PetAddExpUI::Start() {
  if (ItemGridListUIControl && !m_DisplayAdded) {
    m_DisplayAdded = true;
    // The grid may call this after the page is gone, so the handler holds a reference that it
    // tests and not a bare this.
    ItemGridListUIControl->DisplayEvent = [self = engine::Ref<PetAddExpUI>(this)](ItemIconControl* icon, int index) {
      if (self) self->DisplayItem(icon, index);
    };
    // SetData can have handed the grid its items before the handler existed; the refresh brings
    // those cells through DisplayItem, which gives them their tap handlers.
    ItemGridListUIControl->Refresh();
  }
}

// Only the choice is dropped. The pet and its preview stay until SetData or ProcessAddExpItem
// replaces them.
void PetAddExpUI::OnDisable() { _MaterialItemMap.clear(); }

void PetAddExpUI::SetData(const std::string& inPetID) {
  GameControl* game = Running();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!account) return;
  const ItemData* pet = nullptr;
  for (const ItemData& item : account->Items)
    if (item.PetData && item.PetData->PetID == inPetID) {
      pet = &item;
      break;
    }
  if (!pet) return;
  // PetData is held by a shared pointer, so this plain copy still refers to the owned pet's data
  // and sees later changes to it. The preview on the next line needs the deep clone: with a plain
  // copy, adding affection to it would change the owned pet.
  _NowPetItem = *pet;
  _NextpetItem = EngineHelper::DeepClone(pet);

  if (const PetShowStaticData* show = pet->PetData->PetShowStaticData()) {
    EngineHelper::SetTextValue(PetName.get(), show->Title() + "-" + show->PetName());
    if (Element) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(show->Element), Element.get(), nullptr);
  }
  const int32_t level = pet->PetData->FeelLevel;
  EngineHelper::SetTextValue(Level.get(), std::to_string(level));
  // Nothing is chosen yet, so the clone has the pet's own level and both level texts agree.
  EngineHelper::SetTextValue(LevelNext.get(), std::to_string(_NextpetItem ? _NextpetItem->PetData->FeelLevel : level));
  const float progress = FeelProgress(*pet->PetData);
  EngineHelper::SetTextValue(ExpText.get(), PercentText(progress));
  if (ExpBar) ExpBar->fillAmount = progress;
  if (ExpNextBar) ExpNextBar->fillAmount = 0;
  SetAttribute();
  EngineHelper::SetTextValue(AddClassCostText.get(), "");

  _AllExpItems.clear();
  for (const ItemData& item : account->Items)
    if (IsFood(item)) _AllExpItems.push_back(item);
  // Lowest colour first; the stable sort keeps food of equal colour in the account's order.
  std::stable_sort(_AllExpItems.begin(), _AllExpItems.end(), [](const ItemData& a, const ItemData& b) {
    return a.ItemStaticData()->Color < b.ItemStaticData()->Color;
  });
  if (ItemGridListUIControl) ItemGridListUIControl->Items(_AllExpItems);
  _MaterialItemMap.clear();
}

void PetAddExpUI::DisplayItem(ItemIconControl* inIcon, int /*inIndex*/) {
  if (!inIcon) return;
  inIcon->SetMode(ItemIconControl::Mode::Mode_Trigger);
  const engine::Ref<PetAddExpUI> self(this);
  inIcon->SetOnClick([self](ItemIconControl* icon) {
    if (self) self->OnMaterialClick(icon);
  });
  inIcon->OnCutBackClick = [self](ItemIconControl* icon) {
    if (self) self->OnMaterialCutBack(icon);
  };
  const ItemData* item = inIcon->ItemData();
  // The choice is looked up by unique id and not by cell, because a cell can come to stand for
  // another item while scrolling.
  const int32_t* chosen = item ? _MaterialItemMap.Find(item->UID()) : nullptr;
  const bool picked = chosen && *chosen > 0;
  inIcon->SetCutBackButtonShowHide(picked);
  // A recycled cell shows the choice it stands for, not only the stack.
  if (picked) EngineHelper::SetTextValue(inIcon->Count.get(), CountText(*chosen, item->Count));
}

void PetAddExpUI::OnMaterialClick(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  if (!item || !_NextpetItem || !_NextpetItem->PetData) return;
  // The limit is tested on the preview and not on the owned pet, so tapping stops as soon as the
  // chosen food reaches the top level. It must come before the map is indexed, since indexing
  // creates an entry and a refused tap would then count as a choice.
  if (_NextpetItem->PetData->IsMaxLevel(AccountLevel())) return;
  int32_t& chosen = _MaterialItemMap[item->UID()];
  // A new entry starts at 0. With 2 owned, three taps give 1, 2 and 2.
  chosen = chosen < item->Count ? chosen + 1 : item->Count;
  inIcon->SetCutBackButtonShowHide(true);
  EngineHelper::SetTextValue(inIcon->Count.get(), CountText(chosen, item->Count));
  ProcessAddExpItem();
}

void PetAddExpUI::OnMaterialCutBack(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  int32_t* chosen = item ? _MaterialItemMap.Find(item->UID()) : nullptr;
  if (!chosen) return;
  *chosen = *chosen >= 1 ? *chosen - 1 : 0;
  if (*chosen > 0) {
    EngineHelper::SetTextValue(inIcon->Count.get(), CountText(*chosen, item->Count));
  } else {
    // The entry is removed and not left at 0, because OnAddExp takes an empty map to mean that
    // nothing is chosen. The pointer chosen leads into the map and must not be used after this.
    _MaterialItemMap.Erase(item->UID());
    inIcon->SetCutBackButtonShowHide(false);
    EngineHelper::SetTextValue(inIcon->Count.get(), std::to_string(item->Count));
  }
  ProcessAddExpItem();
}

void PetAddExpUI::ProcessAddExpItem() {
  if (!_NowPetItem || !_NowPetItem->PetData) return;
  // Starting again from the pet lets a unit taken back lower the preview with no subtraction: 350
  // affection plus one food of 50 shows 400, and without it 350 again.
  _NextpetItem = EngineHelper::DeepClone(&*_NowPetItem);
  if (!_NextpetItem || !_NextpetItem->PetData) return;
  GameControl* game = Running();
  ItemManager* items = game ? game->ItemManager() : nullptr;
  int32_t total = 0;
  for (const auto& [uid, count] : _MaterialItemMap) {
    // Food the account no longer holds is not found and adds nothing.
    const ItemData* food = items ? items->GetItemByUID(uid) : nullptr;
    // 32-bit as the server adds it, wrapping rather than failing.
    if (food) total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(count) *
                                                                            static_cast<uint32_t>(food->SupportExp()));
  }
  PetData& next = *_NextpetItem->PetData;
  // The account's level is passed along because it takes part in the pet's top love level.
  next.AddFeeling(static_cast<float>(total), AccountLevel());
  EngineHelper::SetTextValue(LevelNext.get(), std::to_string(next.FeelLevel));
  const float nextProgress = FeelProgress(next);
  EngineHelper::SetTextValue(ExpText.get(), PercentText(nextProgress));
  if (ExpNextBar) ExpNextBar->fillAmount = nextProgress;
  const PetLoveLevelStaticData* row = PetLoveLevelStaticData::GetStaticData(next.FeelLevel);
  engine::Log::Info("Exp:" + StringFormat::ToString(next.Feeling) + "/" + std::to_string(row ? row->LoveValue : 0));
  const PetData& now = *_NowPetItem->PetData;
  // Once the preview passes the current level, the current bar is emptied, so that only the next
  // bar shows, filled by the progress within the new level.
  if (ExpBar) ExpBar->fillAmount = next.FeelLevel == now.FeelLevel ? FeelProgress(now) : 0.0f;
  EngineHelper::SetTextValue(AddClassCostText.get(), "");
  // Must follow AddFeeling, as it reads the attributes from the preview.
  SetAttribute();
}

void PetAddExpUI::SetAttribute() {
  if (!_NowPetItem || !_NowPetItem->PetData) return;
  const PetData& now = *_NowPetItem->PetData;
  // Without a preview both columns show the pet as it is.
  const PetData& next = _NextpetItem && _NextpetItem->PetData ? *_NextpetItem->PetData : now;
  if (SkillAttr) {
    const PetShowStaticData* show = now.PetShowStaticData();
    SkillAttr->SetData(show ? Msg(show->BattleSkillTitle) : std::string(),
                       Msg("UI_Level") + std::to_string(now.FeelLevel), Msg("UI_Level") + std::to_string(next.FeelLevel));
  }
  const InsertionOrderedMap<std::string> current = AttributeMapOf(now);
  const InsertionOrderedMap<std::string> after = AttributeMapOf(next);
  std::size_t index = 0;
  // The pet's present attributes decide the rows and their order, and attributes beyond the last
  // row are not shown. An empty slot in the list still uses up its place.
  for (const auto& [key, value] : current) {
    if (index >= AttrList.size()) break;
    // A key the next set lacks reads as nothing gained yet.
    const std::string* nextValue = after.Find(key);
    if (AttrItem* row = AttrList[index].get()) row->SetData(Msg(key), value, nextValue ? *nextValue : "0");
    ++index;
  }
}

void PetAddExpUI::OnAddExp() {
  if (_MaterialItemMap.empty() || !_NowPetItem || !_NowPetItem->PetData) return;
  // Tested on the pet itself, as the preview may be at the top merely through the food about to be
  // sent.
  if (_NowPetItem->PetData->IsMaxLevel(AccountLevel())) {
    FloatingUpMessage::ShowMessage(Msg("UI_Pet_LevelMax"), true, 0);
    return;
  }
  GameControl* game = Running();
  ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  if (!pets) return;
  // The gains are measured from the level row the pet had before.
  AttributeData gains;
  // The old row goes in negatively now and the new row is added when the answer comes, which
  // leaves the difference: attack 10 before and 20 after gives -10 + 20 = 10. It cannot wait for
  // the answer, since the pet's shared data may have changed by then.
  if (const PetLevelRefrenceStaticData* before = _NowPetItem->PetData->PetLevelRefrenceStaticData())
    gains.CalculateAttr(before->FightAttributeStaticData(), -1.0f);
  pets->AddPetExp(*_NowPetItem, _MaterialItemMap, [self = engine::Ref<PetAddExpUI>(this), gains](const ItemData* inPet) mutable {
    // Without a pet in the answer the page is left alone, so the player's choice survives a failed
    // request.
    if (!self || !inPet || !inPet->PetData) return;
    const std::string petID = inPet->PetData->PetID;
    const PetShowStaticData* show = inPet->PetData->PetShowStaticData();
    AttributeData fed = gains;
    if (const PetLevelRefrenceStaticData* after = inPet->PetData->PetLevelRefrenceStaticData())
      fed.CalculateAttr(after->FightAttributeStaticData(), 1.0f);
    // SetData looks the pet up in the account and returns early when it is not there; the page
    // then still holds the pet from the answer.
    self->_NowPetItem = *inPet;
    self->SetData(petID);
    PetInfoUIControl::GetPanel([](PetInfoUIControl* info) {
      if (!info) return;
      info->OnPetInfoClick();
      info->OnChangePet();
      info->PlayViewerEffect(MiscSetting::Instance().FX_UI_Pet_AddExp);
    });
    // Both skill lines appear after each successful feeding, even when the love level did not
    // rise.
    FloatingUpMessage_Fast::Show(
        LocalizationText::GetFormat("UI_PetUI_LevelUpOK_1", show ? Msg(show->BattleSkillTitle) : std::string()));
    FloatingUpMessage_Fast::Show(
        LocalizationText::GetFormat("UI_PetUI_LevelUpOK_2", show ? Msg(show->NormalSkillTitle) : std::string()));
    // A feeding that stays on the same level row sums to zero and adds no line here.
    for (const auto& [key, value] : fed.AttributeStaticData().GetAttributeMap(false, false))
      FloatingUpMessage_Fast::Show(Msg(key) + "+" + value);
  });
}

void PetAddExpUI::OnCancel() {
  PetInfoUIControl::GetPanel([](PetInfoUIControl* info) {
    if (info) info->OnPetInfoClick();
  });
}

void PetAddExpUI::OneKeyMaterial() {
  _MaterialItemMap.clear();
  if (!_NowPetItem || !_NowPetItem->PetData) return;
  const PetData& pet = *_NowPetItem->PetData;
  const LevelEventStaticData* accountLevel = AccountLevel();
  if (pet.IsMaxLevel(accountLevel)) return;
  // A row's LoveValue is the affection at which the level after it begins, so the row below the
  // top tells what reaching the top takes. With a top of 5 and levels 100 apart, row 4 gives 400.
  const PetLoveLevelStaticData* top = PetLoveLevelStaticData::GetStaticData(pet.MaxLevel(accountLevel) - 1);
  if (!top) return;
  // Subtracted in 64 bits so that extreme values cannot overflow, then brought back into the
  // 32-bit range.
  int64_t need = int64_t{top->LoveValue} - static_cast<int64_t>(std::trunc(pet.Feeling));
  need = std::clamp<int64_t>(need, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());

  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // The pointers lead into the account's items and are good only while that list is unchanged, as
  // it is within this method.
  std::vector<const ItemData*> candidates;
  if (account)
    for (const ItemData& item : account->Items)
      if (IsFood(item)) candidates.push_back(&item);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ItemData* a, const ItemData* b) { return a->SupportExp() > b->SupportExp(); });
  // A need of exactly 0 still takes a unit: the picks run until it is below 0.
  for (const ItemData* candidate : candidates) {
    int32_t taken = 0;
    // With 320 affection the need is 80, and two units of 50 take it to 30 and then to -20. The
    // owned count also ends the loop for food that gives nothing.
    while (taken < candidate->Count && need >= 0) {
      ++taken;
      need -= candidate->SupportExp();
    }
    // Food of which no unit was taken gets no entry, so the map holds no zero counts.
    if (taken > 0) _MaterialItemMap.Set(candidate->UID(), taken);
  }

  // The visible cells are updated in place, including those whose earlier choice was dropped;
  // cells shown later get their state from DisplayItem.
  if (ItemGridListUIControl)
    for (ItemIconControl* icon : ItemGridListUIControl->ShownIcons()) {
      const ItemData* item = icon ? icon->ItemData() : nullptr;
      if (!item) continue;
      const int32_t* chosen = _MaterialItemMap.Find(item->UID());
      icon->SetCutBackButtonShowHide(chosen != nullptr);
      EngineHelper::SetTextValue(icon->Count.get(), chosen ? CountText(*chosen, item->Count) : std::to_string(item->Count));
    }
  ProcessAddExpItem();
}
