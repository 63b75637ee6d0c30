// The rune screen's frame: the hero, its slots and sums, the set list, the
// part filter, the two info views, hero switching and the mode rules.
#include "items/screens/runes/RuneUIPanel.h"

#include "app/GameControl.h"
#include "foundation/audio/AudioSourceControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/FileSystem.h"
#include "hero/RoleManager.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/RuneManager.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneSellPanel.h"
#include "items/screens/runes/RuneSetItem.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <utility>

namespace {

AccountData* Account() { return GameControl::Instance()->AccountData(); }

// The hero's runes in inventory order.
std::vector<ItemData*> WornRunes(const std::string& inRoleID) {
  // The pointers lead straight into the account's item list, so use them before anything adds or
  // removes items. Without an account the result is empty.
  std::vector<ItemData*> runes;
  if (AccountData* account = Account())
    for (ItemData& item : account->Items)
      if (item.RuneData && item.EquipRoleID == inRoleID) runes.push_back(&item);
  return runes;
}

// Gives 0 for an item without a static row. Parts count from 1, so 0 matches no slot cell and no
// filter mark.
int32_t PartOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row ? row->EQUIP_PART : 0;
}

// Turns a rate into a percentage with one decimal: 0.153 becomes "15.3%".
std::string Percent(float inRate) { return StringFormat::ToString(inRate * 100.0f, "#0.0") + "%"; }

void PlayOnce(const engine::AudioSource* inTemplate, engine::GameObject* inAt) {
  if (inTemplate) AudioSourceControl::CreateAudioSource(inTemplate, inAt);
}

}  // namespace

// Copies the fields set up in the template and leaves the rest at their defaults, so a copy has no
// hero callback and gets its own empty pick map instead of sharing one. A new template field has
// to be added here too, or copies will hold it empty.
RuneUIPanel::RuneUIPanel(const RuneUIPanel& other)
    : UIPanel<RuneUIPanel>(other),
      TitleName(other.TitleName),
      RuneFightValue(other.RuneFightValue),
      RuneAttrText_Attack(other.RuneAttrText_Attack),
      RuneAttrText_HP(other.RuneAttrText_HP),
      RuneAttrText_Defense(other.RuneAttrText_Defense),
      RuneAttrText_Critical(other.RuneAttrText_Critical),
      RuneAttrText_CriticalDamage(other.RuneAttrText_CriticalDamage),
      RuneAttrText_CriticalResist(other.RuneAttrText_CriticalResist),
      RuneAttrText_ResistAll(other.RuneAttrText_ResistAll),
      RuneAttrText_AttackSpeed(other.RuneAttrText_AttackSpeed),
      RuneItemList(other.RuneItemList),
      ActiveSetNameList(other.ActiveSetNameList),
      RuneSetsObject(other.RuneSetsObject),
      RuneSetLoopScrollRect(other.RuneSetLoopScrollRect),
      RuneItemsObject(other.RuneItemsObject),
      ItemGridListUIControl(other.ItemGridListUIControl),
      RuneSetDescription(other.RuneSetDescription),
      Select_Kind(other.Select_Kind),
      Select_Position(other.Select_Position),
      PartObjects(other.PartObjects),
      FilterBoxButton(other.FilterBoxButton),
      FilterBox(other.FilterBox),
      FilterText(other.FilterText),
      RuneInfoUIPrefab(other.RuneInfoUIPrefab),
      RuneInfoUIAnchor_Left(other.RuneInfoUIAnchor_Left),
      RuneInfoUIAnchor_Right(other.RuneInfoUIAnchor_Right),
      RuneUpgradePanel(other.RuneUpgradePanel),
      CostMoneyText(other.CostMoneyText),
      NormalObjects(other.NormalObjects),
      BatchDecomposeObjects(other.BatchDecomposeObjects),
      AddexpObjects(other.AddexpObjects),
      AllOperationObjects(other.AllOperationObjects),
      Destory_Audio(other.Destory_Audio),
      EquipAudio(other.EquipAudio) {}

// Makes the two info views and may run on each SetData: a view that already exists is passed over.
// With no prefab both stay null, which is why the other methods test them before use.
void RuneUIPanel::Init() {
  const engine::Ref<RuneUIPanel> self(this);
  for (auto [view, anchor] : {std::pair{&_RuneInfoUI_Left, RuneInfoUIAnchor_Left.get()},
                              std::pair{&_RuneInfoUI_Right, RuneInfoUIAnchor_Right.get()}}) {
    if (*view || !RuneInfoUIPrefab) continue;
    // Clears whatever already sits under the anchor, so the new view is its sole content.
    EngineHelper::DestroyAllChild(anchor);
    RuneInfoUI* made = FileSystem::InstantiateObject(RuneInfoUIPrefab.get());
    if (!made) continue;
    // The clone keeps its own local placement under the anchor.
    if (anchor) made->transform()->SetParent(anchor->transform(), false);
    // Stays hidden until ProcessShowRuneInfo gives it a rune.
    made->gameObject()->SetActive(false);
    made->onSell = [self] {
      if (self) self->OnSell();
    };
    *view = made;
  }
}

// The entry point for a hero: stores the ID, tells the listener, binds the lists, then draws. Init
// has to come first because the redraw touches the info views.
void RuneUIPanel::SetData(std::string_view inRoleID) {
  Init();
  // ChangeRole and OnChangeRole pass a view of _NowRoleID itself. The temporary string copies the
  // characters before the assignment replaces them; after this line the view may dangle, so the
  // rest reads _NowRoleID.
  _NowRoleID = std::string(inRoleID);
  AccountData* account = Account();
  RoleData* role = account ? account->GetRoleDataByID(_NowRoleID) : nullptr;
  // Leaves the old drawing in place and _IsViewed untouched, so a failed switch does not count as
  // viewing the runes.
  if (!role) return;
  if (onChangeRole) onChangeRole(*role);
  const CharacterStaticData* row = role->CharacterStaticData();
  EngineHelper::SetTextValue(TitleName.get(), row ? row->CHAR_NAME() : std::string());
  BindGrid();
  // Bound once; later calls find the callback set and skip this.
  if (RuneSetLoopScrollRect && !RuneSetLoopScrollRect->fillCell)
    RuneSetLoopScrollRect->fillCell = [self = engine::Ref<RuneUIPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->RuneSetDisplay(cell, index);
    };
  RefreshUI();
  // Tells OnDisable that a hero's runes were really on display, so the new marks may be cleared.
  _IsViewed = true;
}

// Draws the slots, then repeats the view that is open: the position tab, the set list, or the
// runes of the last chosen set. Both rune list branches put the part filter back to "0", so a
// redraw drops a chosen part.
void RuneUIPanel::RefreshUI() {
  ShowRoleRune();
  if (_NowTabMode == eTabMode::Position) {
    ShowRunePos();
  } else if (RuneSetsObject && RuneSetsObject->activeSelf()) {
    ShowRuneSet();
  } else {
    SetRuneItems(_NowSetID.value_or(std::string()));
  }
}

// Reads the worn runes once and derives everything from that one list: slot cells, fight value,
// set lines and attribute texts. It changes no item, so it can be repeated freely.
void RuneUIPanel::ShowRoleRune() {
  std::vector<ItemData*> runes = WornRunes(_NowRoleID);
  const engine::Ref<RuneUIPanel> self(this);
  for (size_t index = 0; index < RuneItemList.size(); ++index) {
    RuneItem* cell = RuneItemList[index].get();
    if (!cell) continue;
    const int32_t part = static_cast<int32_t>(index) + 1;
    // If two worn runes share a part, the first in inventory order fills the cell, though both
    // still count in the sums below.
    const auto worn = std::find_if(runes.begin(), runes.end(), [part](const ItemData* item) { return PartOf(*item) == part; });
    if (worn != runes.end()) cell->SetData(*worn);
    else cell->SetEmpty(std::to_string(part));
    cell->onClick = [self](RuneItem* clicked) {
      if (self) self->ShowRuneInfo(clicked);
    };
  }

  const std::vector<const ItemData*> wornRunes(runes.begin(), runes.end());
  // The sum starts from a fresh AttributeData and takes in the worn runes alone, so the figures
  // are what the runes add, not the hero's full values.
  AttributeData sum;
  sum.CalculateAttr(RuneManager::AttributeData(wornRunes), 1.0f);
  EngineHelper::SetTextValue(RuneFightValue.get(), std::to_string(sum.FightValue()));

  // Empties the text of each line first, as a hero with fewer sets would otherwise keep the
  // previous hero's names. Colours are left as they were.
  for (const engine::Ref<engine::Text>& line : ActiveSetNameList) EngineHelper::SetTextValue(line.get(), "");
  size_t line = 0;
  // Writes to the next free line and moves on; once the lines are used up, further names are
  // dropped.
  auto show = [this, &line](const std::string& inName, const engine::Color& inColor) {
    if (line >= ActiveSetNameList.size()) return;
    EngineHelper::SetTextValue(ActiveSetNameList[line].get(), inName);
    EngineHelper::SetTextColor(ActiveSetNameList[line].get(), inColor);
    ++line;
  };
  for (const auto& [setID, count] : RuneManager::GetSetCount(runes)) {
    const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(setID);
    if (!set || line >= ActiveSetNameList.size()) continue;
    // Six or more runes give two lines, one in each colour; four or five give one in
    // ActiveSetColor; two or three give one in SetColor; a single rune gives none. Four of one set
    // and two of another thus fill two lines.
    if (count >= 6) {
      show(set->SetName(), ActiveSetColor);
      show(set->SetName(), SetColor);
    } else if (count >= 4) {
      show(set->SetName(), ActiveSetColor);
    } else if (count >= 2) {
      show(set->SetName(), SetColor);
    }
  }

  EngineHelper::SetTextValue(RuneAttrText_Attack.get(), std::to_string(sum.ATTACK()));
  EngineHelper::SetTextValue(RuneAttrText_HP.get(), std::to_string(sum.MAX_HP()));
  EngineHelper::SetTextValue(RuneAttrText_Defense.get(), std::to_string(sum.DEFENSE()));
  EngineHelper::SetTextValue(RuneAttrText_Critical.get(), Percent(sum.CRT_RATE()));
  EngineHelper::SetTextValue(RuneAttrText_CriticalDamage.get(), Percent(sum.CRT_DMG_Rate()));
  EngineHelper::SetTextValue(RuneAttrText_CriticalResist.get(), Percent(sum.CRT_Resist_Rate()));
  // An all-element resistance raises every element alike; light stands for it.
  EngineHelper::SetTextValue(RuneAttrText_ResistAll.get(), Percent(sum.AttributeStaticData().RESIST_LIGHT));
  EngineHelper::SetTextValue(RuneAttrText_AttackSpeed.get(), Percent(sum.ATK_SPEED()));
}

// Switches to the Kind tab and closes both info views, since no rune is in focus there. The set
// IDs are read afresh each time, so a feature switch that changed meanwhile takes effect on the
// next opening.
void RuneUIPanel::ShowRuneSet() {
  _NowTabMode = eTabMode::Kind;
  EngineHelper::SetActivity(Select_Kind.get(), true);
  EngineHelper::SetActivity(Select_Position.get(), false);
  EngineHelper::SetActivity(RuneSetsObject.get(), true);
  EngineHelper::SetActivity(RuneItemsObject.get(), false);
  EngineHelper::SetActivity(FilterBoxButton.get(), false);
  EngineHelper::SetActivity(_RuneInfoUI_Left.get(), false);
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
  _SetIDs = RuneSetStaticData::GetAllSetIDs();
  for (const engine::Ref<RuneItem>& cell : RuneItemList)
    if (cell) cell->SetSelect(false);
  for (const engine::Ref<engine::GameObject>& mark : PartObjects) EngineHelper::SetActivity(mark.get(), false);
  const AccountData* account = Account();
  const std::string versions = account ? account->VersionControlInfo : std::string();
  // Walks backwards because an erase shifts just the entries behind it, which were already
  // checked. With A, B, C and C switched off, index 2 goes first and A and B keep their places.
  for (size_t i = _SetIDs.size(); i-- > 0;) {
    const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(_SetIDs[i]);
    // A set with no static row or no version condition stays in the list.
    if (set && !set->VersionControl.empty() && !VersionControlManager::IsVersionActive(versions, set->VersionControl))
      _SetIDs.erase(_SetIDs.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (engine::RecyclingScrollList* list = RuneSetLoopScrollRect.get()) {
    // The count must be in place before the refill, or the list would be filled to the old length.
    list->totalCount = static_cast<int>(_SetIDs.size());
    list->RefillCells(0);
  }
}

void RuneUIPanel::RuneSetDisplay(engine::Transform* inCell, int inIndex) {
  // _SetIDs may have shrunk since the list last asked, so an index outside it is ignored.
  if (!inCell || inIndex < 0 || static_cast<size_t>(inIndex) >= _SetIDs.size()) return;
  const std::string& setID = _SetIDs[static_cast<size_t>(inIndex)];
  if (RuneSetItem* entry = inCell->GetComponent<RuneSetItem>()) {
    entry->SetData(setID);
    // Set again on each display, because a recycled cell may have shown another set before.
    entry->onClick = [self = engine::Ref<RuneUIPanel>(this)](const std::string& id) {
      if (self) self->SetRuneItems(id);
    };
  }
  inCell->gameObject()->set_name(setID);
}

// Replaces the set list with the bag runes of one set. It leaves _NowTabMode alone and counts on
// ShowRuneSet having put it on Kind.
void RuneUIPanel::SetRuneItems(const std::string& inSetID) {
  // Kept so that RefreshUI can come back to the same set after a redraw.
  _NowSetID = inSetID;
  EngineHelper::SetActivity(RuneSetsObject.get(), false);
  EngineHelper::SetActivity(RuneItemsObject.get(), true);
  EngineHelper::SetActivity(FilterBoxButton.get(), true);
  const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(inSetID);
  EngineHelper::SetTextValue(RuneSetDescription.get(), set ? set->SetInfo() : std::string());
  // "0" stands for no part filter. It is set before the list is rebuilt, as the rebuild goes by
  // the tab, the set and the part.
  _NowPartID = "0";
  ShwoRuneItems();
}

// Clears the slot selection and the part marks together with the filter, so cells, marks and list
// agree. Callers that want one part chosen must set it afterwards, as ShowRuneInfo does.
void RuneUIPanel::ShowRunePos() {
  _NowTabMode = eTabMode::Position;
  EngineHelper::SetActivity(Select_Kind.get(), false);
  EngineHelper::SetActivity(Select_Position.get(), true);
  EngineHelper::SetActivity(RuneSetsObject.get(), false);
  EngineHelper::SetActivity(RuneItemsObject.get(), true);
  EngineHelper::SetActivity(FilterBoxButton.get(), true);
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
  for (const engine::Ref<RuneItem>& cell : RuneItemList)
    if (cell) cell->SetSelect(false);
  for (const engine::Ref<engine::GameObject>& mark : PartObjects) EngineHelper::SetActivity(mark.get(), false);
  _NowPartID = "0";
  ShwoRuneItems();
}

void RuneUIPanel::OnChangeShowPart(engine::GameObject* inPartObject) {
  const auto found = std::find_if(PartObjects.begin(), PartObjects.end(),
                                  [inPartObject](const engine::Ref<engine::GameObject>& mark) {
                                    return inPartObject && mark.get() == inPartObject;
                                  });
  // A null or foreign object matches no mark and changes nothing.
  if (found == PartObjects.end()) return;
  const size_t index = static_cast<size_t>(found - PartObjects.begin());
  // The place in the list gives the part: the mark at index 2 filters for part "3".
  _NowPartID = std::to_string(index + 1);
  for (const engine::Ref<engine::GameObject>& mark : PartObjects) EngineHelper::SetActivity(mark.get(), false);
  EngineHelper::SetActivity(inPartObject, true);
  for (size_t i = 0; i < RuneItemList.size(); ++i)
    if (RuneItemList[i]) RuneItemList[i]->SetSelect(false);
  // The cells are a separate list that may be shorter than the marks, hence the check.
  if (index < RuneItemList.size() && RuneItemList[index]) RuneItemList[index]->SetSelect(true);
  ShwoRuneItems();
}

// Turns the part number into its mark and hands over to the other overload, so both kinds of
// button take one path. Part 1 is entry 0; numbers outside the list are ignored.
void RuneUIPanel::OnChangeShowPart(int inPart) {
  if (inPart < 1 || static_cast<size_t>(inPart) > PartObjects.size()) return;
  OnChangeShowPart(PartObjects[static_cast<size_t>(inPart - 1)].get());
}

// A click on a slot opens the position tab filtered to that slot's part, and shows its rune if it
// holds one. An empty slot still filters the list.
void RuneUIPanel::ShowRuneInfo(RuneItem* inCell) {
  if (!inCell) return;
  // The cell may be redrawn below; its rune is taken first.
  const std::optional<ItemData> rune = inCell->RuneItemData;
  const std::string part = inCell->PartID;
  // Resets selection, marks and part, so the cell and its part are applied after it.
  ShowRunePos();
  for (const engine::Ref<RuneItem>& cell : RuneItemList)
    if (cell) cell->SetSelect(false);
  inCell->SetSelect(true);
  _NowPartID = part;
  for (size_t i = 0; i < PartObjects.size(); ++i)
    EngineHelper::SetActivity(PartObjects[i].get(), std::to_string(i + 1) == _NowPartID);
  ShwoRuneItems();
  if (rune) ProcessShowRuneInfo(*rune, true);
}

// The working modes take the click over first; what follows is Normal mode, where the picked bag
// rune is compared with the worn one and the slot of its part lights up.
void RuneUIPanel::ShowRuneInfo(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  if (!item) return;
  if (_NowOperationMode == eOperationMode::AddExp) return OnAddExpIconClick(*item);
  if (_NowOperationMode == eOperationMode::BatchSell) return OnBatchSellIconClick(*inIcon);
  // A copy, so the steps below do not depend on the icon keeping its item.
  const ItemData picked = *item;
  for (ItemIconControl* icon : GridIcons()) EngineHelper::SetActivity(icon->Select.get(), false);
  if (_RuneInfoUI_Right) {
    engine::Ref<ItemIconControl> icon(inIcon);
    // Ties the right view to the icon just picked, so a lock change made in the view shows on that
    // icon and not on an earlier one.
    _RuneInfoUI_Right->onLockStageChange = [icon] {
      if (icon) icon->OnLockStageChange();
    };
  }
  ProcessShowRuneInfo(picked, false);
  const int32_t part = PartOf(picked);
  for (size_t i = 0; i < RuneItemList.size(); ++i)
    if (RuneItemList[i]) RuneItemList[i]->SetSelect(static_cast<int32_t>(i) + 1 == part);
}

// A worn rune, or a rune in the batch sale, uses the left view alone. A bag rune goes to the
// right, with the worn rune of its part on the left. That rune is read from the slot cell, so
// ShowRoleRune must have drawn the current hero.
void RuneUIPanel::ProcessShowRuneInfo(const ItemData& inItem, bool isEquiped) {
  RuneInfoUI* left = _RuneInfoUI_Left.get();
  RuneInfoUI* right = _RuneInfoUI_Right.get();
  if (isEquiped || _NowOperationMode == eOperationMode::BatchSell) {
    if (!left) return;
    left->SetData(inItem, _NowRoleID, _NowOperationMode, nullptr);
    left->gameObject()->SetActive(true);
    if (_NowOperationMode == eOperationMode::BatchSell) {
      EngineHelper::SetActivity(left->Lock.get(), false);
      EngineHelper::SetActivity(left->UnLock.get(), false);
    }
    return;
  }
  if (right) {
    right->SetData(inItem, _NowRoleID, _NowOperationMode, nullptr);
    right->gameObject()->SetActive(true);
  }
  const int32_t part = PartOf(inItem);
  const RuneItem* cell = part >= 1 && static_cast<size_t>(part) <= RuneItemList.size()
                             ? RuneItemList[static_cast<size_t>(part - 1)].get()
                             : nullptr;
  if (!left) return;
  if (cell && cell->RuneItemData) {
    left->SetData(*cell->RuneItemData, _NowRoleID, _NowOperationMode, nullptr);
    left->gameObject()->SetActive(true);
  } else {
    // With nothing worn on the part the left view closes, or an unrelated rune would seem to be
    // the one compared.
    left->gameObject()->SetActive(false);
  }
}

void RuneUIPanel::OnLeft() { ChangeRole(-1); }
void RuneUIPanel::OnRight() { ChangeRole(1); }

void RuneUIPanel::ChangeRole(int inStep) {
  GameControl* game = GameControl::Instance();
  AccountData* account = Account();
  if (!account || !game->RoleManager()) return;
  _SortRoleDatat = game->RoleManager()->SortRoleList(false);
  const auto found = std::find_if(_SortRoleDatat.begin(), _SortRoleDatat.end(),
                                  [this](const RoleData& role) { return role.StaticID == _NowRoleID; });
  if (found == _SortRoleDatat.end()) return;
  const int owned = static_cast<int>(account->RoleIDs().size());
  if (owned <= 0) return;
  const int at = static_cast<int>(found - _SortRoleDatat.begin());
  // In C++ the remainder of a negative number is negative, so the count is added and the remainder
  // taken again. With 3 heroes, stepping left from 0 gives -1, then 2, then 2; stepping right from
  // 2 gives 0.
  const int next = ((at + inStep) % owned + owned) % owned;
  if (static_cast<size_t>(next) >= _SortRoleDatat.size()) return;
  // Copied, because the callbacks run by SetData could lead to the list being sorted anew.
  const RoleData role = _SortRoleDatat[static_cast<size_t>(next)];
  _NowRoleID = role.StaticID;
  SetData(_NowRoleID);
  // SetData has already told the listener, so one step reports the same hero twice; a handler must
  // cope with that.
  if (onChangeRole) onChangeRole(role);
}

void RuneUIPanel::OnChangeRole(std::string_view inRoleID) {
  _NowRoleID = std::string(inRoleID);
  SetData(_NowRoleID);
}

void RuneUIPanel::OnAutoSell() {
  RuneSellPanel::ShowPanel([self = engine::Ref<RuneUIPanel>(this)] {
    if (self) self->RefreshUI();
  });
}

void RuneUIPanel::PlayEquipSound() { PlayOnce(EquipAudio.get(), gameObject()); }
void RuneUIPanel::PlayDestorySound() { PlayOnce(Destory_Audio.get(), gameObject()); }

void RuneUIPanel::OnMosaicEnd() {
  EngineHelper::SetActivity(_RuneInfoUI_Left.get(), false);
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
}

// Redraws without the sold rune, then ends any working mode, which also closes both info views.
void RuneUIPanel::OnSell() {
  RefreshUI();
  PlayDestorySound();
  CancelOperation();
}

std::vector<ItemIconControl*> RuneUIPanel::GridIcons() const {
  if (!ItemGridListUIControl) return {};
  return ItemGridListUIControl->ShownIcons();
}

void RuneUIPanel::CancelAllSelect() {
  for (ItemIconControl* icon : GridIcons()) EngineHelper::SetActivity(icon->Select.get(), false);
  for (const engine::Ref<RuneItem>& cell : RuneItemList)
    if (cell) cell->SetSelect(false);
}

void RuneUIPanel::CancelOperation() {
  CancelAllSelect();
  for (const engine::Ref<engine::GameObject>& go : AllOperationObjects) EngineHelper::SetActivity(go.get(), false);
  for (const engine::Ref<engine::GameObject>& go : NormalObjects) EngineHelper::SetActivity(go.get(), true);
  // Emptied in place and not replaced, since the feeding panel may be holding the same map.
  _OperationSelectItems->clear();
  // Set before the list is rebuilt, so the rebuild already runs in Normal mode.
  _NowOperationMode = eOperationMode::Normal;
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
  EngineHelper::SetActivity(_RuneInfoUI_Left.get(), false);
  EngineHelper::SetActivity(RuneUpgradePanel.get(), false);
  ShwoRuneItems();
}

void RuneUIPanel::OnEnable() {
  // The starting state is set on the first enabling alone; after that CancelOperation restores it
  // when a working mode ends.
  if (_Enabled) return;
  _Enabled = true;
  for (const engine::Ref<engine::GameObject>& go : AllOperationObjects) EngineHelper::SetActivity(go.get(), false);
  for (const engine::Ref<engine::GameObject>& go : NormalObjects) EngineHelper::SetActivity(go.get(), true);
  EngineHelper::SetTextValue(CostMoneyText.get(), "0");
}

void RuneUIPanel::OnDisable() {
  // Must run while the mode is still known; it drops the picks, so reopening starts clean.
  if (_NowOperationMode != eOperationMode::Normal) CancelOperation();
  EngineHelper::SetTextValue(RuneSetDescription.get(), LocalizationText::Get("RuneUIPanelInfo"));
  if (!_IsViewed) return;
  if (AccountData* account = Account())
    for (ItemData& item : account->Items) {
      const ItemStaticData* row = item.ItemStaticData();
      // Every rune of the account loses its mark, worn or in the bag, whether or not the filters
      // listed it. Other items keep theirs.
      if (row && row->IsRune()) item.IsNew = false;
    }
  _IsViewed = false;
}
