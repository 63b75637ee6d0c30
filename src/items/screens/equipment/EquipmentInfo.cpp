/*
 * Fills the detail view of one item and turns its buttons into requests or callbacks. SetData is
 * the main path: FirstUse builds the icons, then the common block, attributes, set texts, buttons
 * and gem holes are drawn, while an item without EquipData goes to ReducedForm. NowMode picks the
 * visible sub-page and decides whether gem cells get handlers, so it must be set before a redraw.
 * The lists draw by index from _SubAttrItems and _GemAttrInfoList, which are filled before each
 * refill. Button handlers act on the item MainIcon holds, and OnDisable returns the mode to
 * Normal.
 */
#include "items/screens/equipment/EquipmentInfo.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/EquipmentManager.h"
#include "items/GemManager.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/GemRecords.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemSellResult.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/EquipmentInfo_ClassUp.h"
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <array>
#include <string>
#include <tuple>

namespace {

const LevelEventStaticData* AccountLevel() {
  const AccountData* account = ItemScreens::Account();
  return account ? account->NowLevel() : nullptr;
}

// Without an account the version text is empty, and the switch and class checks run on that.
std::string VersionInfo() {
  const AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

bool SwitchOn(std::string_view inSwitch) { return VersionControlManager::IsVersionActive(VersionInfo(), inSwitch); }

// The level row is at the top the account allows.
bool AtLevelCap(const ItemData& inItem) {
  // A missing level row counts as not capped, the opposite of how AtLastClass treats a missing
  // class row.
  const EquipLevelGroupStaticData* level = inItem.EquipData ? inItem.EquipData->EquipLevelGroupStaticData() : nullptr;
  return level && level->IsMaxLevel(AccountLevel());
}

// No class-up row counts as the last class: there is nothing to class up to.
bool AtLastClass(const ItemData& inItem) {
  const EquipClassStaticData* row = inItem.EquipData ? inItem.EquipData->EquipClassStaticData() : nullptr;
  return !row || row->IsMaxClass(VersionInfo());
}

bool HasGemHoles(const ItemData& inItem) {
  const EquipStaticData* row = inItem.EquipData ? inItem.EquipData->EquipStaticData() : nullptr;
  return row && !row->GemHole.empty();
}

void SetInteractable(engine::Button* inButton, bool isOn) {
  if (inButton) inButton->interactable = isOn;
}

std::string LevelCapText(const ItemData& inItem) {
  // EquipData must be present, which SetData checks before it calls this. The top is asked for
  // with no account level, while AtLevelCap passes one, so this label is no measure of whether the
  // piece can still level.
  const EquipLevelGroupStaticData* level = inItem.EquipData->EquipLevelGroupStaticData();
  const int32_t top = level ? level->MaxLevel(nullptr) : inItem.EquipData->Level;
  return LocalizationText::Get("UI_ItemLevel") + StringFormat::ToString(inItem.EquipData->Level) + "/" +
         StringFormat::ToString(top);
}

}  // namespace

// Copies only the references set up in the template. Mode, callbacks, row lists and MainIcon are
// left out, so a copy starts without an icon and FirstUse builds one for it.
EquipmentInfo::EquipmentInfo(const EquipmentInfo& other)
    : Behaviour(other),
      ItemIconPrefab(other.ItemIconPrefab),
      Main_ItemAnchor(other.Main_ItemAnchor),
      ItemNameText(other.ItemNameText),
      ItemSourceText(other.ItemSourceText),
      LevelText(other.LevelText),
      BaseExpText(other.BaseExpText),
      TotalCount(other.TotalCount),
      SetInfo_2(other.SetInfo_2),
      SetInfo_4(other.SetInfo_4),
      SetInfo_6(other.SetInfo_6),
      ExclusiveDescriptionText(other.ExclusiveDescriptionText),
      BaseExpBarImage(other.BaseExpBarImage),
      ExclusiveRoleImage(other.ExclusiveRoleImage),
      MainAttr(other.MainAttr),
      SubAttrList(other.SubAttrList),
      Hole_Gem_ScrollRect(other.Hole_Gem_ScrollRect),
      GemHoleObject(other.GemHoleObject),
      EquipInfoObject(other.EquipInfoObject),
      ExclusiveEquipObject(other.ExclusiveEquipObject),
      Remind_AddClass(other.Remind_AddClass),
      SellButton(other.SellButton),
      BreakButton(other.BreakButton),
      UnEquipButton(other.UnEquipButton),
      EquipButton(other.EquipButton),
      AddExpButton(other.AddExpButton),
      AddClassButton(other.AddClassButton),
      GemButton(other.GemButton),
      EquipAddExpUI(other.EquipAddExpUI),
      EquipAddClassUI(other.EquipAddClassUI) {}

// Null until FirstUse has made the icon. The button handlers test for that and then do nothing.
const ItemData* EquipmentInfo::ShownItem() const { return MainIcon ? MainIcon->ItemData() : nullptr; }

void EquipmentInfo::Start() {
  // The drawer is kept by the lists, so it holds a Ref and tests it instead of relying on this.
  engine::Ref<EquipmentInfo> self(this);
  const auto drawer = [self](engine::Transform* cell, int index) {
    if (self) self->DisplaySubAttr(cell, index);
  };
  if (SubAttrList) SubAttrList->fillCell = drawer;
  // The experience page's list shares the drawer, so both lists show the same _SubAttrItems.
  if (EquipAddExpUI && EquipAddExpUI->SubAttrList) EquipAddExpUI->SubAttrList->fillCell = drawer;
}

void EquipmentInfo::FirstUse() {
  // MainIcon doubles as the mark that the setup is done, so each entry point can call this first
  // at no cost.
  if (MainIcon) return;
  engine::GameObject* anchor = Main_ItemAnchor ? Main_ItemAnchor.get() : gameObject();
  EngineHelper::DestroyAllChild(anchor);
  if (ItemIconPrefab) {
    if (ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconPrefab.get())) {
      icon->transform()->SetParent(anchor->transform(), false);
      icon->gameObject()->SetActive(true);
      MainIcon = icon;
    }
  }
  EngineHelper::SetActivity(SellButton.get(), false);
  // Each sub-page gets an icon of its own, as it shows the item apart from MainIcon. Without a
  // prefab Init receives null.
  const auto newIcon = [this](engine::Component* host) -> ItemIconControl* {
    if (!host || !ItemIconPrefab) return nullptr;
    ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconPrefab.get());
    if (icon) icon->gameObject()->SetActive(true);
    return icon;
  };
  if (EquipAddExpUI) EquipAddExpUI->Init(newIcon(EquipAddExpUI.get()));
  if (EquipAddClassUI) EquipAddClassUI->Init(newIcon(EquipAddClassUI.get()));
}

void EquipmentInfo::ShowItem(const ItemData& inItem) {
  if (!MainIcon) return;
  MainIcon->SetItemData(inItem);
  // Clears the click action after the item is set, so a tap on the big icon runs no handler.
  MainIcon->SetOnClick(nullptr);
}

void EquipmentInfo::CommonBlock(const ItemData& inItem) {
  // Gem mode keeps the normal info block visible, while the experience and class pages replace it.
  EngineHelper::SetActivity(EquipInfoObject.get(),
                            NowMode == eEquipInfoMode::Normal || NowMode == eEquipInfoMode::Gem);
  ShowItem(inItem);
  if (EquipAddExpUI) {
    EngineHelper::SetActivity(EquipAddExpUI.get(), NowMode == eEquipInfoMode::AddExp);
    // The page is filled even while hidden, because PrepareAddExp later only activates it and
    // refreshes the experience figures.
    EquipAddExpUI->SetCommonInfo(inItem);
  }
  if (EquipAddClassUI) {
    EngineHelper::SetActivity(EquipAddClassUI.get(), NowMode == eEquipInfoMode::AddClass);
    EquipAddClassUI->SetCommonInfo(inItem);
  }
  const ItemStaticData* row = inItem.ItemStaticData();
  if (engine::Text* name = ItemNameText.get()) {
    EngineHelper::SetTextValue(name, row ? row->ItemName() : std::string());
    const std::vector<engine::Color>& colors = MiscSetting::Instance().ItemColor;
    // Color indexes the quality colors, so it is checked at both ends. With six colors, 5 takes
    // the last one, while 6 or -1 leaves the text color as it was.
    if (row && row->Color >= 0 && static_cast<size_t>(row->Color) < colors.size())
      EngineHelper::SetTextColor(name, colors[static_cast<size_t>(row->Color)]);
  }
  EngineHelper::SetTextValue(ItemSourceText.get(), row ? row->ItemSource() : std::string());
}

void EquipmentInfo::ExclusiveBlock(const ItemData* inItem) {
  // Null is a valid argument here: ReducedForm passes it to hide the exclusive block.
  const EquipClassStaticData* classRow =
      inItem && inItem->EquipData ? inItem->EquipData->EquipClassStaticData() : nullptr;
  // A piece is exclusive when its class row names a role. Only then are the portrait and
  // description filled.
  const bool exclusive = classRow && !classRow->ExclusiveRole.empty();
  EngineHelper::SetActivity(ExclusiveEquipObject.get(), exclusive);
  if (!exclusive) return;
  if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(classRow->ExclusiveRole))
    ItemIconControl::GetIconSrpite(hero->ItemIcon, ExclusiveRoleImage.get(), &_ExclusiveAsync);
  EngineHelper::SetTextValue(ExclusiveDescriptionText.get(), LocalizationText::Get(classRow->ExclusiveDescription));
}

std::pair<std::string, std::string> EquipmentInfo::Compare(const InsertionOrderedMap<std::string>& inMine,
                                                           const InsertionOrderedMap<std::string>& inOther,
                                                           std::string_view inKey) {
  // The maps hold display texts, so both are turned into numbers before they can be subtracted.
  const InsertionOrderedMap<float> mine = AttributeStaticData::GetAttributeSourceValue(inMine);
  const InsertionOrderedMap<float> other = AttributeStaticData::GetAttributeSourceValue(inOther);
  // The compared piece's names are matched loosely: the last that contains
  // the key wins.
  const std::string* name = nullptr;
  for (const auto& [otherName, value] : other)
    if (otherName.find(inKey) != std::string::npos) name = &otherName;
  if (!name) return {};
  const float* a = mine.Find(*name);
  const float* b = other.Find(*name);
  // A name missing on one side counts as 0. For 12 against 9.5 the difference is 2.5 and fills the
  // first string, the rise. For 4 against 6 it is -2 and fills the second, the fall.
  const float d = (a ? *a : 0.0f) - (b ? *b : 0.0f);
  if (d > 0) return {StringFormat::ToString(FormatArg(d), "(+0.#)"), {}};
  // The sign is turned because the pattern already writes the minus.
  if (d < 0) return {{}, StringFormat::ToString(FormatArg(-d), "(-0.#)")};
  // Equal values give two empty strings, which callers read as no arrow to show.
  return {};
}

void EquipmentInfo::SetData(const ItemData* inItemData, const ItemData* inCompareBaseItem, bool isUpgrade) {
  // Runs before the null check, so even a call without an item leaves the view built.
  FirstUse();
  if (!inItemData) return;
  if (!inItemData->EquipData) {
    ReducedForm(*inItemData);
    return;
  }
  // The pointer may refer to the very item MainIcon holds, which CommonBlock replaces. The local
  // copy keeps the rest of this method on the same data.
  const ItemData item = *inItemData;
  const EquipData& equip = *item.EquipData;
  // SetData can run before Start, and the refill below needs a drawer by then.
  if (SubAttrList && !SubAttrList->fillCell) {
    engine::Ref<EquipmentInfo> self(this);
    SubAttrList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplaySubAttr(cell, index);
    };
  }
  CommonBlock(item);
  ExclusiveBlock(&item);
  EngineHelper::SetTextValue(LevelText.get(), LevelCapText(item));

  // A level row that needs no experience (a piece parked above the account
  // cap at its group's top) shows no progress instead of dividing by zero.
  const EquipLevelGroupStaticData* level = equip.EquipLevelGroupStaticData();
  float fraction = 0.0f;
  if (level && !level->IsMaxLevel(AccountLevel()) && level->CostExp >= 1)
    fraction = static_cast<float>(equip.Exp) / static_cast<float>(level->CostExp);
  if (BaseExpBarImage) BaseExpBarImage->fillAmount = fraction;
  // The fraction is scaled for the label only: 30 of 120 experience fills 0.25 of the bar and
  // reads 25%.
  EngineHelper::SetTextValue(BaseExpText.get(), StringFormat::ToString(FormatArg(fraction * 100.0f), "#0.#") + "%");

  // A piece without EquipData has no attributes to compare, so it is treated as no comparison at
  // all.
  const ItemData* compared = inCompareBaseItem && inCompareBaseItem->EquipData ? inCompareBaseItem : nullptr;
  const AttributeStaticData mainAttr = equip.MainAttributeStaticData();
  const InsertionOrderedMap<std::string> mainMap = mainAttr.GetAttributeMap(false, false);
  InsertionOrderedMap<std::string> otherMainMap;
  if (compared) {
    const AttributeStaticData otherMain = compared->EquipData->MainAttributeStaticData();
    otherMainMap = otherMain.GetAttributeMap(false, false);
  }
  for (const auto& [key, text] : mainMap) {
    if (key.empty()) continue;
    // SetAttrData hides the rise and the fall, so it must come before the comparison sets one of
    // them. There is a single main row, so with several keys the last one stays visible.
    if (MainAttr) MainAttr->SetAttrData(LocalizationText::Get(key), text);
    if (!compared || !otherMainMap.Contains(key) || !MainAttr) continue;
    const auto [rise, fall] = Compare(mainMap, otherMainMap, key);
    if (!rise.empty()) MainAttr->SetIncreaseValue(rise);
    if (!fall.empty()) MainAttr->SetDecreaseValue(fall);
  }

  _SubAttrItems.clear();
  const AttributeStaticData subAttr = equip.SubAttributeStaticData();
  const InsertionOrderedMap<std::string> subMap = subAttr.GetAttributeMap(false, false);
  InsertionOrderedMap<std::string> otherSubMap;
  if (compared) {
    const AttributeStaticData otherSub = compared->EquipData->SubAttributeStaticData();
    otherSubMap = otherSub.GetAttributeMap(false, false);
  }
  for (const auto& [key, text] : subMap) {
    // The reference is used only within this pass, since the next emplace_back may move the rows.
    AttrDisplay& row = _SubAttrItems.emplace_back(LocalizationText::Get(key), text);
    if (!compared) continue;
    if (otherSubMap.Contains(key)) {
      std::tie(row.IncreaseValue, row.DecreaseValue) = Compare(subMap, otherSubMap, key);
    } else {
      // An attribute the compared piece lacks is new. It gets the unlock effect only when the
      // caller says this is an upgrade.
      row.IsShowEffect = isUpgrade;
    }
  }
  // Pads the list with nameless rows, which DisplaySubAttr draws as locked. A piece with one entry
  // in SubAttrMap gets two of them, and one with three or more gets none.
  for (size_t n = equip.SubAttrMap.size(); n < 3; ++n) _SubAttrItems.emplace_back();
  RedrawSubAttrs();

  if (const EquipsetStaticData* set = equip.EquipsetStaticData()) {
    // Both arrays follow the same order, so index 1 joins SetAttrID_4, its label and SetInfo_4. An
    // empty id skips its label.
    const std::array<std::pair<const std::string*, engine::Text*>, 3> labels{
        std::pair{&set->SetAttrID_2, SetInfo_2.get()}, std::pair{&set->SetAttrID_4, SetInfo_4.get()},
        std::pair{&set->SetAttrID_6, SetInfo_6.get()}};
    const std::array<const std::string*, 3> infos{&set->SetInfo_2, &set->SetInfo_4, &set->SetInfo_6};
    for (size_t i = 0; i < labels.size(); ++i)
      if (!labels[i].first->empty()) EngineHelper::SetTextValue(labels[i].second, LocalizationText::Get(*infos[i]));
  }

  ApplyButtons(item);
  ApplyGemHoles(item);
  // Comes after CommonBlock has given the page its item, as the figures belong to that item.
  if (NowMode == eEquipInfoMode::AddExp && EquipAddExpUI) EquipAddExpUI->SetAddExpInfo();
  GameControl* game = GameControl::Existing();
  // SetManager is asked only once an AccountManager exists. Without a manager the reminder stays
  // hidden.
  const Game::EquipmentManager* equipment = game && game->AccountManager ? game->SetManager() : nullptr;
  EngineHelper::SetActivity(Remind_AddClass.get(), equipment && equipment->EquipCanUpgrade(&item));
  AssetBundleControl::ResetFont(gameObject());
}

void EquipmentInfo::ApplyButtons(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  // Worn and not worn exclude each other, so the Equip and UnEquip buttons never show together,
  // and an equip-type row hides both. A missing row counts as no equip type.
  const bool worn = Game::EquipmentManager::IsEquiping(inItem);
  const bool equipType = row && row->IsEquipType();
  EngineHelper::SetActivity(BreakButton.get(), !worn && equipType && !inItem.GetBreakItem().empty() &&
                                                   SwitchOn(VersionControlManager::EquipmentFragment));
  EngineHelper::SetActivity(UnEquipButton.get(), worn && !equipType);
  EngineHelper::SetActivity(EquipButton.get(), !worn && !equipType);
  EngineHelper::SetActivity(AddExpButton.get(), true);
  // At the cap the button stays visible but cannot be pressed. The class and gem buttons follow
  // the same pattern.
  SetInteractable(AddExpButton.get(), !AtLevelCap(inItem));
  EngineHelper::SetActivity(AddClassButton.get(), true);
  SetInteractable(AddClassButton.get(), !AtLastClass(inItem));
  EngineHelper::SetActivity(GemButton.get(), SwitchOn(VersionControlManager::GemSystem));
  SetInteractable(GemButton.get(), HasGemHoles(inItem));
}

std::vector<GemAttrInfo> EquipmentInfo::BuildGemRows(const ItemData& inItem) {
  static constexpr std::array<std::string_view, 4> kCaptions{"UI_Lock_Quality_3_Blue", "UI_Lock_Quality_4_Purple",
                                                             "UI_Lock_Quality_5_Gold", "UI_Lock_Quality_6_Red"};
  std::vector<GemAttrInfo> rows;
  const EquipStaticData* equipRow = inItem.EquipData ? inItem.EquipData->EquipStaticData() : nullptr;
  if (!equipRow) return rows;
  const std::vector<std::string>& slots = inItem.EquipData->GemItemIDList;
  // The holes come from the class group's top class, so the list also shows those the piece has
  // not opened yet.
  const std::vector<int32_t> holes = EquipStaticData::GetMaxClassHoleList(equipRow->ClassGroup);
  for (size_t i = 0; i < holes.size(); ++i) {
    GemAttrInfo& row = rows.emplace_back();
    row.HoleColorID = holes[i];
    // GemItemIDList has one entry per open hole. With four holes and two entries, rows 0 and 1
    // carry their gem ids, while rows 2 and 3 are locked with the gold and red captions. A fifth
    // hole would be locked without a caption.
    if (i >= slots.size()) {
      row.IsLock = true;
      row.LockInfo = i < kCaptions.size() ? LocalizationText::Get(kCaptions[i]) : std::string();
    } else {
      row.GemItemID = slots[i];
    }
  }
  return rows;
}

void EquipmentInfo::ApplyGemHoles(const ItemData& inItem) {
  // With the gem system off nothing below runs, so the old rows stay in memory behind the hidden
  // block.
  if (!SwitchOn(VersionControlManager::GemSystem)) {
    EngineHelper::SetActivity(GemHoleObject.get(), false);
    EngineHelper::SetActivity(GemButton.get(), false);
    return;
  }
  EngineHelper::SetActivity(GemHoleObject.get(), true);
  if (Hole_Gem_ScrollRect && !Hole_Gem_ScrollRect->fillCell) {
    engine::Ref<EquipmentInfo> self(this);
    Hole_Gem_ScrollRect->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayGemAttr(cell, index);
    };
  }
  // Replaces all rows, which ends any pointer into the old list and any edit mode set on it. In
  // gem mode PrepareGem has to run again afterwards.
  _GemAttrInfoList = BuildGemRows(inItem);
  RedrawGems();
}

void EquipmentInfo::RedrawGems() {
  if (!Hole_Gem_ScrollRect) return;
  // The count must match the row list before the refill asks for cells.
  Hole_Gem_ScrollRect->totalCount = static_cast<int>(_GemAttrInfoList.size());
  Hole_Gem_ScrollRect->RefillCells(0);
}

void EquipmentInfo::RedrawSubAttrs() {
  if (!SubAttrList) return;
  SubAttrList->totalCount = static_cast<int>(_SubAttrItems.size());
  SubAttrList->RefillCells(0);
}

std::string EquipmentInfo::SubSlotLockText(int inIndex) {
  static constexpr std::array<std::string_view, 5> kCaptions{"UI_Lock_Quality_2_Green", "UI_Lock_Quality_3_Blue",
                                                             "UI_Lock_Quality_4_Purple", "UI_Lock_Quality_5_Gold",
                                                             "UI_Lock_Quality_6_Red"};
  // Rows past the known captions, and negative indexes, get an empty text. Index 1 gives the blue
  // caption.
  if (inIndex < 0 || static_cast<size_t>(inIndex) >= kCaptions.size()) return {};
  return LocalizationText::Get(kCaptions[static_cast<size_t>(inIndex)]);
}

void EquipmentInfo::DisplaySubAttr(engine::Transform* inCell, int inIndex) {
  EquipInfoAttrItem* cell = inCell ? inCell->GetComponent<EquipInfoAttrItem>() : nullptr;
  // A cell may be asked for with an index the current list no longer has, so the range is checked
  // on each draw.
  if (!cell || inIndex < 0 || static_cast<size_t>(inIndex) >= _SubAttrItems.size()) return;
  const AttrDisplay& row = _SubAttrItems[static_cast<size_t>(inIndex)];
  // An empty name marks a slot without an attribute. The row index picks the caption, so the
  // padding must stay at the end of the list.
  if (row.Name.empty()) {
    cell->SetLock(true);
    cell->SetLockInfo(SubSlotLockText(inIndex));
    return;
  }
  // Also lifts the lock and hides both arrows of the row this cell showed before, so the arrows
  // are set after it.
  cell->SetAttrData(row.Name, row.Value);
  if (!row.IncreaseValue.empty()) cell->SetIncreaseValue(row.IncreaseValue);
  if (!row.DecreaseValue.empty()) cell->SetDecreaseValue(row.DecreaseValue);
  if (row.IsShowEffect) ItemScreens::PlayEffect(MiscSetting::Instance().FX_UI_UnLock, cell->gameObject());
}

void EquipmentInfo::DisplayGemAttr(engine::Transform* inCell, int inIndex) {
  GemAttrItem* cell = inCell ? inCell->GetComponent<GemAttrItem>() : nullptr;
  if (!cell || inIndex < 0 || static_cast<size_t>(inIndex) >= _GemAttrInfoList.size()) return;
  cell->SetData(_GemAttrInfoList[static_cast<size_t>(inIndex)]);
  // Cells are reused from row to row: a cell drawn outside the gem mode
  // must not keep the handlers of an earlier one.
  cell->onSelect = nullptr;
  cell->onRemove = nullptr;
  // Only gem mode lets the player select or remove, so cells drawn in other modes stay without
  // handlers.
  if (NowMode != eEquipInfoMode::Gem) return;
  engine::Ref<EquipmentInfo> self(this);
  engine::Ref<EquipmentPanel> panel;
  if (CanvasControl* canvas = CanvasControl::Instance(); canvas && canvas->IsPanelShow(EquipmentPanel::Name))
    canvas->GetPanelAsync<EquipmentPanel>(std::string(EquipmentPanel::Name), false,
                                          [&panel](EquipmentPanel* shown) { panel = shown; });
  cell->onSelect = [self, panel](GemAttrItem* selected) {
    // The view clears the old highlights before the panel hears of the new selection.
    if (self) self->OnInfoGemSelect(selected);
    if (panel) panel->OnInfoGemSelect(selected);
  };
  cell->onRemove = [self](GemAttrItem* removed) {
    if (self) self->OnInfoRemoveGem(removed);
  };
}

void EquipmentInfo::OnInfoGemSelect(GemAttrItem* /*inCell*/) {
  if (!Hole_Gem_ScrollRect) return;
  for (engine::Transform* shown : Hole_Gem_ScrollRect->ShownCells()) {
    GemAttrItem* cell = shown->GetComponent<GemAttrItem>();
    if (!cell) continue;
    // The highlight is cleared both on the cell and in its row, since a redraw takes the state
    // from the row.
    EngineHelper::SetActivity(cell->Select.get(), false);
    const int index = Hole_Gem_ScrollRect->IndexOf(shown);
    if (index >= 0 && static_cast<size_t>(index) < _GemAttrInfoList.size())
      _GemAttrInfoList[static_cast<size_t>(index)].IsSelect = false;
  }
}

int EquipmentInfo::IndexOfSelectGemHole(const GemAttrInfo* inRow) const {
  // Compares addresses, not contents, so the pointer must come from _GemAttrInfoList itself. An
  // equal copy, or a pointer to something else, gives -1.
  for (size_t i = 0; i < _GemAttrInfoList.size(); ++i)
    if (&_GemAttrInfoList[i] == inRow) return static_cast<int>(i);
  return -1;
}

void EquipmentInfo::OnInfoRemoveGem(GemAttrItem* inCell) {
  const ItemData* shown = ShownItem();
  if (!inCell || !shown) return;
  // The answer comes later, when the cell may already show another row, so the gem and the piece's
  // id are copied now.
  const GemAttrInfo gem = inCell->Info();
  const ItemStaticData* gemRow = ItemStaticData::GetStaticData(gem.GemItemID);
  // The item row's Value is the key into the gem table. If either row is missing, the cost is 0.
  const GemStaticData* gemData = gemRow ? GemStaticData::GetStaticData(gemRow->Value) : nullptr;
  const int32_t cost = gemData ? gemData->RemoveCost : 0;
  const std::string equipUID = shown->UID();
  engine::Ref<EquipmentInfo> self(this);
  // Both ways of removing share this request, and useGold tells them apart. The manager is looked
  // up when the player answers, not when the question opens.
  const auto send = [self, equipUID, gem](bool useGold) {
    GameControl* game = GameControl::Existing();
    GemManager* gems = game && game->AccountManager ? game->AccountManager->GemManager.get() : nullptr;
    if (!gems) return;
    gems->Remove(equipUID, gem.GemItemID, useGold, [self, gem](const GemRemoveResult* result) {
      // A null result leaves the view as it was.
      if (!result || !self) return;
      self->SetData(&result->NewEquip, nullptr, false);
      // SetData has rebuilt the gem rows and shown the upgrade buttons again, so edit mode must be
      // restored after it.
      self->PrepareGem();
      if (CanvasControl* canvas = CanvasControl::Instance()) {
        // Either host panel is told only while it is showing.
        if (canvas->IsPanelShow(EquipmentPanel::Name))
          canvas->GetPanelAsync<EquipmentPanel>(std::string(EquipmentPanel::Name), false,
                                                [gem](EquipmentPanel* panel) {
                                                  if (panel) panel->OnInfoRemoveGem(ItemStaticData::GetStaticData(gem.GemItemID));
                                                });
        if (canvas->IsPanelShow(PetForgingPanel::Name))
          canvas->GetPanelAsync<PetForgingPanel>(std::string(PetForgingPanel::Name), false,
                                                 [gem](PetForgingPanel* panel) {
                                                   if (panel) panel->OnEquipInfoGemRemove(gem);
                                                 });
      }
    });
  };
  MessageBoxControl::ShowMoneyMessage(
      LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_GemRemoveCheckMsg"),
      StringFormat::ToString(cost),
      [send, cost](MessageBoxControl::eMessageBoxResult answer) {
        using Result = MessageBoxControl::eMessageBoxResult;
        // No is a real choice here: it removes the gem without paying gold. An answer that is
        // neither No nor Yes cancels.
        if (answer == Result::No) {
          send(false);
          return;
        }
        if (answer != Result::Yes) return;
        const AccountData* account = ItemScreens::Account();
        const int32_t money = account && account->Info ? account->Info->Money : 0;
        // Money is read at the time of the answer. With 40 owned and a cost of 50 the player gets
        // the notice and no request is sent. A missing account counts as 0.
        if (money < cost) {
          const ItemStaticData* moneyRow = ItemStaticData::GetStaticData(ItemStaticData::MoneyItemID);
          MessageBoxControl::ShowMessage(
              LocalizationText::Get("UI_MsgBox_Confirm"),
              LocalizationText::GetFormat("UI_MsgBox_DKPNotEnough", moneyRow ? moneyRow->ItemName() : std::string()));
          return;
        }
        send(true);
      },
      true, LocalizationText::Get("UI_GemRemoveNoMsg"));
}

void EquipmentInfo::ReducedForm(const ItemData& inItem) {
  FirstUse();
  CommonBlock(inItem);
  ExclusiveBlock(nullptr);
  // The level comes from the item itself, as there is no EquipData to ask.
  EngineHelper::SetTextValue(LevelText.get(), LocalizationText::Get("UI_ItemLevel") + StringFormat::ToString(inItem.Level));
  if (BaseExpBarImage) BaseExpBarImage->fillAmount = 0;
  EngineHelper::SetTextValue(BaseExpText.get(), "0%");
  // Empty texts clear the main row and also hide the arrows left from an earlier piece.
  if (MainAttr) MainAttr->SetAttrData("", "");
  _SubAttrItems.clear();
  RedrawSubAttrs();
  const ItemStaticData* row = inItem.ItemStaticData();
  const bool worn = Game::EquipmentManager::IsEquiping(inItem);
  const bool equipType = row && row->IsEquipType();
  EngineHelper::SetActivity(SellButton.get(), !worn && equipType);
  EngineHelper::SetActivity(UnEquipButton.get(), worn && !equipType);
  EngineHelper::SetActivity(EquipButton.get(), !worn && !equipType);
  // Level, class and gems all need EquipData, so their buttons go.
  EngineHelper::SetActivity(AddExpButton.get(), false);
  EngineHelper::SetActivity(AddClassButton.get(), false);
  EngineHelper::SetActivity(GemButton.get(), false);
  for (engine::Text* label : {SetInfo_2.get(), SetInfo_4.get(), SetInfo_6.get()}) EngineHelper::SetTextValue(label, "");
}

void EquipmentInfo::HideAllButton() {
  for (engine::Button* button : {BreakButton.get(), UnEquipButton.get(), EquipButton.get(), AddExpButton.get(),
                                 AddClassButton.get(), GemButton.get()})
    EngineHelper::SetActivity(button, false);
  // SellButton is not part of this list, so callers that want it hidden must do that themselves.
  EngineHelper::SetActivity(Remind_AddClass.get(), false);
}

void EquipmentInfo::SetDataReview(const ItemStaticData* inRow) {
  FirstUse();
  if (!inRow) return;
  // Builds a temporary item from the table row, so a piece the player does not own can use the
  // normal drawing path.
  ItemData record(inRow);
  record.EquipData = EquipStaticData::CreateEquipData(inRow->Value, inRow->ID);
  if (record.EquipData) {
    // With no sub attributes, SetData adds three nameless rows and the sub slots appear locked.
    record.EquipData->SubAttrMap.clear();
    SetData(&record, nullptr, false);
  } else {
    ReducedForm(record);
  }
  // Has to come last, because SetData switches buttons on again.
  HideAllButton();
}

void EquipmentInfo::SetDataReview(const ItemData& inItem, const ItemData* inCompare, bool isUpgrade, bool isBackpack) {
  if (!inItem.EquipData) return;
  SetData(&inItem, inCompare, isUpgrade);
  HideAllButton();
  // In the backpack only the break button returns, and only for an unworn piece that breaks into
  // something while the switch is on.
  if (!isBackpack) return;
  const ItemStaticData* row = inItem.ItemStaticData();
  EngineHelper::SetActivity(BreakButton.get(), row && row->IsEquipType() && inItem.EquipRoleID.empty() &&
                                                   !inItem.GetBreakItem().empty() &&
                                                   SwitchOn(VersionControlManager::EquipmentFragment));
}

void EquipmentInfo::SetTotalCount() {
  engine::Text* label = TotalCount.get();
  if (!label) return;
  // Hidden first, so each early return below leaves no old count on screen.
  EngineHelper::SetActivity(label, false);
  const ItemData* shown = ShownItem();
  const ItemStaticData* row = shown ? shown->ItemStaticData() : nullptr;
  if (!row || !row->IsCanGet()) return;
  EngineHelper::SetActivity(label, true);
  // Entries, not units: two stacks of a kind count two.
  int count = 0;
  if (const ::AccountData* account = ItemScreens::Account())
    for (const ItemData& item : account->Items)
      if (item.StaticID() == row->ID) ++count;
  EngineHelper::SetTextValue(label, count > 0 ? std::to_string(count) : LocalizationText::Get("UI_Store_NotOwned"));
}

void EquipmentInfo::OnAddExp() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  // Repeats the check behind the button's state, so a click that arrives anyway gets a message
  // instead of the upgrade page.
  if (AtLevelCap(*shown)) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::Get("UI_Rune_MaxUpgrade"));
    return;
  }
  if (onAddExp) onAddExp(*shown);
}

void EquipmentInfo::OnAddClass() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  if (AtLastClass(*shown)) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::Get("UI_Equip_MaxClass"));
    return;
  }
  if (onAddClass) onAddClass(*shown);
  // Follows the callback, which may call SetData and so bring the buttons back.
  HideAllButton();
}

void EquipmentInfo::OnAddGem() {
  const ItemData* shown = ShownItem();
  // The button of a piece without holes is not clickable; a stray click
  // does nothing.
  if (!shown || !HasGemHoles(*shown)) return;
  if (onAddGem) onAddGem(*shown);
  HideAllButton();
}

void EquipmentInfo::OnSell() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  // A locked item is refused before the question is asked.
  if (shown->IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"));
    return;
  }
  engine::Ref<EquipmentInfo> self(this);
  ItemScreens::ConfirmSellOne(*shown, [self](const ItemSellResult& result) {
    if (!self) return;
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Equip_SellMsg", 1, result.GetMoney));
    // Taken before Hide, so the action to run is settled even if hiding the view leads to onSell
    // being changed.
    std::function<void()> sell = self->onSell;
    self->Hide();
    if (sell) sell();
  });
}

void EquipmentInfo::OnBreak() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  if (shown->IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"));
    return;
  }
  const ItemStaticData* breakRow = ItemStaticData::GetStaticData(shown->GetBreakItem());
  // An item that breaks into nothing known ends here without a message.
  if (!breakRow) return;
  // The player's answer and the reply come later, when MainIcon may show something else, so both
  // callbacks work on this copy.
  const ItemData item = *shown;
  const bool hasGem = item.EquipData && item.EquipData->HasAnyGem();
  // Mounted gems change the question, so the player is warned before breaking such a piece.
  const std::string content =
      LocalizationText::GetFormat(hasGem ? "UI_Equip_BreakHasGemCheckMsg" : "UI_Equip_BreakEquipCheckMsg", item.Name(),
                                  breakRow->ItemName(), item.GetBreakCount());
  engine::Ref<EquipmentInfo> self(this);
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"), content, [self, item](MessageBoxControl::eMessageBoxResult answer) {
        if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
        GameControl* game = GameControl::Existing();
        ItemExchangeManager* exchange =
            game && game->AccountManager ? game->AccountManager->ItemExchangeManager.get() : nullptr;
        if (!exchange) return;
        exchange->BreakItem(item.UID(), item.StaticID(), [self, item](const std::vector<ItemData>* made) {
          // A failed or empty reply shows no message and leaves the view open.
          if (!made || made->empty() || !self) return;
          const ItemData& first = made->front();
          FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_MsgBox_GetReward", first.Name(), first.Count),
                                         true, 0.2f);
          FloatingUpMessage::ShowMessage(
              LocalizationText::GetFormat("UI_MsgBox_CostItem", item.Name(), item.GetBreakNeed()), true);
          // Breaking reports through onSell as well, so hosts learn of both ways a piece goes.
          std::function<void()> sell = self->onSell;
          self->Hide();
          if (sell) sell();
        });
      });
}

void EquipmentInfo::OnUnEquip() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  // Copied because taking the piece off may change the item the icon holds, and the callback
  // should get it as it was shown.
  const ItemData item = *shown;
  GameControl* game = GameControl::Existing();
  if (Game::EquipmentManager* equipment = game && game->AccountManager ? game->SetManager() : nullptr)
    equipment->UnEquip(item.UID());
  if (onEquipChange) onEquipChange(item, false);
  Hide();
}

void EquipmentInfo::OnEquip() {
  const ItemData* shown = ShownItem();
  if (!shown) return;
  const ItemData item = *shown;
  // Equipping is left to the callback, where true means put on. OnUnEquip calls the manager itself
  // and passes false.
  if (onEquipChange) onEquipChange(item, true);
  Hide();
}

void EquipmentInfo::OnLockChange() {
  const ItemData* shown = ShownItem();
  ItemManager* items = ItemScreens::ItemRequests();
  if (!shown || !items) return;
  engine::Ref<EquipmentInfo> self(this);
  // Asks for the opposite of the state shown now. The view changes only once the reply brings the
  // updated item.
  items->SetItemLockState(shown, !shown->IsLock, [self](ItemData* locked) {
    if (!locked || !self) return;
    // A lock changes nothing else in the view, so only the icon is redrawn.
    self->ShowItem(*locked);
    if (self->onLockStageChange) self->onLockStageChange();
  });
}

void EquipmentInfo::OnSelectAddExpMaterial(const ItemData& inItem) {
  if (!EquipAddExpUI) return;
  EquipAddExpUI->OnSelectAddExpMaterial(inItem);
  // The page's figures are worked out from its chosen materials, so each change to them is
  // followed by this refresh.
  EquipAddExpUI->SetAddExpInfo();
}

void EquipmentInfo::OnRemoveAddExpMaterial(const ItemData& inItem) {
  if (!EquipAddExpUI) return;
  EquipAddExpUI->OnRemoveAddExpMaterial(inItem);
  EquipAddExpUI->SetAddExpInfo();
}

void EquipmentInfo::OnSetAddExpMaterial(std::vector<std::pair<ItemData, int32_t>> inMaterials) {
  if (!EquipAddExpUI) return;
  // Hands over a whole selection at once, whereas the two methods above change it by one item.
  EquipAddExpUI->OnOneKeyMaterial(std::move(inMaterials));
  EquipAddExpUI->SetAddExpInfo();
}

void EquipmentInfo::PrepareAddExp() {
  // The mode is stored first, so a later SetData keeps this page open and refreshes its figures.
  NowMode = eEquipInfoMode::AddExp;
  EngineHelper::SetActivity(EquipInfoObject.get(), false);
  if (!EquipAddExpUI) return;
  EngineHelper::SetActivity(EquipAddExpUI.get(), true);
  EquipAddExpUI->SetAddExpInfo();
}

void EquipmentInfo::PrepareAddClass() {
  NowMode = eEquipInfoMode::AddClass;
  EngineHelper::SetActivity(EquipInfoObject.get(), false);
  if (!EquipAddClassUI) return;
  EngineHelper::SetActivity(EquipAddClassUI.get(), true);
  // Refills the page from the shown item, which may have changed since CommonBlock last ran.
  if (const ItemData* shown = ShownItem()) EquipAddClassUI->SetCommonInfo(*shown);
}

void EquipmentInfo::PrepareGem() {
  // DisplayGemAttr reads the mode during RedrawGems below, so setting it later would leave the
  // cells without handlers.
  NowMode = eEquipInfoMode::Gem;
  for (engine::Button* button : {AddExpButton.get(), AddClassButton.get(), GemButton.get()})
    EngineHelper::SetActivity(button, false);
  for (GemAttrInfo& row : _GemAttrInfoList) {
    // Writes to the rows as they are now, so this must follow the SetData that built them.
    row.eMode = GemAttrItemMode::Edit;
    row.IsSelect = false;
  }
  RedrawGems();
}

void EquipmentInfo::CancelUpgrade() {
  // An empty selection drops the chosen materials.
  if (EquipAddExpUI) EquipAddExpUI->OnOneKeyMaterial({});
  for (GemAttrInfo& row : _GemAttrInfoList) {
    // Puts the rows back to plain display. NowMode is left alone, and OnDisable resets it after
    // this call.
    row.eMode = GemAttrItemMode::Normal;
    row.IsSelect = false;
  }
  for (engine::Button* button : {AddExpButton.get(), AddClassButton.get(), GemButton.get()})
    EngineHelper::SetActivity(button, true);
}

void EquipmentInfo::SetClassUpSubAttrInfo() {
  // Cleared before the checks, so without a shown piece the list ends up empty. This only fills
  // the rows, and they appear with the next refill.
  _SubAttrItems.clear();
  const ItemData* shown = ShownItem();
  if (!shown || !shown->EquipData) return;
  const AttributeStaticData subAttr = shown->EquipData->SubAttributeStaticData();
  for (const auto& [key, text] : subAttr.GetAttributeMap(false, false))
    _SubAttrItems.emplace_back(LocalizationText::Get(key), text);
  const ItemStaticData* row = shown->ItemStaticData();
  // The open slots come from the stars here, not from the fixed three in SetData. A limit of 5
  // with a count of 3 adds two locked rows, and a count at or above the limit adds none.
  const int32_t missing = row ? row->StarLimit - row->StarCount : 0;
  for (int32_t i = 0; i < missing; ++i) _SubAttrItems.emplace_back();
}

void EquipmentInfo::Hide() { EngineHelper::SetActivity(gameObject(), false); }

void EquipmentInfo::OnClose() { Hide(); }

void EquipmentInfo::OnDisable() {
  // The old mode is needed for this test, so the reset to Normal comes after it.
  if (NowMode == eEquipInfoMode::AddExp) CancelUpgrade();
  NowMode = eEquipInfoMode::Normal;
  // Moved out and cleared before the call, so the action runs once per setting and may store a new
  // onCancel without losing it.
  std::function<void()> cancel = std::move(onCancel);
  onCancel = nullptr;
  if (cancel) cancel();
}
