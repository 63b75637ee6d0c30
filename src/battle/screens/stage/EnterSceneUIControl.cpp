/*
 * Fills the team-selection panel from a stage id, the remembered team and the owned items, and
 * turns clicks into changes of the four hero-and-pet slots. Reset runs the filling steps, which
 * look the stage row up through EnterSceneID, so that id has to be set first. A click marks a
 * slot, records it in CurrentSelectRole and opens a picker. The picker's answer finds the slot by
 * its mark, changes it, and SaveNowRoleSetting writes the team to StageControl, where the next
 * Reset reads it back. Work outside the panel goes through StageEntryServices hooks, each tested
 * before it is called.
 */
#include "battle/screens/stage/EnterSceneUIControl.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIEvent.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "pets/model/N_EquipPetData.h"
#include "pets/model/PetData.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <set>

namespace {

using eType = SceneStaticData::eType;

// Null until a game with an account manager exists. Callers treat that as owning nothing, so the
// panel can be filled without an account.
const ItemManager* Items() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->ItemManager() : nullptr;
}

// The first owned stack's count; none counts 0.
int OwnedCount(std::string_view inItemID) {
  const ItemManager* items = Items();
  const ItemData* item = items ? items->GetItemByID(inItemID) : nullptr;
  return item ? item->Count : 0;
}

// A layout may leave a text out; such a field is skipped.
void SetText(engine::Text* inText, const std::string& inValue) {
  if (inText) inText->text = inValue;
}

// The fallback hero when no team is remembered. Without an account or any hero it is empty, which
// SetRole takes as an empty slot.
std::string FirstRoleID(const AccountData* inAccount) {
  if (!inAccount) return std::string();
  const std::vector<std::string> ids = inAccount->RoleIDs();
  return ids.empty() ? std::string() : ids.front();
}

}  // namespace

// The row is looked up on each call instead of being cached, so a table reload can't leave the
// panel with a stale pointer.
const SceneStaticData* EnterSceneUIControl::EnterSceneStaticData() const {
  return SceneStaticData::GetStaticData(EnterSceneID);
}

// Null clears the stage. The display steps then find no row and return early or show their empty
// form.
void EnterSceneUIControl::SetEnterSceneStaticData(const SceneStaticData* inStaticData) {
  EnterSceneID = inStaticData ? inStaticData->ID : std::string();
}

SceneStaticData* EnterSceneUIControl::Scene() const { return SceneStaticData::GetStaticData(EnterSceneID); }

// Null both for an index outside the layout's list and for an entry that is not set, so a layout
// with fewer than four slots works as long as callers test the result.
EnterSceneSelectRolePetControl* EnterSceneUIControl::Slot(int inIndex) const {
  if (inIndex < 0 || inIndex >= static_cast<int>(RoleUIs.size())) return nullptr;
  return RoleUIs[static_cast<size_t>(inIndex)].get();
}

::AccountData* EnterSceneUIControl::AccountData() const {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountData() : nullptr;
}

bool EnterSceneUIControl::IsShow() {
  const CanvasControl* canvas = CanvasControl::Instance();
  return canvas && canvas->IsPanelShow(Name);
}

void EnterSceneUIControl::ShowSelectUIByPreFight(const SceneStaticData* inScene,
                                                 std::function<void(bool)> inCallback) {
  // Without a canvas no panel can open, so the caller is answered false at once instead of being
  // left waiting.
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(false);
    return;
  }
  // The id is copied because the panel arrives asynchronously, and the row behind inScene may be
  // gone by then.
  const std::string sceneID = inScene ? inScene->ID : std::string();
  canvas->ShowPanelAsync<EnterSceneUIControl>(std::string(Name), [sceneID, inCallback](EnterSceneUIControl* panel) {
    if (!panel) {
      if (inCallback) inCallback(false);
      return;
    }
    // A caller still waiting on the reused panel hears it was closed.
    if (std::function<void(bool)> earlier = std::move(panel->_Callback)) earlier(false);
    // Both fields must be in place before Reset: it fills from the id, and it looks at _Callback
    // to decide whether the hero-screen button comes back.
    panel->EnterSceneID = sceneID;
    panel->_Callback = inCallback;
    panel->Reset();
    // Comes after Reset, which shows this button again when the caller passed no callback.
    EngineHelper::SetActivity(panel->TeamButton.get(), false);
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
  });
}

void EnterSceneUIControl::ProcessPVE() {
  // IsShow is true only with a live canvas, which is why the next line uses the instance without a
  // test.
  if (!IsShow()) return;
  CanvasControl::Instance()->GetPanelAsync<EnterSceneUIControl>(std::string(Name), false, [](EnterSceneUIControl* panel) {
    if (!panel) return;
    // Dropped before the panel is hidden; otherwise OnDisable would answer the pick-only caller
    // with false.
    panel->_Callback = nullptr;
    panel->EquipPet();
    panel->gameObject()->SetActive(false);
  });
}

void EnterSceneUIControl::Awake() {
  gameObject()->set_name(std::string(kTypeName));
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), TextSource::Get("UI_SelectRole_Title"));
  // The pet picker, when it comes, reports a pick through OnChangePet.
}

void EnterSceneUIControl::OnEnable() {
  // Continuous fighting forces story skipping. With the continuous toggle on and a stored skip
  // value of 0, the skip toggle still shows on, while the stored value stays 0.
  const bool continuous = ContinuousFightToggle && ContinuousFightToggle->isOn();
  const bool skip = continuous || engine::PlayerPrefs::GetInt(SkipStoryKey) != 0;
  if (SkipStoryToggle) SkipStoryToggle->SetIsOnWithoutNotify(skip);
  EngineHelper::SetActivity(SkipStorySelect.get(), SkipStoryToggle ? SkipStoryToggle->isOn() : skip);
  // The double-item marks do not carry over from one showing to the next.
  for (const DoubleItem& item : DoubleItems()) EngineHelper::SetActivity(item.Select, false);
  // The pets are copied by value, so this refill ends the life of pointers that GetPetData handed
  // out earlier.
  _PetDataList.clear();
  if (const ItemManager* items = Items())
    for (const ItemData* pet : items->GetAllPet())
      if (pet) _PetDataList.push_back(*pet);
  HidePickers();
  DisplayDoubleItemCount();
  DisplayMoppingInfo();
}

void EnterSceneUIControl::OnDisable() {
  // The callback is moved out and the field cleared before the call, so it runs at most once, even
  // if the caller opens or hides the panel from inside it. The explicit null is needed because a
  // moved-from std::function has no guaranteed state.
  if (std::function<void(bool)> callback = std::move(_Callback)) {
    _Callback = nullptr;
    callback(false);
  }
}

// Hides the two picker objects and nothing more. The slots' marks and CurrentSelectRole are left
// to the caller.
void EnterSceneUIControl::HidePickers() {
  EngineHelper::SetActivity(RoleSettingUIControl.get(), false);
  EngineHelper::SetActivity(PetSelectListControl.get(), false);
}

void EnterSceneUIControl::Reset() {
  DisplayStarConditions();
  SceneStaticData* scene = Scene();
  SetText(SceneName.get(), scene ? scene->SceneName() : std::string());
  if (Elem) {
    // Only the first boss element is shown. With no stage or an empty list the icon is hidden, so
    // the reused panel can't keep the previous stage's element.
    const bool hasElement = scene && !scene->BossTypeList().empty();
    if (hasElement)
      ItemIconControl::GetIconSrpite(ItemIconControl::GetIconElementSprites(scene->BossTypeList().front()), Elem.get(),
                                     nullptr);
    EngineHelper::SetActivity(Elem->gameObject(), hasElement);
  }
  ProcessInitExpeditionSceneInfo();
  InitAllRole();
  InitAllPet();
  // The slots' handlers capture a Ref and test it before use instead of relying on a bare this.
  // They are assigned afresh on each Reset, so repeated calls do not stack handlers.
  engine::Ref<EnterSceneUIControl> self(this);
  for (const auto& slot : RoleUIs) {
    if (!slot) continue;
    slot->onClickPet = [self](EnterSceneSelectRolePetControl* s) {
      if (self) self->OnClickSelectPet(s);
    };
    slot->onClickRole = [self](EnterSceneSelectRolePetControl* s) {
      if (self) self->OnClickSelectRole(s);
    };
  }

  // With no stage the type is None and helpers is false: P1 and P2 stay enabled while both helper
  // slots are disabled. KingBattle differs in that P2 is disabled as well.
  const eType type = scene ? scene->Type() : eType::None;
  const bool helpers = scene && scene->IsAllCharacter != SceneStaticData::NoAllAI;
  if (auto* p1 = Slot(RoleIndex1)) p1->SetEnable(true);
  if (auto* p2 = Slot(RoleIndex2)) p2->SetEnable(type != eType::KingBattle);
  if (auto* h1 = Slot(HelperIndex1)) h1->SetEnable(helpers);
  if (auto* h2 = Slot(HelperIndex2)) {
    h2->SetEnable(helpers);
    GameControl* game = GameControl::Existing();
    const VersionControlManager* versions = game && game->AccountManager ? game->VersionControlManager() : nullptr;
    // A friend's hero needs both the FriendHelp version switch and a Normal or Elite stage. The
    // flag is written on each Reset, so a value from the previous stage does not linger, and
    // OnClickSelectRole reads it to choose the picker's mode.
    h2->IsUseFriend = versions && versions->IsVersionActive(VersionControlManager::FriendHelp) &&
                      (type == eType::Normal || type == eType::Elite);
  }

  InitMode();
  DisplayEnergy();
  DisplayDoubleItemCount();
  DisplayMoppingInfo();
  if (const auto& init = StageEntryServices::Current().Pickers.InitPetList; init && PetSelectListControl)
    init(PetSelectListControl.get(), true);
  // Pick-only mode hides the hero-screen button; a stage-entry opening on
  // the reused panel needs it back.
  if (!_Callback) EngineHelper::SetActivity(TeamButton.get(), true);
}

void EnterSceneUIControl::InitMode() {
  const SceneStaticData* scene = Scene();
  if (!scene) return;
  // Starts from the default each time, because the reused panel may still hold the mode of an
  // Expedition or Abyss stage. With no stage the earlier mode is kept.
  _Mode = SettingMode::OwnedRole;
  if (scene->Type() == eType::Expedition) _Mode = SettingMode::RoleWithHP_Expedition;
  if (scene->Type() == eType::Abyss) _Mode = SettingMode::RoleWithHP_Abyss;
}

void EnterSceneUIControl::DisplayStarConditions() {
  const std::string& id = EnterSceneID;
  // Condition 1 stands for the whole set: if the stage has no such row, the star block is hidden
  // and nothing else is filled.
  const StarConditionStaticData* first = StarConditionStaticData::GetStaticData(id, 1);
  if (!first) {
    EngineHelper::SetActivity(StarParentObj.get(), false);
    return;
  }
  if (!first->SceneID.empty()) EngineHelper::SetActivity(StarParentObj.get(), true);
  const SceneData* record = StageControl::GetSceneData(id);
  // A stage with no record yet shows its three conditions as unmet.
  const std::string stars = record ? record->StarString : std::string("000");
  // A stored star string may be longer than the layout's rows.
  const size_t rows = std::min(stars.size(), StarConditionList.size());
  for (size_t i = 0; i < rows; ++i) {
    StarConditionControl* row = StarConditionList[i].get();
    if (!row) continue;
    // Conditions count from 1 while the string counts from 0. With "101", characters 0 and 2 mark
    // conditions 1 and 3 as met and condition 2 as unmet.
    row->SetCondition(StarConditionStaticData::GetConditionString(id, static_cast<int32_t>(i + 1)), "", stars[i] == '1',
                      true);
  }
}

void EnterSceneUIControl::DisplayEnergy() {
  const SceneStaticData* scene = Scene();
  if (!scene) return;
  // The price of one run, worked out from the stage's record. The larger labels are plain
  // multiples: a price of 6 shows as 6, 18 and 60.
  const long long one = scene->GetEnergy(StageControl::GetSceneData(scene->ID), 1);
  SetText(MoppingUpEnergy_1.get(), std::to_string(one));
  SetText(MoppingUpEnergy_3.get(), std::to_string(one * 3));
  SetText(MoppingUpEnergy_10.get(), std::to_string(one * 10));
}

// Built anew on each call from raw pointers into the layout, so use the list at once and don't
// store it. Entries may hold null objects.
std::vector<EnterSceneUIControl::DoubleItem> EnterSceneUIControl::DoubleItems() const {
  return {
      {MoneyDoubleSelect.get(), MoneyDoubleDisable.get(), MoneyDoubleItemCount.get(), ItemStaticData::MoneyDoubleItemID},
      {ExpDoubleSelect.get(), ExpDoubleDisable.get(), ExpDoubleItemCount.get(), ItemStaticData::ExpDoubleItemID},
      {ItemDoubleSelect.get(), ItemDoubleDisable.get(), ItemDoubleItemCount.get(), ItemStaticData::ItemDoubleItemID},
  };
}

void EnterSceneUIControl::DisplayDoubleItemCount() {
  const SceneStaticData* scene = Scene();
  if (!scene) return;
  for (const DoubleItem& item : DoubleItems()) {
    const std::string text = "X" + std::to_string(OwnedCount(item.ItemID));
    SetText(item.Count, text);
    // With none owned, the mark is taken off and the cover put on, whatever the stage allows. With
    // some owned, the cover depends on the stage alone and the player's mark is left as it is, so
    // a refresh doesn't undo a choice.
    if (text == "X0") {
      EngineHelper::SetActivity(item.Select, false);
      EngineHelper::SetActivity(item.Disable, true);
    } else {
      EngineHelper::SetActivity(item.Disable, !scene->CanUseDoubleItem);
    }
  }
  if (!ContinuousFightToggle) return;
  // The panel's own settings are not the player's choice: the stored
  // preference stays as the player left it.
  if (scene->CanContinue) {
    ContinuousFightToggle->interactable = true;
    // On needs both a stage with an Activity and a non-zero preference. A stored 1 on a stage
    // whose Activity is empty therefore shows the toggle off but still clickable.
    ContinuousFightToggle->SetIsOnWithoutNotify(!scene->Activity.empty() &&
                                                engine::PlayerPrefs::GetInt(ContinuousFightKey) != 0);
  } else {
    ContinuousFightToggle->SetIsOnWithoutNotify(false);
    ContinuousFightToggle->interactable = false;
  }
}

void EnterSceneUIControl::DisplayMoppingInfo() {
  const SceneStaticData* scene = Scene();
  if (!scene) return;
  // These objects are covers, hence the negation: a cover shows when the stage does not allow that
  // number of runs.
  EngineHelper::SetActivity(MoppingUpDisable_1.get(), !scene->CanPassCard);
  EngineHelper::SetActivity(MoppingUpDisable_3.get(), !scene->CanPass3Time());
  EngineHelper::SetActivity(MoppingUpDisable_10.get(), !scene->CanPass10Time());
  const ItemStaticData* row = ItemStaticData::GetStaticData(ItemStaticData::MoppingUpItemID);
  // The name and count are joined without a space, so 5 owned reads as the name followed by "X5".
  // If the item has no row, "X5" stands alone.
  SetText(MoppingUpItemCount.get(), (row ? row->ItemName() : std::string()) + "X" +
                                        std::to_string(OwnedCount(ItemStaticData::MoppingUpItemID)));
}

void EnterSceneUIControl::ProcessInitExpeditionSceneInfo() {
  const SceneStaticData* scene = Scene();
  const bool expedition = scene && scene->Type() == eType::Expedition;
  // Exactly one of the two information blocks is asked to show, and both are set each time because
  // the panel is reused for stages of either kind.
  EngineHelper::SetActivity(NormalSceneInfoRoot.get(), !expedition);
  EngineHelper::SetActivity(ExpeditionSceneUI.get(), expedition);
  if (!expedition) return;
  if (const auto& fill = StageEntryServices::Current().ExpeditionManager.SetSceneInfo; fill && ExpeditionSceneUI)
    fill(ExpeditionSceneUI.get(), *scene);
}

void EnterSceneUIControl::InitAllRole() {
  // All slots are emptied first, so heroes from the previous stage don't remain where nothing is
  // remembered.
  for (const auto& slot : RoleUIs)
    if (slot) slot->SetRole(std::string());
  const SceneStaticData* scene = Scene();
  const ::AccountData* account = AccountData();
  if (scene && scene->Type() == eType::KingBattle) {
    // KingBattle keeps its own remembered hero and fills P1 alone. The return also skips the two
    // adjustments at the end, which concern the ordinary team.
    const std::string saved = StageControl::LastPVPP1Genre();
    if (auto* p1 = Slot(RoleIndex1)) p1->SetRole(saved.empty() ? FirstRoleID(account) : saved);
    return;
  }
  const std::string saved[] = {StageControl::LastP1Genre(), StageControl::LastP2Genre(), StageControl::LastH1Genre(),
                               StageControl::LastH2Genre()};
  bool any = false;
  // The array order must match RoleIndex1 to HelperIndex2, that is 0 to 3. One remembered hero in
  // any position sets the flag: with just H1 saved, P1 stays empty here and gets no default.
  for (int i = 0; i < 4; ++i) {
    if (saved[i].empty()) continue;
    any = true;
    if (auto* slot = Slot(i)) slot->SetRole(saved[i]);
  }
  if (!any && scene && scene->IsRoleHPSaveScene())
    if (auto* p1 = Slot(RoleIndex1)) p1->SetRole(FirstRoleID(account));
  // Order matters: the hit-point check comes last so that it also covers a hero placed by the
  // default or by ProcessInitNetPVE.
  ProcessInitNetPVE();
  ProcessExpeditionInitAllRole();
}

void EnterSceneUIControl::ProcessInitNetPVE() {
  const SceneStaticData* scene = Scene();
  const ActivityStaticData* activity = scene ? scene->ActivityStaticData() : nullptr;
  if (!activity || !activity->CanPVE) return;
  // A remembered P1 or P2 hero wins over the automatic choice; remembered helpers alone do not
  // stop it.
  if (!StageControl::LastP1Genre().empty() || !StageControl::LastP2Genre().empty()) return;
  const ::AccountData* account = AccountData();
  EnterSceneSelectRolePetControl* p1 = Slot(RoleIndex1);
  if (!account || !p1) return;
  const std::vector<std::string> remembered = StageControl::GetCharacterGenres();
  for (const auto& [id, role] : account->RoleMap) {
    // Takes the first hero in RoleMap order whose StaticID is not among the remembered genres. If
    // all of them are, P1 keeps what it had.
    if (std::find(remembered.begin(), remembered.end(), role.StaticID) != remembered.end()) continue;
    p1->SetRole(id);
    return;
  }
}

void EnterSceneUIControl::ProcessExpeditionInitAllRole() {
  const SceneStaticData* scene = Scene();
  if (!scene || !scene->IsRoleHPSaveScene()) return;
  const auto& rate = StageEntryServices::Current().ExpeditionManager.GetRoleHPRateByScene;
  for (const auto& slot : RoleUIs) {
    if (!slot) continue;
    const std::string genre = slot->RoleGenre();
    if (genre.empty()) continue;
    // Without the hook the rate counts as 0, so each filled slot is emptied. With it, a hero at
    // 0.35 stays and one at 0 is taken out. This changes the slots, not the remembered team.
    const float left = rate ? rate(static_cast<int>(scene->Type()), genre) : 0.0f;
    if (left <= 0) slot->SetRole(std::string());
  }
}

void EnterSceneUIControl::InitAllPet() {
  // Mirrors InitAllRole: clear all slots, then KingBattle restores P1's pet from its own memory,
  // and other stages restore four pets by slot index.
  for (const auto& slot : RoleUIs)
    if (slot) slot->SetPet(std::string());
  const SceneStaticData* scene = Scene();
  if (scene && scene->Type() == eType::KingBattle) {
    const std::string saved = StageControl::LastPVPP1PetID();
    if (auto* p1 = Slot(RoleIndex1); p1 && !saved.empty()) p1->SetPet(saved);
    return;
  }
  const std::string saved[] = {StageControl::LastP1PetID(), StageControl::LastP2PetID(), StageControl::LastH1PetID(),
                               StageControl::LastH2PetID()};
  for (int i = 0; i < 4; ++i)
    if (auto* slot = Slot(i); slot && !saved[i].empty()) slot->SetPet(saved[i]);
}

bool EnterSceneUIControl::ReleaseSelection(EnterSceneSelectRolePetControl* inSlot, bool inPet) {
  EnterSceneSelectRolePetControl* current = CurrentSelectRole.get();
  if (!current) return false;
  // Say P1's hero mark is on. Clicking P1's hero again clears it, hides the pickers and returns
  // true. Clicking P1's pet clears nothing here and returns false, and the caller switches the
  // marks. Clicking H1 clears P1's marks and returns false, so the caller goes on to mark H1. This
  // keeps one slot marked at a time, which the pickers' answers depend on.
  const bool sameMark = current == inSlot && (inPet ? current->SelectPet() : current->SelectRole());
  if (current != inSlot || sameMark) {
    current->SetSelectRole(false);
    current->SetSelectPet(false);
  }
  if (!sameMark) return false;
  CurrentSelectRole = nullptr;
  HidePickers();
  return true;
}

void EnterSceneUIControl::OnClickSelectRole(EnterSceneSelectRolePetControl* inSlot) {
  if (!inSlot || ReleaseSelection(inSlot, /*inPet=*/false)) return;
  CurrentSelectRole = inSlot;
  // The mark must be set before ShowSelectRoleList, which searches the slots for it to tell the
  // picker which hero is current.
  inSlot->SetSelectRole(true);
  inSlot->SetSelectPet(false);
  ShowSelectRoleList(inSlot->IsUseFriend ? SettingMode::RoleWithFirend : SettingMode::None);
  EngineHelper::SetActivity(PetSelectListControl.get(), false);
}

void EnterSceneUIControl::OnClickSelectPet(EnterSceneSelectRolePetControl* inSlot) {
  if (!inSlot || ReleaseSelection(inSlot, /*inPet=*/true)) return;
  // Set before ShowSelectPetList, which reads the current pet from CurrentSelectRole, not from the
  // marks.
  CurrentSelectRole = inSlot;
  inSlot->SetSelectPet(true);
  inSlot->SetSelectRole(false);
  EngineHelper::SetActivity(RoleSettingUIControl.get(), false);
  ShowSelectPetList();
}

void EnterSceneUIControl::ShowSelectRoleList(SettingMode forceChangeMode) {
  const StageEntryServices::PickerHooks& pickers = StageEntryServices::Current().Pickers;
  for (const auto& slot : RoleUIs) {
    if (!slot || !slot->SelectRole()) continue;
    const ::GameFriendFightData* copy = slot->GameFriendFightData();
    // An empty slot passes a default RoleData, so the picker isn't left on a previous slot's hero.
    // The pointer given to the hook refers to this local copy and is valid only during the call.
    const RoleData role = copy ? copy->Role() : RoleData{};
    if (pickers.SetSelectByRole && RoleSettingUIControl) pickers.SetSelectByRole(RoleSettingUIControl.get(), &role);
    break;
  }
  // The hero picker reports a pick with the row's hero and whether its lock
  // shows.
  if (::RoleSettingUIControl* picker =
          RoleSettingUIControl ? RoleSettingUIControl->GetComponent<::RoleSettingUIControl>() : nullptr) {
    engine::Ref<EnterSceneUIControl> self(this);
    picker->OnChangeRoleUICallBack = [self](RoleSettingItem* inRow) {
      if (!self || !inRow || !inRow->NowRoleInfo) return;
      self->OnChangeRoleCallBack(*inRow->NowRoleInfo, inRow->Lock && inRow->Lock->activeSelf());
    };
  }
  EngineHelper::SetActivity(RoleSettingUIControl.get(), true);
  // None means no override, so the stage's own mode from InitMode applies. A slot that takes
  // friends passes RoleWithFirend instead.
  const SettingMode mode = forceChangeMode == SettingMode::None ? _Mode : forceChangeMode;
  if (pickers.SetMode && RoleSettingUIControl) pickers.SetMode(RoleSettingUIControl.get(), static_cast<int>(mode));
}

void EnterSceneUIControl::ShowSelectPetList() {
  const StageEntryServices::PickerHooks& pickers = StageEntryServices::Current().Pickers;
  const EnterSceneSelectRolePetControl* slot = CurrentSelectRole.get();
  if (PetSelectListControl) {
    // The current pet is handed over before the list is rebuilt. An empty id stands for a slot
    // without a pet.
    if (pickers.SetSelectPet && slot) pickers.SetSelectPet(PetSelectListControl.get(), slot->PetID());
    if (pickers.InitPetList) pickers.InitPetList(PetSelectListControl.get(), true);
  }
  EngineHelper::SetActivity(PetSelectListControl.get(), true);
}

// Places, moves or removes a hero. If P1 holds A and P2, holding B, is marked, picking A empties
// P1 and puts A in P2; B leaves the team, as this is a move and not a swap. Picking B instead
// empties P2. A locked row changes nothing and leaves the picker open.
void EnterSceneUIControl::OnChangeRoleCallBack(const RoleSelectItemInfo& inInfo, bool inIsLocked) {
  if (inIsLocked) return;
  const ::GameFriendFightData& entry = inInfo.FriendFightData;
  const std::string picked = entry.Role()._id;
  const auto holds = [&picked](const EnterSceneSelectRolePetControl& slot) {
    const ::GameFriendFightData* copy = slot.GameFriendFightData();
    // Compares the hero record's _id, not its genre, so two records of the same genre count as
    // different heroes. The genre test keeps an emptied slot from matching.
    return copy && !slot.RoleGenre().empty() && copy->Role()._id == picked;
  };
  for (const auto& ref : RoleUIs) {
    EnterSceneSelectRolePetControl* slot = ref.get();
    if (!slot) continue;
    if (slot->SelectRole()) {
      if (holds(*slot))
        slot->SetRole(std::string());
      else
        slot->SetRole(entry);
    } else if (holds(*slot)) {
      slot->SetRole(std::string());
    }
  }
  SaveNowRoleSetting();
  HidePickers();
}

void EnterSceneUIControl::OnChangePet(const PetData& inPet) { SetPetID(inPet.PetID); }

void EnterSceneUIControl::SetPetID(const std::string& inPetID) {
  for (const auto& ref : RoleUIs) {
    EnterSceneSelectRolePetControl* slot = ref.get();
    if (!slot) continue;
    if (slot->SelectPet()) {
      // Picking the pet the slot already has takes it off. Any other slot holding the picked pet
      // loses it below, so one pet never ends up in two slots. An empty id, as OnRemovePet passes,
      // simply clears the marked slot.
      slot->SetPet(slot->PetID() == inPetID ? std::string() : inPetID);
      slot->SetSelectPet(false);
    } else if (slot->PetID() == inPetID) {
      slot->SetPet(std::string());
    }
  }
  SaveNowRoleSetting();
  HidePickers();
}

void EnterSceneUIControl::OnRemoveRole() {
  // The slot is found by its hero mark; with no slot marked this does nothing.
  for (const auto& slot : RoleUIs)
    if (slot && slot->SelectRole()) slot->SetRole(std::string());
}

void EnterSceneUIControl::OnCloseSelectRolePet() {
  // The marks and CurrentSelectRole are cleared together. If the reference stayed, the next click
  // would be compared with a selection that is already closed.
  if (EnterSceneSelectRolePetControl* current = CurrentSelectRole.get()) {
    current->SetSelectRole(false);
    current->SetSelectPet(false);
    CurrentSelectRole = nullptr;
  }
  HidePickers();
}

void EnterSceneUIControl::SaveNowRoleSetting() {
  const auto genre = [this](int i) {
    const EnterSceneSelectRolePetControl* slot = Slot(i);
    return slot ? slot->RoleGenre() : std::string();
  };
  const auto pet = [this](int i) {
    const EnterSceneSelectRolePetControl* slot = Slot(i);
    return slot ? slot->PetID() : std::string();
  };
  const SceneStaticData* scene = Scene();
  // KingBattle writes to its own set of values and returns, so choosing a hero there does not
  // overwrite the ordinary team.
  if (scene && scene->Type() == eType::KingBattle) {
    StageControl::SetLastPVPTeamSet(0);
    StageControl::SetLastPVPP1Genre(genre(RoleIndex1));
    StageControl::SetLastPVPP1PetID(pet(RoleIndex1));
    return;
  }
  StageControl::SetLastTeamSet(0);
  StageControl::SetLastP1Genre(genre(RoleIndex1));
  StageControl::SetLastP2Genre(genre(RoleIndex2));
  StageControl::SetLastH1Genre(genre(HelperIndex1));
  StageControl::SetLastH2Genre(genre(HelperIndex2));
  // A friend's hero is lent for one stage; it is not the player's to
  // remember. Its pet is the player's own, and is.
  if (const EnterSceneSelectRolePetControl* h2 = Slot(HelperIndex2); h2 && !h2->RoleGenre().empty()) {
    // The copy is read without a null test, relying on a slot with a genre also having its
    // GameFriendFightData.
    const std::string recordID = h2->GameFriendFightData()->Role()._id;
    const ::AccountData* account = AccountData();
    bool owned = false;
    if (account)
      for (const auto& [id, role] : account->RoleMap) owned |= role._id == recordID;
    // Overwrites the H2 genre written above, so this has to come after it. With no account no
    // record counts as owned, and the genre is cleared too.
    if (!owned) StageControl::SetLastH2Genre(std::string());
  }
  StageControl::SetLastP1PetID(pet(RoleIndex1));
  StageControl::SetLastP2PetID(pet(RoleIndex2));
  StageControl::SetLastH1PetID(pet(HelperIndex1));
  StageControl::SetLastH2PetID(pet(HelperIndex2));
}

void EnterSceneUIControl::EquipPet() {
  N_EquipPetData request;
  for (const auto& slot : RoleUIs) {
    if (!slot) continue;
    const std::string genre = slot->RoleGenre();
    if (genre.empty()) continue;
    // The request is keyed by hero genre and carries the pet item's UID, not the pet id. A hero
    // without a pet is still entered, with an empty UID; a slot without a hero is left out along
    // with its pet.
    request.EquipMap[genre] = GetPetItemUID(slot->PetID());
  }
  // Sent through the equipment requests' pet call once they have one.
  if (const auto& equip = StageEntryServices::Current().EquipmentManager.EquipPet) equip(request, [] {});
}

void EnterSceneUIControl::FixRolePetDuplicate() {
  const ::AccountData* account = AccountData();
  const std::string playerID = account ? account->ID() : std::string();
  std::set<std::string> genres;
  std::set<std::string> pets;
  // Earlier slots win, in the order P1, P2, H1, H2: if P1 and H1 have the same pet, H1 loses it.
  // Heroes and pets are checked separately, so a slot can lose one and keep the other. Repeated
  // empty values just clear slots that are already empty.
  for (const auto& ref : RoleUIs) {
    EnterSceneSelectRolePetControl* slot = ref.get();
    if (!slot) continue;
    const ::GameFriendFightData* copy = slot->GameFriendFightData();
    const std::string owner = copy ? copy->FightAccountData.ID() : std::string();
    // A slot whose hero belongs to another account is passed over whole, so a friend's hero may
    // share a genre with one of the player's own.
    if (!owner.empty() && owner != playerID) continue;
    if (!genres.insert(slot->RoleGenre()).second) slot->SetRole(std::string());
    if (!pets.insert(slot->PetID()).second) slot->SetPet(std::string());
  }
}

// Searches the copies taken by OnEnable, not the live inventory. The result points into that list,
// so don't keep it past the next showing.
const ItemData* EnterSceneUIControl::GetPetData(const std::string& inPetID) const {
  for (const ItemData& item : _PetDataList)
    if (item.PetData && item.PetData->PetID == inPetID) return &item;
  return nullptr;
}

// Empty when the id is empty or the pet is not in the list; EquipPet sends that as a hero without
// a pet.
std::string EnterSceneUIControl::GetPetItemUID(const std::string& inPetID) const {
  const ItemData* item = GetPetData(inPetID);
  return item ? item->UID() : std::string();
}

void EnterSceneUIControl::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<EnterSceneUIControl>();
  ComponentRegistry::Register<EnterSceneSelectRolePetControl>();
  ::RoleSettingUIControl::RegisterTypes();
  // The strings are the handler names the template refers to, so renaming one here means changing
  // the template as well. The C++ method may have another name, as OnClickDoubleItem shows by
  // binding to the variant that takes the mark's object name.
  UIHandlers::Register<EnterSceneUIControl>("OnEnterScene", &EnterSceneUIControl::OnEnterScene);
  UIHandlers::Register<EnterSceneUIControl>("OnMoppingUp", &EnterSceneUIControl::OnMoppingUp);
  UIHandlers::Register<EnterSceneUIControl>("OnClickDoubleItem", &EnterSceneUIControl::OnClickDoubleItemByName);
  UIHandlers::Register<EnterSceneUIControl>("OnSkipStoryToggle", &EnterSceneUIControl::OnSkipStoryToggle);
  UIHandlers::Register<EnterSceneUIControl>("OnContinuousFightToggle", &EnterSceneUIControl::OnContinuousFightToggle);
  UIHandlers::Register<EnterSceneUIControl>("OnTeamUI", &EnterSceneUIControl::OnTeamUI);
  UIHandlers::Register<EnterSceneUIControl>("OnRemoveRole", &EnterSceneUIControl::OnRemoveRole);
  UIHandlers::Register<EnterSceneUIControl>("OnRemovePet", &EnterSceneUIControl::OnRemovePet);
  UIHandlers::Register<EnterSceneUIControl>("OnCloseSelectRolePet", &EnterSceneUIControl::OnCloseSelectRolePet);
  UIHandlers::Register<EnterSceneSelectRolePetControl>("OnClickRole", &EnterSceneSelectRolePetControl::OnClickRole);
  UIHandlers::Register<EnterSceneSelectRolePetControl>("OnClickPet", &EnterSceneSelectRolePetControl::OnClickPet);
}
