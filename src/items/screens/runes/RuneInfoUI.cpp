/*
 * Shows one rune in detail and turns its buttons into requests. SetData stores copies of the item,
 * the hero id and the mode, then redraws; the button handlers work from those copies, so it has to
 * run before them. Answers arrive in callbacks that either hold the view as a Ref and test it or
 * do without it. Putting on and taking off note the hero's fight value before the request, then
 * redraw the rune screen and show the change.
 */
#include "items/screens/runes/RuneInfoUI.h"

#include "items/runes/RuneAttributes.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/AttributeData.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "items/model/ItemSellResult.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

using rune_attributes::DisplayMap;
using rune_attributes::DisplayOf;
using rune_attributes::SubAttrs;

// The main attribute's value row at the rune's own level, or null.
const RuneMainAttrRefrenceStaticData* MainRow(const RuneData& inRune) {
  return rune_attributes::MainRow(inRune, inRune.Level);
}

// A display text as a number, "%" left out; a text that is no number reads 0.
double Number(std::string_view inText) {
  std::string digits;
  for (char c : inText)
    if (c != '%') digits.push_back(c);
  // A failed parse leaves the value untouched, so this start value is the result for a text
  // without a number.
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// New minus old, in "percentFormat" for rates and the general form else.
std::string Difference(std::string_view inNew, std::string_view inOld, std::string_view inPercentFormat) {
  // Rates are compared as plain numbers: "12.5%" against "10%" gives 2.5. The new text alone
  // decides which format is used.
  const double diff = Number(inNew) - Number(inOld);
  if (inNew.find('%') != std::string_view::npos) return StringFormat::ToString(FormatArg(diff), inPercentFormat);
  return StringFormat::ToString(static_cast<float>(diff));
}

void SetPressable(engine::GameObject* inButton, bool inPressable) {
  if (!inButton) return;
  if (auto* button = inButton->GetComponent<engine::Selectable>()) button->interactable = inPressable;
}

RuneManager* Runes() {
  // Asks for the existing game object and may give null, so the handlers test the result before
  // sending a request.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->RuneManager.get() : nullptr;
}

// The server's refusal in a box: the localized text of its error id, or the
// server's own words when the id has no text.
void ShowRefusal(const WWWError& inError) {
  std::string text = LocalizationText::Get(inError.ID);
  // A missing text is recognized by the lookup giving back the id itself.
  if (text == inError.ID && !inError.Message.empty()) text = inError.Message;
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), text);
}

// The integer part of the hero's fight value, recomputed; 0 for a hero the
// account does not own.
int64_t HeroFightValue(const std::string& inRoleID) {
  AccountData* account = GameControl::Instance()->AccountData();
  RoleData* role = account ? account->GetRoleDataByID(inRoleID) : nullptr;
  return role ? static_cast<int64_t>(role->FightValue(account, true)) : 0;
}

// Shows the rise or fall of the hero's fight value since it was noted.
void CheckFightValue(const std::string& inRoleID, int64_t inBefore) {
  const int64_t after = HeroFightValue(inRoleID);
  // Both values are whole numbers, so a change from 1234.2 to 1234.9 shows nothing.
  if (after != inBefore) FightValueUpMessageUI::Show(inBefore, after, 0);
}

void RefreshRuneRemind() {
  RoleUIControl::GetPanel([](RoleUIControl* hub) {
    if (hub) hub->RefreshRemind_Rune();
  });
}

void WithRuneScreen(std::function<void(RuneUIPanel*)> inAction) {
  // The panel can arrive after the caller has returned, so an action must own what it captures.
  // Without a canvas or a panel the action is dropped silently.
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<RuneUIPanel>(std::string(RuneUIPanel::Name), [inAction = std::move(inAction)](RuneUIPanel* panel) {
    if (panel) inAction(panel);
  });
}

}  // namespace

// Redraws the whole view for one item, with differences to inCompare where one is given. It also
// hides the total count, so SetTotalCount has to be called after it.
void RuneInfoUI::SetData(const ItemData* inItem, std::string_view inHeroGenre, RuneUIPanel::eOperationMode inMode,
                         const ItemData* inCompare) {
  EngineHelper::SetActivity(TotalCount.get(), false);
  _RuneItemData = inItem ? std::optional<ItemData>(*inItem) : std::nullopt;
  _NowRoleGenre = std::string(inHeroGenre);
  Mode = inMode;
  CompareItem = inCompare ? std::optional<ItemData>(*inCompare) : std::nullopt;
  // The fields above are set first, so a null item also clears the stored rune and the button
  // handlers then return early.
  if (!inItem || !inItem->RuneData) return;
  const ItemData& item = *inItem;
  const RuneData& rune = *item.RuneData;
  const RuneBasicStaticData* runeRow = rune.RuneStaticData();
  const ItemStaticData* itemRow = item.ItemStaticData();

  EngineHelper::SetTextValue(Title.get(), "+" + std::to_string(rune.Level) + item.Name());
  EngineHelper::SetTextValue(ItemSourceText.get(), itemRow ? itemRow->ItemSource() : std::string());

  const RuneLevelGroupStaticData* levelRow = rune.RuneNowLevelStaticData();
  // With 30 of 120 experience the ratio is 0.25: a quarter of the bar and the text "25%". A
  // missing level row or a cost below 1 gives 0, which avoids a division by zero, and 150 of 120
  // is capped at a full bar and 100%.
  const float ratio = levelRow && levelRow->CostExp >= 1
                          ? static_cast<float>(rune.Exp) / static_cast<float>(levelRow->CostExp)
                          : 0.0f;
  if (ExpBar) ExpBar->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
  EngineHelper::SetTextValue(ExpBarText.get(), StringFormat::ToString(std::min(100.0f, ratio * 100.0f), "0.#") + "%");

  // Without its value row the rest keeps what it showed: the design tables
  // lack the rune's level.
  const RuneMainAttrRefrenceStaticData* mainRow = MainRow(rune);
  if (!mainRow) return;
  const RuneData* old = inCompare && inCompare->RuneData ? inCompare->RuneData.get() : nullptr;
  const RuneMainAttrRefrenceStaticData* oldMainRow = old ? MainRow(*old) : nullptr;
  const DisplayMap oldMain = oldMainRow ? DisplayOf(oldMainRow->AttributeStaticData()) : DisplayMap();
  for (const auto& [key, text] : DisplayOf(mainRow->AttributeStaticData())) {
    AttrItem* row = MainAttr.get();
    if (!row) break;
    if (!old) {
      row->SetData(LocalizationText::Get(key), text);
      continue;
    }
    // A main attribute the old rune lacks shows a difference of "0", unlike a new sub attribute
    // below, which shows its full value.
    const std::string* before = oldMain.Find(key);
    row->SetData_Compare(LocalizationText::Get(key), text, before ? Difference(text, *before, "0.0") : "0");
  }

  const DisplayMap subs = DisplayOf(SubAttrs(rune));
  const DisplayMap oldSubs = old ? DisplayOf(SubAttrs(*old)) : DisplayMap();
  // All rows are hidden first, so rows left over from a rune with more sub attributes do not stay
  // visible.
  for (const engine::Ref<AttrItem>& row : AttrItemList) EngineHelper::SetActivity(row.get(), false);
  size_t index = 0;
  for (const auto& [key, text] : subs) {
    if (index >= AttrItemList.size()) break;
    AttrItem* row = AttrItemList[index++].get();
    if (!row) continue;
    EngineHelper::SetActivity(row, true);
    row->SetLock(false);
    const std::string* before = old ? oldSubs.Find(key) : nullptr;
    // Without a comparison, or with the same text as before, the row is drawn plainly and gets no
    // effect. A changed value shows its difference and a newly gained one its own value; both go
    // on to the effect.
    if (!old || (before && *before == text)) {
      row->SetData(LocalizationText::Get(key), text);
      continue;
    }
    std::string compare;
    if (before) {
      compare = Difference(text, *before, "0.#");
    } else if (text.find('%') != std::string::npos) {
      compare = StringFormat::ToString(FormatArg(Number(text)), "0.#");
    } else {
      compare = text;
    }
    row->SetData_Compare(LocalizationText::Get(key), text, compare);
    // GameControl runs the coroutine, not this view, so the row is passed as a Ref that can be
    // tested after the wait.
    GameControl::Instance()->StartCoroutine(ProcessAddAttrEffect(engine::Ref<engine::GameObject>(row->gameObject())));
  }
  const int32_t step = RuneManager::OpenSubAttributeLevelStep;
  const int32_t maxLevel = levelRow ? levelRow->MaxLevel() : rune.Level;
  // The remaining rows stand for sub attributes still locked, with k counting from 1 for the first
  // of them.
  for (size_t k = 1; subs.size() + k - 1 < AttrItemList.size(); ++k) {
    AttrItem* row = AttrItemList[subs.size() + k - 1].get();
    if (!row) continue;
    EngineHelper::SetActivity(row, true);
    row->SetLock(true);
    // The division drops the remainder, so the first locked row opens at the next multiple of the
    // step. If the step were 3 and the rune at level 7, the rows would open at 3 * (2 + 1) = 9,
    // then 12, and so on; a row beyond the maximum level is hidden again.
    const int32_t opens = step * (rune.Level / step + static_cast<int32_t>(k));
    row->SetLockInfo(LocalizationText::GetFormat("UI_RuneLockInfo", opens));
    if (opens > maxLevel) EngineHelper::SetActivity(row, false);
  }

  // These two values come from the rune's own attributes at factor 1, without the hero's.
  AttributeData total;
  total.CalculateAttr(rune.AttributeData(), 1.0f);
  EngineHelper::SetTextValue(FightValue.get(), std::to_string(total.AttackValue()));
  EngineHelper::SetTextValue(AliveValue.get(), std::to_string(total.AliveValue()));

  const RuneSetStaticData* set = runeRow ? RuneSetStaticData::GetStaticData(runeRow->SetID) : nullptr;
  if (set) {
    // A set with no status for this number of pieces has its line hidden.
    EngineHelper::SetActivity(SetEffect_2.get(), !set->SetStatus_2.empty());
    EngineHelper::SetTextValue(SetEffect_2.get(),
                               LocalizationText::GetFormat("UI_Rune_Set2", LocalizationText::Get(set->SetInfo_2)));
    EngineHelper::SetActivity(SetEffect_4.get(), !set->SetStatus_4.empty());
    EngineHelper::SetTextValue(SetEffect_4.get(),
                               LocalizationText::GetFormat("UI_Rune_Set4", LocalizationText::Get(set->SetInfo_4)));
  }

  if (ItemIconControl* icon = Icon.get()) {
    icon->SetItemData(item);
    icon->SetOnClick(nullptr);
  }

  // Both lines go back to the inactive colour before counting, so a highlight from an earlier rune
  // does not remain. The count covers the runes worn by the shown hero: three of this set light
  // the two-piece line only, four light both.
  EngineHelper::SetTextColor(SetEffect_2.get(), InactiveSetColor);
  EngineHelper::SetTextColor(SetEffect_4.get(), InactiveSetColor);
  if (AccountData* account = GameControl::Instance()->AccountData()) {
    std::vector<ItemData*> worn;
    for (ItemData& owned : account->Items)
      if (owned.RuneData && owned.EquipRoleID == _NowRoleGenre) worn.push_back(&owned);
    const InsertionOrderedMap<int32_t> counts = RuneManager::GetSetCount(worn);
    if (const int32_t* count = runeRow ? counts.Find(runeRow->SetID) : nullptr) {
      if (*count >= 2) EngineHelper::SetTextColor(SetEffect_2.get(), ActiveSetColor);
      if (*count >= 4) EngineHelper::SetTextColor(SetEffect_4.get(), ActiveSetColor);
    }
  }

  // A worn rune can be taken off but neither put on nor sold from here; for an unworn one it is
  // the other way round. Upgrading is offered for both.
  const bool isWorn = !item.EquipRoleID.empty();
  EngineHelper::SetActivity(UsingObject.get(), isWorn);
  EngineHelper::SetActivity(Button_Mosaic.get(), !isWorn);
  EngineHelper::SetActivity(Button_Upgrade.get(), true);
  EngineHelper::SetActivity(Button_Remove.get(), isWorn);
  EngineHelper::SetActivity(Button_Decompose.get(), !isWorn);
  // Outside the Normal mode the buttons keep their visibility but cannot be pressed.
  const bool pressable = inMode == RuneUIPanel::eOperationMode::Normal;
  for (engine::GameObject* button :
       {Button_Mosaic.get(), Button_Upgrade.get(), Button_Remove.get(), Button_Decompose.get()})
    SetPressable(button, pressable);

  EngineHelper::SetActivity(Lock.get(), item.IsLock);
  EngineHelper::SetActivity(UnLock.get(), !item.IsLock);
}

void RuneInfoUI::Refresh(RuneUIPanel::eOperationMode inMode) {
  // SetData overwrites the stored item and hero id from its arguments, so both are passed as
  // copies and not as references into the fields being assigned. The comparison is dropped.
  const std::optional<ItemData> item = _RuneItemData;
  SetData(item ? &*item : nullptr, std::string(_NowRoleGenre), inMode, nullptr);
}

// Lasts until SetData next reaches its button section, which decides the visibility of all four
// again.
void RuneInfoUI::HideAllButton() {
  EngineHelper::SetActivity(Button_Mosaic.get(), false);
  EngineHelper::SetActivity(Button_Upgrade.get(), false);
  EngineHelper::SetActivity(Button_Remove.get(), false);
  EngineHelper::SetActivity(Button_Decompose.get(), false);
}

void RuneInfoUI::SetTotalCount(int inCount) {
  // Hidden first, so each early return below leaves no old count on screen.
  EngineHelper::SetActivity(TotalCount.get(), false);
  if (!_RuneItemData || !TotalCount) return;
  const ItemStaticData* row = _RuneItemData->ItemStaticData();
  if (!row || !row->IsCanGet()) return;
  EngineHelper::SetActivity(TotalCount.get(), true);
  EngineHelper::SetTextValue(TotalCount.get(),
                             inCount == 0 ? LocalizationText::Get("UI_Store_NotOwned") : std::to_string(inCount));
}

void RuneInfoUI::OnLockChange() {
  if (!_RuneItemData) return;
  ItemManager* items = GameControl::Instance()->ItemManager();
  if (!items) return;
  items->SetItemLockState(&*_RuneItemData, !_RuneItemData->IsLock,
                          [self = engine::Ref<RuneInfoUI>(this)](ItemData* inItem) {
                            // No item: the request failed and the rune keeps its lock.
                            if (!self || !inItem) return;
                            // The stored copy has to follow the new lock state, since the next
                            // press sends its opposite and OnDecompose reads it to refuse a locked
                            // rune.
                            self->_RuneItemData = *inItem;
                            if (ItemIconControl* icon = self->Icon.get()) icon->SetItemData(*inItem);
                            EngineHelper::SetActivity(self->Lock.get(), inItem->IsLock);
                            EngineHelper::SetActivity(self->UnLock.get(), !inItem->IsLock);
                            if (self->onLockStageChange) self->onLockStageChange();
                          });
}

void RuneInfoUI::OnDecompose() {
  if (!_RuneItemData) return;
  // A locked rune gets a message and no question. For the others the box's callback keeps the uid,
  // so Yes sells the rune that was asked about even if the view shows another by then.
  const ItemData item = *_RuneItemData;
  if (item.IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"), false, 0);
    return;
  }
  const ItemStaticData* money = ItemStaticData::GetStaticData(ItemStaticData::MoneyItemID);
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"),
      LocalizationText::GetFormat("UI_ItemSell_PreCheck", item.SoldSingleMoeny(),
                                  money ? money->ItemName() : std::string()),
      [self = engine::Ref<RuneInfoUI>(this), uid = item.UID()](MessageBoxControl::eMessageBoxResult answer) {
        if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
        ItemManager* items = GameControl::Instance()->ItemManager();
        if (!items) return;
        InsertionOrderedMap<int32_t> one;
        one.Set(uid, 1);
        items->SellItem(one, [self](const ItemSellResult* result) {
          // A failed sale leaves the view open as it was.
          if (!result) return;
          FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_GetMoney", result->GetMoney));
          if (!self) return;
          // The callback may destroy the view, hence the second test. The opener hears of the sale
          // before the view is hidden.
          if (self->onSell) self->onSell();
          if (self) self->gameObject()->SetActive(false);
        });
      });
}

void RuneInfoUI::OnMosaic() {
  if (!_RuneItemData || !_RuneItemData->EquipRoleID.empty()) return;
  RuneManager* runes = Runes();
  AccountData* account = GameControl::Instance()->AccountData();
  if (!runes || !account) return;
  // The item and hero id are copied for the callbacks, because the view can be given another rune
  // before the answers arrive.
  const ItemData item = *_RuneItemData;
  const std::string roleID = _NowRoleGenre;
  // Has to be read before any request, as it is the base for the change shown at the end.
  const int64_t before = HeroFightValue(roleID);
  const ItemStaticData* row = item.ItemStaticData();
  const int32_t part = row ? row->EQUIP_PART : 0;
  const ItemData* worn = nullptr;
  // Looks for a rune this hero already wears in the same part, which decides between a plain
  // insert and a swap. The pointer leads into the account's list, so only its uid goes into the
  // request.
  for (const ItemData& owned : account->Items) {
    if (!owned.RuneData || owned.EquipRoleID != roleID) continue;
    const ItemStaticData* ownedRow = owned.ItemStaticData();
    if (ownedRow && ownedRow->EQUIP_PART == part) {
      worn = &owned;
      break;
    }
  }
  if (!worn) {
    // Nothing has changed on the hero if this insert fails, so the screen is left alone.
    runes->MosaicRune(item, roleID, [roleID, before](bool ok) {
      if (!ok) return;
      ProcessMosaicResult();
      RefreshRuneRemind();
      CheckFightValue(roleID, before);
    });
    return;
  }
  // The old rune comes off first, and only a rune that did come off makes
  // room: a refused take-off sends no insert, so a part never holds two.
  // Once it is off the screen redraws whatever the insert's outcome, as the
  // slot has changed either way.
  runes->RemoveRune(worn->UID(), [item, roleID, before](const WWWError* inError) {
    if (inError) {
      ShowRefusal(*inError);
      return;
    }
    // Looked up again, since the manager found before the first request may no longer be there.
    RuneManager* runes = Runes();
    if (!runes) return;
    runes->MosaicRune(item, roleID, [roleID, before](bool) {
      ProcessMosaicResult();
      CheckFightValue(roleID, before);
    });
  });
}

void RuneInfoUI::OnUpgrade() {
  if (!_RuneItemData) return;
  // The rune screen may open later, so it gets a copy of the item and not a pointer into this
  // view.
  WithRuneScreen([item = *_RuneItemData](RuneUIPanel* panel) { panel->PrepareAddExp(item); });
}

void RuneInfoUI::OnRemove() {
  if (!_RuneItemData || _RuneItemData->EquipRoleID.empty()) return;
  RuneManager* runes = Runes();
  if (!runes) return;
  const std::string roleID = _NowRoleGenre;
  // Read while the rune still counts, so the drop can be shown once it is off.
  const int64_t before = HeroFightValue(roleID);
  runes->RemoveRune(_RuneItemData->UID(), [self = engine::Ref<RuneInfoUI>(this), roleID, before](
                                              const WWWError* inError) {
    // A refused take-off leaves the rune worn: the view stays on it and says
    // why.
    if (inError) {
      ShowRefusal(*inError);
      return;
    }
    WithRuneScreen([](RuneUIPanel* panel) { panel->RefreshUI(); });
    RefreshRuneRemind();
    CheckFightValue(roleID, before);
    // The screen updates above do not depend on this view; it is hidden last, if it still exists.
    if (self) self->gameObject()->SetActive(false);
  });
}

// Needs no instance, so a finished insert updates the rune screen even when the view that started
// it is gone. The screen redraws before the sound and its end-of-insert step.
void RuneInfoUI::ProcessMosaicResult() {
  WithRuneScreen([](RuneUIPanel* panel) {
    panel->RefreshUI();
    panel->PlayEquipSound();
    panel->OnMosaicEnd();
  });
}

engine::Task RuneInfoUI::ProcessAddAttrEffect(engine::Ref<engine::GameObject> inRow) {
  co_yield engine::WaitForSeconds{0.3f};
  const std::string& path = MiscSetting::Instance().FX_UI_UnLock;
  // The row can vanish during the wait and again during the load, so it is tested after both. An
  // empty path means no effect.
  if (!inRow || path.empty()) co_return;
  FileSystem::Instance().LoadGameObjectAsync(path, [inRow](engine::GameObject* prefab) {
    EffectControl* effect = prefab ? prefab->GetComponent<EffectControl>() : nullptr;
    if (!effect || !inRow) return;
    EffectControl::CreateEffectByPrefab(effect, engine::Vector3::zero(), engine::Quaternion::identity(), true,
                                        inRow.get());
  });
}

void RuneInfoUI::OnClose() { gameObject()->SetActive(false); }

void RuneInfoUI::OnDisable() {
  // The callback is taken out before it runs, so it fires at most once per assignment, and one
  // that it sets itself for the next showing is not wiped afterwards.
  std::function<void()> cancel = std::move(onCancel);
  onCancel = nullptr;
  if (cancel) cancel();
}
