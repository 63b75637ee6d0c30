/*
 * Fills a scrolling list with heroes, draws a single hero or pet row, and keeps track of the hero
 * picked. SetMode leads to ResetRoleDataList, which builds RoleDataList at once from the account's
 * heroes or, for helpers, after two server answers; ShowList then makes the scroll list ask
 * DisplayItem for each visible cell. A row holds its own copy of the entry, and a click carries
 * that copy back into _NowRoleSelectItemInfo before the callbacks run. _SettingMode says what the
 * screen is for, while _ShowMode says which of the two tabs is open when helpers are offered.
 */
#include "hero/screens/RoleSettingItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "events/ExpeditionManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/RoleManager.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "items/ItemManager.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "social/FriendFightHelpManager.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <string>

namespace {

using Mode = RoleSettingUIControl::SettingMode;

// A missing root or version manager counts as switched off, so optional features stay hidden until
// both exist.
bool SwitchOn(std::string_view inVersionID) {
  ::AccountManager* root = HeroScreens::Root();
  return root && root->VersionControlManager && root->VersionControlManager->IsVersionActive(inVersionID);
}

// Gives 0 for an empty id and when there is no item manager, so a caller cannot tell "none held"
// from "not known".
int32_t Held(const std::string& inItemID) {
  ::AccountManager* root = HeroScreens::Root();
  return root && root->ItemManager && !inItemID.empty() ? root->ItemManager->GetItemCount(inItemID) : 0;
}

int32_t Money() {
  const AccountData* account = HeroScreens::Account();
  return account && account->Info ? account->Info->Money : 0;
}

// An empty path leaves the image as it is; it does not clear it.
void LoadPicture(const std::string& inPath, engine::Image* inImage) {
  if (inImage && !inPath.empty()) ItemIconControl::GetIconSrpite(inPath, inImage, nullptr);
}

}  // namespace

// The templates find handlers by these strings, so their spelling must stay as it is even if a
// method is renamed.
void RoleSettingUIControl::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<RoleSettingUIControl>();
  ComponentRegistry::Register<RoleSettingItem>();
  UIHandlers::Register<RoleSettingUIControl>("OnSwithOwnedRole", &RoleSettingUIControl::OnSwithOwnedRole);
  UIHandlers::Register<RoleSettingUIControl>("OnSwithFriendRoe", &RoleSettingUIControl::OnSwithFriendRoe);
  UIHandlers::Register<RoleSettingItem>("OnClick", &RoleSettingItem::OnClick);
}

void RoleSettingUIControl::SetMode(SettingMode inMode) {
  _SettingMode = inMode;
  SetData();
}

// Rebuilds the rows first and then deals with the helper switch and its counter. The counter is
// refreshed by a separate query whose answer does not touch the rows.
void RoleSettingUIControl::SetData() {
  // Set once and kept for later refills. The lambda holds a Ref and tests it, because the scroll
  // list may still ask for a cell after this control is gone.
  if (RecyclingScrollList && !RecyclingScrollList->fillCell) {
    engine::Ref<RoleSettingUIControl> self(this);
    RecyclingScrollList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  // In the helper mode the open tab decides: with _ShowMode at OwnedRole the list shows owned
  // heroes although _SettingMode stays RoleWithFirend. Other modes are passed through unchanged.
  if (_SettingMode == SettingMode::RoleWithFirend)
    ResetRoleDataList(_ShowMode == ShowMode::RoleWithFirend ? SettingMode::RoleWithFirend : SettingMode::OwnedRole);
  else
    ResetRoleDataList(_SettingMode);
  // Hidden before the version check, so the early return leaves no switch behind from an earlier
  // mode.
  EngineHelper::SetActivity(SwitchFriendObject.get(), false);
  if (!SwitchOn(VersionControlManager::FriendHelp)) return;
  EngineHelper::SetActivity(SwitchFriendObject.get(), _SettingMode == SettingMode::RoleWithFirend);
  ::AccountManager* root = HeroScreens::Root();
  if (!root || !root->FriendFightHelpManager) {
    RefreshFriendUse();
    return;
  }
  engine::Ref<RoleSettingUIControl> self(this);
  root->FriendFightHelpManager->QueryFriendHelpData([self](const FriendFightHelpData* inData) {
    if (!self) return;
    // A null answer erases the data held before, and the counter then falls back to 0 used.
    self->_FriendHelpData = inData ? std::optional<FriendFightHelpData>(*inData) : std::nullopt;
    self->RefreshFriendUse();
  });
}

// Shows used against allowed, for example "1/3" after one helper with a limit of 3. Without data
// the used part is 0.
void RoleSettingUIControl::RefreshFriendUse() {
  if (!UseFriendCount) return;
  const size_t used = _FriendHelpData ? _FriendHelpData->UsedAIDs.size() : 0;
  UseFriendCount->text = std::to_string(used) + "/" + std::to_string(PublicVariableStaticData::FriendHelpCount());
}

// Null stores an empty hero. Its ids are empty, and DisplayItem never matches an empty id, so no
// row is marked.
void RoleSettingUIControl::SetSelectByRole(const RoleData* inRoleData) {
  _NowRoleSelectItemInfo.FriendFightData.SetRole(inRoleData ? *inRoleData : RoleData{});
}

void RoleSettingUIControl::ResetAttribute() {
  AccountData* account = HeroScreens::Account();
  if (!account) return;
  // Works on a copy and stores it back at the end; without the SetRole below the new attributes
  // would be lost.
  RoleData hero = _NowRoleSelectItemInfo.FriendFightData.Role();
  if (hero.StaticID.empty()) return;
  hero.ResetAttribute(*account);
  _NowRoleSelectItemInfo.FriendFightData.SetRole(hero);
}

// Replaces the rows for one mode. Owned heroes are listed before it returns, helpers only once
// both queries have been answered; None leaves the present list alone.
void RoleSettingUIControl::ResetRoleDataList(SettingMode inMode) {
  if (inMode == SettingMode::None) return;
  // Outdates the questions still under way: an answer asked for at serial 4 is dropped once the
  // list has moved to 5.
  ++_ListSerial;
  // The scroll list is not told yet. Until ShowList runs it may ask for an old index, which
  // DisplayItem's range check turns away.
  RoleDataList.clear();
  ::AccountManager* root = HeroScreens::Root();
  if (inMode == SettingMode::RoleWithFirend) {
    // The rows wait for the helpers; an answer that comes after the list
    // moved on (owned heroes, another mode, a newer question) is dropped.
    ::FriendFightHelpManager* helpers = root ? root->FriendFightHelpManager.get() : nullptr;
    if (!helpers) return;
    engine::Ref<RoleSettingUIControl> self(this);
    const std::uint64_t serial = _ListSerial;
    // The serial alone is not enough: switching to None changes _SettingMode but returns before
    // the serial is raised, so the modes are compared too. The Ref is tested first, as the rest
    // reads through it.
    const auto wanted = [self, serial] {
      return self && self->_ListSerial == serial && self->_SettingMode == SettingMode::RoleWithFirend &&
             self->_ShowMode == ShowMode::RoleWithFirend;
    };
    helpers->QueryFriendHelpData([self, wanted](const FriendFightHelpData* inData) {
      if (!wanted()) return;
      self->_FriendHelpData = inData ? std::optional<FriendFightHelpData>(*inData) : std::nullopt;
      ::AccountManager* again = HeroScreens::Root();
      if (!again || !again->FriendFightHelpManager) return;
      again->FriendFightHelpManager->QueryFriendHelper([self, wanted](const GameFriendFightDataList* inList) {
        // Tested a second time, since the player can change tabs between the two answers. A null
        // list leaves the rows empty and does not redraw.
        if (!wanted() || !inList) return;
        for (const GameFriendFightData& helper : inList->List) {
          std::optional<GameFriendFightData> copy = EngineHelper::DeepClone(&helper);
          RoleSelectItemInfo entry;
          entry.FriendFightData = copy ? std::move(*copy) : helper;
          self->RoleDataList.push_back(std::move(entry));
        }
        self->ShowList();
      });
    });
    return;
  }
  const AccountData* account = HeroScreens::Account();
  // Before a login the emptied list is still drawn, so no heroes of an earlier state stay on
  // screen.
  if (!root || !root->RoleManager || !account) {
    ShowList();
    return;
  }
  const std::string leader = account->Info ? account->Info->Leader : std::string();
  // 0 stands for a mode without hit points; the two HP modes each read the rates of their own
  // scene.
  const int hpScene = inMode == SettingMode::RoleWithHP_Expedition ? ExpeditionManager::ExpeditionSceneType
                      : inMode == SettingMode::RoleWithHP_Abyss    ? ExpeditionManager::AbyssSceneType
                                                                   : 0;
  // Only AllRole passes true here, and only there is a hero without a record id marked as locked.
  for (const RoleData& hero : root->RoleManager->SortRoleList(inMode == SettingMode::AllRole)) {
    RoleSelectItemInfo entry;
    entry.FriendFightData.SetRole(hero);
    if (inMode == SettingMode::OwnedRole || inMode == SettingMode::AllRole)
      entry.IsLeader = !hero.StaticID.empty() && hero.StaticID == leader;
    if (inMode == SettingMode::AllRole) entry.IsLock = hero._id.empty();
    // In the HP modes the rate decides the lock: 0.4 leaves a hero free, 0 locks it. Without an
    // expedition manager the rate is 0, so every hero is locked.
    if (hpScene != 0) {
      entry.HPRate = root->ExpeditionManager ? root->ExpeditionManager->GetRoleHPRateByScene(hpScene, hero.StaticID)
                                             : 0.0f;
      entry.IsLock = entry.HPRate <= 0;
    }
    RoleDataList.push_back(std::move(entry));
  }
  ShowList();
}

// The count is set before the refill, so the cells are laid out for the new rows. The refill
// starts again from index 0, which drops the old scroll position.
void RoleSettingUIControl::ShowList() {
  if (!RecyclingScrollList) return;
  RecyclingScrollList->totalCount = static_cast<int>(RoleDataList.size());
  RecyclingScrollList->RefillCells(0);
}

// Brings one entry up to date with the current selection and hands it to the cell's row. The flags
// are worked out at drawing time, so a selection changed in between needs a redraw to show.
void RoleSettingUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(RoleDataList.size())) return;
  RoleSelectItemInfo& entry = RoleDataList[inIndex];
  const RoleData hero = entry.FriendFightData.Role();
  const RoleData selected = _NowRoleSelectItemInfo.FriendFightData.Role();
  // AllRole compares StaticID because heroes not owned have no record id. The other modes compare
  // _id, which also keeps a friend's hero apart from an own one of the same StaticID.
  if (AlwaysHideSelect)
    entry.IsSelect = false;
  else if (_SettingMode == SettingMode::AllRole)
    entry.IsSelect = !selected.StaticID.empty() && selected.StaticID == hero.StaticID;
  else
    entry.IsSelect = !selected._id.empty() && selected._id == hero._id;
  // Where selection marks are hidden, the chosen hero is flagged for removal instead, so IsSelect
  // and IsRemove are not both true.
  entry.IsRemove = AlwaysHideSelect && !selected._id.empty() && hero._id == selected._id;
  RoleSettingItem* row = inCell->gameObject()->GetComponent<RoleSettingItem>();
  if (!row) return;
  row->SetData(&entry, _SettingMode);
  engine::Ref<RoleSettingUIControl> self(this);
  // Assigned on each fill, as cells are reused; the Ref covers a click that arrives after the
  // control is gone.
  row->onClick = [self](RoleSettingItem* inItem) {
    if (self) self->OnRoleItemClick(inItem);
  };
  inCell->gameObject()->set_name("Role_" + hero.StaticID);
}

// Takes over the clicked row's hero, moves the mark to that row and then tells the listeners, in
// that order, so they already see the new choice.
void RoleSettingUIControl::OnRoleItemClick(RoleSettingItem* inItem) {
  if (!inItem) return;
  // A row without hero data leaves the earlier choice standing, yet the mark and the callbacks
  // below still follow the click.
  if (inItem->NowRoleInfo) _NowRoleSelectItemInfo = *inItem->NowRoleInfo;
  if (RecyclingScrollList) {
    // The marks are cleared on the rows themselves rather than by a refill, which would jump back
    // to the top.
    engine::Transform* content =
        RecyclingScrollList->content ? RecyclingScrollList->content->transform() : RecyclingScrollList->transform();
    for (RoleSettingItem* row : content->gameObject()->GetComponentsInChildren<RoleSettingItem>(true))
      EngineHelper::SetActivity(row->Select.get(), false);
  }
  // Must follow the loop, which switches off the clicked row's mark as well.
  EngineHelper::SetActivity(inItem->Select.get(), true);
  if (onChangeRoleCallBack) onChangeRoleCallBack(_NowRoleSelectItemInfo.FriendFightData.Role());
  if (OnChangeRoleUICallBack) OnChangeRoleUICallBack(inItem);
}

void RoleSettingUIControl::OnSwithOwnedRole(bool isOn) {
  // Handlers of a toggle also hear when it goes off; that half is ignored, or leaving a tab would
  // rebuild its list.
  if (!isOn) return;
  _ShowMode = ShowMode::OwnedRole;
  ResetRoleDataList(SettingMode::OwnedRole);
}

// Opens the helper tab unless the allowance is used up. With a limit of 3, a third used helper
// refuses the switch and goes back to the owned heroes. While the data has not arrived there is
// nothing to count, and the switch goes ahead.
void RoleSettingUIControl::OnSwithFriendRoe(bool isOn) {
  if (!isOn) return;
  if (_FriendHelpData &&
      static_cast<int64_t>(_FriendHelpData->UsedAIDs.size()) >= PublicVariableStaticData::FriendHelpCount()) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Friend_FightUseLimit"));
    _ShowMode = ShowMode::OwnedRole;
    ResetRoleDataList(SettingMode::OwnedRole);
    return;
  }
  // Set before the reset, because the answer is accepted only while _ShowMode says helpers.
  _ShowMode = ShowMode::RoleWithFirend;
  ResetRoleDataList(SettingMode::RoleWithFirend);
}

// Draws a hero, or an empty row for null. The entry is copied, so the row does not depend on
// RoleDataList, which is cleared on each reset.
void RoleSettingItem::SetData(const RoleSelectItemInfo* inRoleInfo, RoleSettingUIControl::SettingMode inMode) {
  _Mode = inMode;
  NowRoleInfo = inRoleInfo ? std::optional<RoleSelectItemInfo>(*inRoleInfo) : std::nullopt;
  if (!inRoleInfo) {
    SetNull();
    return;
  }
  // A row stands for a hero or a pet, not both; dropping the pet keeps RefreshRemind_Pet from
  // acting on old data.
  NowPetData.reset();
  const RoleData hero = inRoleInfo->FriendFightData.Role();
  const CharacterStaticData* row = hero.StaticID.empty() ? nullptr : CharacterStaticData::GetStaticData(hero.StaticID);
  if (row) {
    LoadPicture(row->RoleImage, RoleImage.get());
    LoadPicture(row->Image, RoleBigImage.get());
    LoadPicture(row->RarityImage, RoleImageBG.get());
  }
  // Switched off first because a reused row may come from an HP mode; the modes that need the bar
  // turn it on again.
  EngineHelper::SetActivity(HPBar.get(), false);
  if (inMode == Mode::RoleWithHP_Expedition || inMode == Mode::RoleWithHP_Abyss) {
    EngineHelper::SetActivity(Lock.get(), inRoleInfo->HPRate <= 0);
    EngineHelper::SetActivity(HPBar.get(), inRoleInfo->HPRate > 0);
    // Sets the bar without raising its change event, so drawing is not taken for input.
    if (HPBar) HPBar->SetValueWithoutNotify(inRoleInfo->HPRate);
  }
  if (inMode == Mode::OwnedRole || inMode == Mode::AllRole) {
    EngineHelper::SetActivity(LevelObject.get(), !hero._id.empty());
    // Reads NowRoleInfo, which was stored above, and settles both the lock and the reminder for
    // these modes.
    RefreshRemind_Role();
  }
  if (LevelText) LevelText->text = std::to_string(hero.Level);
  if (Name) {
    const auto& info = inRoleInfo->FriendFightData.FightAccountData.Info;
    // A friend's name is the friend's own text; it is shown, never read as
    // markup.
    Name->text = info ? MarkupText::Plain(info->Name) : std::string();
    if (info && !info->Name.empty()) {
      ::AccountManager* root = HeroScreens::Root();
      const bool isFriend = root && root->FriendManager && root->FriendManager->IsGameFriend(info->ID());
      const CustomColor* colors = Name->gameObject()->GetComponent<CustomColor>();
      // The first colour is for friends and the second for other players. If the list is too
      // short, the name keeps the colour it has.
      const size_t index = isFriend ? 0 : 1;
      if (colors && index < colors->ColorList.size()) Name->color = colors->ColorList[index];
    }
  }
  if (Leader && SwitchOn(VersionControlManager::Leader))
    EngineHelper::SetActivity(Leader->gameObject(), inRoleInfo->IsLeader);
  // The stars come from the hero's class row and their limit from the character row; with no
  // character row the limit is 0.
  if (const CharacterClassRefrenceStaticData* classRow = hero.CharacterClassRefrenceStaticData())
    ProcessStar(classRow->NowStars, row ? row->StarLimit : 0);
  EngineHelper::SetActivity(Select.get(), inRoleInfo->IsSelect);
  EngineHelper::SetActivity(Remove.get(), inRoleInfo->IsRemove);
}

// Tells whether fragments can be put to use. An owned hero is reminded about the next class, one
// not owned about being summoned. It can be called again after the holdings change, as it reads
// them afresh.
void RoleSettingItem::RefreshRemind_Role() {
  if (!Remind || !NowRoleInfo) return;
  EngineHelper::SetActivity(Lock.get(), false);
  const RoleData hero = NowRoleInfo->FriendFightData.Role();
  const AccountData* account = HeroScreens::Account();
  // Asks the account by StaticID instead of trusting the entry, so a hero gained since the row was
  // filled already counts as owned.
  const bool owned = account && !hero.StaticID.empty() && account->RoleMap.Find(hero.StaticID);
  if (owned) {
    const CharacterClassRefrenceStaticData* classRow = hero.CharacterClassRefrenceStaticData();
    // All conditions must hold: for a row costing 10 fragments and 500 money, 10 and 500 are
    // enough, 10 and 499 are not, and a hero at the highest class is never reminded.
    const bool can = classRow && Held(classRow->FragmentID) >= classRow->FragmentCount &&
                     Money() >= classRow->CostMoney && !classRow->IsMaxClass();
    EngineHelper::SetActivity(Remind.get(), can);
    return;
  }
  const CharacterStaticData* row = hero.StaticID.empty() ? nullptr : CharacterStaticData::GetStaticData(hero.StaticID);
  // Exactly one of the two shows for a hero not owned: the reminder with enough fragments,
  // otherwise the lock. A missing character row counts as not enough.
  const bool enough = row && Held(row->FragmentID) >= row->FragmentCount;
  EngineHelper::SetActivity(Remind.get(), enough);
  EngineHelper::SetActivity(Lock.get(), !enough);
}

// The pet counterpart of the hero version: it drops the hero entry first, so a click on this row
// does not change the selected hero.
void RoleSettingItem::SetData(const PetData* inPetData) {
  NowRoleInfo.reset();
  NowPetData = inPetData ? std::optional<PetData>(*inPetData) : std::nullopt;
  if (!inPetData) {
    SetNull();
    return;
  }
  const PetShowStaticData* show = inPetData->PetShowStaticData();
  const PetStaticData* row = inPetData->PetStaticData();
  if (show) {
    LoadPicture(show->IconNames, RoleImage.get());
    LoadPicture(show->RarityImage, RoleImageBG.get());
  }
  // Holding the pet's summon item is what counts as having the pet, here and in RefreshRemind_Pet.
  EngineHelper::SetActivity(LevelObject.get(), row && Held(row->SummonItem) > 0);
  if (LevelText) LevelText->text = std::to_string(inPetData->FeelLevel);
  if (const PetClassRefrenceStaticData* classRow = inPetData->PetClassRefrenceStaticData())
    ProcessStar(classRow->NowStars, row ? row->StarLimit : 0);
  RefreshRemind_Pet();
  EngineHelper::SetActivity(Select.get(), false);
  EngineHelper::SetActivity(Remove.get(), false);
  EngineHelper::SetActivity(HPBar.get(), false);
}

// Follows the same rule as for heroes, with the summon item in place of the account's hero map.
void RoleSettingItem::RefreshRemind_Pet() {
  if (!Remind || !NowPetData) return;
  EngineHelper::SetActivity(Lock.get(), false);
  const PetStaticData* row = NowPetData->PetStaticData();
  if (row && Held(row->SummonItem) > 0) {
    const PetClassRefrenceStaticData* classRow = NowPetData->PetClassRefrenceStaticData();
    const AccountData* account = HeroScreens::Account();
    // The highest class of a pet depends on the account's version info; without an account an
    // empty text is passed.
    const std::string versions = account ? account->VersionControlInfo : std::string();
    const bool can = classRow && Held(classRow->FragmentID) >= classRow->FragmentCount &&
                     Money() >= classRow->CostMoney && !classRow->IsMaxClass(versions);
    EngineHelper::SetActivity(Remind.get(), can);
    return;
  }
  // A pet not held shows either the reminder or the lock, depending on its fragments.
  const bool enough = row && Held(row->FragmentID) >= row->FragmentCount;
  EngineHelper::SetActivity(Remind.get(), enough);
  EngineHelper::SetActivity(Lock.get(), !enough);
}

// Draws the row as an empty slot, with the placeholder picture in both sizes and no level, stars,
// marks or HP bar.
void RoleSettingItem::SetNull() {
  LoadPicture(std::string(NullImage), RoleImage.get());
  LoadPicture(std::string(NullImage), RoleBigImage.get());
  EngineHelper::SetActivity(LevelObject.get(), false);
  ProcessStar(0, 0);
  EngineHelper::SetActivity(Select.get(), false);
  EngineHelper::SetActivity(Remove.get(), false);
  EngineHelper::SetActivity(HPBar.get(), false);
}

void RoleSettingItem::ProcessStar(int inNowStars, int inMaxStars) {
  // The star widget is made on first use and kept, so a reused row only gets new numbers. Without
  // a prefab or a widget no stars are drawn.
  if (!IconStarControl && IconStarControlPrefab) {
    // Whatever the template placed under the anchor goes first, or it would show together with the
    // new widget.
    EngineHelper::DestroyAllChild(IconStarAnchor.get());
    if (engine::GameObject* star = FileSystem::InstantiateObject(IconStarControlPrefab.get())) {
      // False keeps the prefab's local placement, so the stars sit relative to the anchor.
      if (IconStarAnchor) star->transform()->SetParent(IconStarAnchor->transform(), false);
      EngineHelper::SetActivity(star, true);
      IconStarControl = star->GetComponent<::IconStarControl>();
    }
  }
  if (IconStarControl) IconStarControl->SetData(inNowStars, inMaxStars);
}

// Rows without a listener ignore the press, as on the player card, which fills its rows without
// setting onClick.
void RoleSettingItem::OnClick() {
  if (onClick) onClick(this);
}
