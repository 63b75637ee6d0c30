/*
 * Drives a screen built around one selected pet id: texts, fragment progress, stars and buttons,
 * plus a view that is either 2D or the lobby's 3D model. List clicks, ShowLobbyPet and a finished
 * summon all lead to SetData, which redraws the summary, updates the list and calls
 * ProcessSwitch2D3D. That method picks CoLoadLive2D or Create3DPet from _IsShow3D, and both work
 * from _PetID. Update separately polls the petting tries and the dispatch dot. The 3D model is
 * reached through the lobby, so switching to 2D or disabling the panel has to hide it explicitly.
 */
#include "pets/screens/PetSelectUIControl.h"

#include "pets/screens/PetScreenAccount.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/anim/Animator.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/AssetKind.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/RequestRefusal.h"
#include "items/EquipmentManager.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyFloorControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "net/ConnectionUI.h"
#include "pets/PetManager.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

using pet_screens::Held;
using pet_screens::OwnedOf;
using pet_screens::Running;

// Points into the account's own data, so callers fetch it afresh for each use instead of storing
// it. Null while there is no game, account or Info.
AccountInfo* Info() {
  GameControl* game = Running();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? &*account->Info : nullptr;
}

// The cast comes before the division, so 10 of 40 gives 0.25 and not an integer 0. A need of 0
// counts as a full bar, which also avoids dividing by zero. The result is not clamped here: 30 of
// 20 gives 1.5.
float Fill(int inHeld, int inNeed) { return inNeed == 0 ? 1.0f : static_cast<float>(inHeld) / inNeed; }

Game::LobbyPet3DModelControl* Showroom3D() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  return lobby ? lobby->LobbyPet3DModelControl.get() : nullptr;
}

bool TriesFull() {
  const AccountInfo* info = Info();
  return info && info->TouchHead >= PublicVariableStaticData::PetTouchHeadCheck();
}

}  // namespace

// The hash is taken from the full path, layer name included, because On3DModelClick compares it
// with fullPathHash.
PetSelectUIControl::PetSelectUIControl() : hash_Idle(engine::Animator::StringToHash("Base Layer.Idle")) {}

void PetSelectUIControl::ShowPanel(std::function<void(PetSelectUIControl*)> inCallback) {
  UIPanel<PetSelectUIControl>::ShowPanel([inCallback = std::move(inCallback)](PetSelectUIControl* panel) {
    // The panel goes on the tool bar before the caller's callback runs, so the callback works on a
    // panel that is already registered. The callback also runs when the panel is null and must
    // test for that.
    if (panel)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    if (inCallback) inCallback(panel);
  });
}

void PetSelectUIControl::GetPanel(std::function<void(PetSelectUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas the callback runs at once, inside this call, with null; a caller is therefore
  // answered in this case too.
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<PetSelectUIControl>(std::string(Name), [inCallback = std::move(inCallback)](PetSelectUIControl* panel) {
    if (inCallback) inCallback(panel);
  });
}

void PetSelectUIControl::ShowLobbyPet() {
  ShowPanel([](PetSelectUIControl* panel) {
    if (!panel) return;
    // Init fills the rows first, so the refresh and selection inside SetData find cells to update.
    if (panel->PetSelectListControl) panel->PetSelectListControl->Init();
    panel->SetData(Game::LobbyControl::LobbyPetID());
  });
}

bool PetSelectUIControl::IsOwned() const {
  const PetStaticData* row = PetStaticData::GetPetStaticData(_PetID);
  return row && OwnedOf(row->SummonItem);
}

void PetSelectUIControl::SetData(const std::string& inPetID) {
  _PetID = inPetID;
  // Hooked up once per panel, on the first SetData that finds a list. It cannot loop: SetData
  // calls SetSelect on the list, and SetSelect does not fire this callback.
  if (!m_CallbackSet && PetSelectListControl) {
    m_CallbackSet = true;
    PetSelectListControl->onChangePetCallBack = [self = engine::Ref<PetSelectUIControl>(this)](const PetData& pet) {
      if (self) self->SetData(pet);
    };
  }
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  const ItemStaticData* item = row ? ItemStaticData::GetStaticData(row->SummonItem) : nullptr;
  const PetShowStaticData* show = PetShowStaticData::GetPetStaticData(inPetID);
  const ItemData* owned = row ? OwnedOf(row->SummonItem) : nullptr;

  if (TitleText) TitleText->text = show ? show->Title() : "";
  if (NameText) NameText->text = item ? item->ItemName() : "";
  if (PetInfoText) PetInfoText->text = row ? row->PetDescription() : "";
  if (Element && show) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(show->Element), Element.get(), nullptr);

  EngineHelper::SetActivity(UnSummonObject.get(), !owned);
  for (const auto& button : HideButtons) EngineHelper::SetActivity(button.get(), owned != nullptr);
  // Off by default; the branch for a pet without owned data below turns it on again when enough
  // fragments are held.
  EngineHelper::SetActivity(SummonButton.get(), false);

  if (owned && owned->PetData) {
    const PetData& pet = *owned->PetData;
    if (LevelText) LevelText->text = std::to_string(pet.FeelLevel);
    const PetClassRefrenceStaticData* classRow = pet.PetClassRefrenceStaticData();
    // Without a class row both numbers are 0, so the text reads "0/0", Fill returns a full bar and
    // no stars are lit. With 12 held of 40 it reads "12/40" and the bar stands at 0.3.
    const int held = classRow ? Held(classRow->FragmentID) : 0;
    const int need = classRow ? classRow->FragmentCount : 0;
    if (FragmentCountText) FragmentCountText->text = std::to_string(held) + "/" + std::to_string(need);
    if (FragmentBar) FragmentBar->fillAmount = Fill(held, need);
    if (IconStarControl) IconStarControl->SetData(classRow ? classRow->NowStars : 0, row ? row->StarLimit : 0);
  } else if (row) {
    const int held = Held(row->FragmentID);
    if (FragmentCountText) FragmentCountText->text = std::to_string(held) + "/" + std::to_string(row->FragmentCount);
    if (FragmentBar) FragmentBar->fillAmount = Fill(held, row->FragmentCount);
    // InitialClass counts from zero while the control takes a number of stars, so a pet starting
    // at class 0 shows 1 star.
    if (IconStarControl) IconStarControl->SetData(row->InitialClass + 1, row->StarLimit);
    EngineHelper::SetActivity(SummonButton.get(), held >= row->FragmentCount);
  }
  EngineHelper::SetActivity(LobbyPetOn.get(), Game::LobbyControl::LobbyPetID() == inPetID);
  EngineHelper::SetActivity(TouchHeadRemind.get(), TriesFull());
  if (PetLive2D) PetLive2D->gameObject()->SetActive(!_IsShow3D);
  if (PetSelectListControl) {
    // RefreshPet redraws the row against the list's own _PetID, which may still be the previous
    // pet when the change did not come from a click. SetSelect then moves the mark to the new one.
    PetSelectListControl->RefreshPet(inPetID);
    PetSelectListControl->SetSelect(inPetID);
  }
  ProcessSwitch2D3D();
  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  EngineHelper::SetActivity(ForgingButton.get(),
                            account && VersionControlManager::IsVersionActive(account->VersionControlInfo,
                                                                              VersionControlManager::GemSystem));
}

void PetSelectUIControl::ProcessSwitch2D3D() {
  if (_IsShow3D) {
    EngineHelper::SetActivity(PetLive2D.get(), false);
    if (gameObject()->activeSelf()) {
      Create3DPet();
      Game::LobbyControl* lobby = Game::LobbyControl::Instance();
      Game::LobbyCharacterControl* heroes = lobby ? lobby->LobbyCharacterControl() : nullptr;
      if (heroes && heroes->LobbyFloor) heroes->LobbyFloor->SetFloorType(Game::LobbyFloorControl::FloorType::Transparent);
    }
  } else {
    if (gameObject()->activeInHierarchy()) {
      // Drops a load still waiting for an earlier pet, so that two runs of CoLoadLive2D do not set
      // up the same view. While the panel is inactive in the hierarchy nothing is started;
      // OnEnable calls this method again.
      StopAllCoroutines();
      StartCoroutine(CoLoadLive2D());
    }
    if (Game::LobbyPet3DModelControl* pet3D = Showroom3D()) pet3D->HidePet();
  }
  EngineHelper::SetActivity(Pet3DButton.get(), !_IsShow3D);
  EngineHelper::SetActivity(DragRotationControl.get(), _IsShow3D);
}

void PetSelectUIControl::Create3DPet() {
  // The panel can be switched to 3D before SetData has chosen a pet; there is then no model to ask
  // for.
  if (_PetID.empty()) return;
  if (Game::LobbyPet3DModelControl* pet3D = Showroom3D())
    pet3D->ChangePet(_PetID, Game::LobbyPet3DModelControl::ECameraMode::Pet, false);
}

engine::Task PetSelectUIControl::CoLoadLive2D() {
  if (!PetLive2D) co_return;
  PetLive2D->gameObject()->SetActive(true);
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) {
    // Replaces whatever handler the lobby held, so the lobby's pet behaviours are passed on to
    // this panel's view. The view is captured by Ref and tested on each call, because the lobby
    // keeps the handler after this coroutine ends.
    lobby->OnPlayPetChronopher = [view = PetLive2D](const PetBehaviorStaticData& row, float wait) {
      if (view) view->OnPlayPetChronopher(row, wait);
    };
  }
  PetLive2D->LoadLive2D(_PetID);
  while (true) {
    Game::LobbyControl* lobby = Game::LobbyControl::Instance();
    // The wait is for the model of the lobby's own 2D control, not for this panel's view. The
    // lobby is looked up again on every pass because it may go away between frames, and that ends
    // the wait too.
    if (!lobby || (lobby->LobbyPetLive2DControl && lobby->LobbyPetLive2DControl->Model())) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  // Tested a second time because the view may have gone during the wait. Ownership is likewise
  // read only now, so a change made meanwhile counts.
  if (!PetLive2D) co_return;
  const bool owned = IsOwned();
  // Petting works for owned pets only. The same view serves one pet after another, so the handler
  // is cleared for an unowned pet; otherwise the one set for the previous pet would remain.
  PetLive2D->IsCanTouch = owned;
  if (owned)
    PetLive2D->OnTouchHeadSuccess = [self = engine::Ref<PetSelectUIControl>(this)] {
      if (self) self->OnTouchHeadSuccess();
    };
  else
    PetLive2D->OnTouchHeadSuccess = nullptr;
  EngineHelper::SetActivity(PetLive2D->TouchHeadPromat.get(), owned && TriesFull());
}

void PetSelectUIControl::OnTouchHeadSuccess() {
  GameControl* game = Running();
  ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  if (!pets) return;
  // The lambda captures nothing from the panel, so the reward popup does not depend on the panel
  // still being open. A success without rewards shows nothing.
  pets->TouchHead([](bool inSuccess, const std::vector<ItemData>& inRewards) {
    if (inSuccess && !inRewards.empty())
      ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), inRewards, nullptr, true);
  });
}

void PetSelectUIControl::StepTouchHead() {
  AccountInfo* info = Info();
  if (!info) return;
  const int cap = PublicVariableStaticData::PetTouchHeadCheck();
  EngineHelper::SetActivity(TouchHeadRemind.get(), info->TouchHead >= cap);
  // Runs before the picture and the clock below read TouchHead, so both show the count it leaves.
  info->UpdateTouchHeadByTime();
  if (TouchHeadCount) {
    // The template holds one picture per number of tries; a count outside
    // it shows the nearest one rather than reading past the list.
    if (CountImage.empty()) {
      // An empty list needs its own branch: last would be -1, and std::clamp requires the low
      // bound not to exceed the high one.
      TouchHeadCount->gameObject()->SetActive(false);
    } else {
      // With six pictures last is 5, so a count of 8 shows entry 5 and a count of -1 shows entry
      // 0.
      const int last = static_cast<int>(CountImage.size()) - 1;
      TouchHeadCount->gameObject()->SetActive(true);
      TouchHeadCount->sprite = CountImage[std::clamp(info->TouchHead, 0, last)];
    }
  }
  if (TouchHeadTime) {
    if (info->TouchHead < cap) {
      const double left = info->GetTouchHeadNextUpdatSecond();
      // Converting a NaN or a double beyond the int range is undefined, hence the finite test and
      // the cap at 1e9, which fits a 32-bit int. 90.7 becomes 90, -3 becomes 0 and 5e12 becomes
      // 1000000000.
      const int seconds = std::isfinite(left) && left > 0 ? static_cast<int>(std::min(left, 1e9)) : 0;
      TouchHeadTime->text = LobbyMainUIControl::TouchTimerText(seconds);
    } else {
      TouchHeadTime->text = LocalizationText::Get("UI_MAX");
    }
  }
  ProcessRemind();
}

void PetSelectUIControl::ProcessRemind() {
  GameControl* game = Running();
  const ::PetQuestManager* quests = game ? game->AccountManager->PetQuestManager.get() : nullptr;
  EngineHelper::SetActivity(Remind_Dispatch.get(), quests && quests->DispatchRemindCheck());
}

void PetSelectUIControl::Update() { StepTouchHead(); }

void PetSelectUIControl::OnEnable() {
  GameControl* game = Running();
  Game::EquipmentManager* equipment = game ? game->AccountManager->SetManager.get() : nullptr;
  // Worked out only when the panel is enabled, whereas the dispatch dot is polled every frame.
  EngineHelper::SetActivity(Remind_Upgrade.get(), equipment && equipment->IsAnyItemCanEquipOrUpgrade("Pet", false));
  // Restores the view after the panel was disabled, since OnDisable hid the 3D model. On a first
  // opening _PetID is still empty and SetData does this work instead.
  if (!_PetID.empty()) ProcessSwitch2D3D();
}

void PetSelectUIControl::OnDisable() {
  if (Game::LobbyPet3DModelControl* pet3D = Showroom3D()) pet3D->HidePet();
}

void PetSelectUIControl::Awake() {
  // Cleared first so a repeated call would not append a second set. One entry is pushed per name,
  // in order, because StepTouchHead uses the number of tries as the index.
  CountImage.clear();
  for (const std::string& name : CountImageNames)
    CountImage.push_back(AssetKind<engine::Sprite>::FromResources(FileSystem::NormalizePath(name)));
}

void PetSelectUIControl::Start() {
  Game::LobbyPet3DModelControl* pet3D = Showroom3D();
  // The rotation target is the lobby's model parent, so it has to be assigned at run time. If the
  // showroom is not there yet, Target stays as it was.
  if (DragRotationControl && pet3D && pet3D->ModelParent) DragRotationControl->Target = pet3D->ModelParent->transform();
}

void PetSelectUIControl::OnSummon() {
  const PetStaticData* row = PetStaticData::GetPetStaticData(_PetID);
  const ItemData* fragments = row ? OwnedOf(row->FragmentID) : nullptr;
  // Past this test row is known to be non-null too, because fragments is looked up only when there
  // is a row.
  if (!fragments || fragments->Count < row->FragmentCount) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_MsgBox_ItemNotEnough"));
    return;
  }
  GameControl* game = Running();
  ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  if (!pets) return;
  // Shown only after the last early return, since the reply is what hides it again.
  ConnectionUI::Show(SummonFlag);
  pets->SummonPet(_PetID, fragments->UID(), [self = engine::Ref<PetSelectUIControl>(this)](const ItemData* inPet) {
    // Hidden before any test, so the wait indicator goes away even if the request failed or the
    // panel has closed. The refusal message is likewise independent of the panel.
    ConnectionUI::Hide(SummonFlag);
    if (!inPet || !inPet->PetData) RequestRefusal::Show(nullptr);
    if (!self || !inPet || !inPet->PetData) return;
    const std::string petID = inPet->PetID();
    // Looks the pet up again by id, which moves the screen from the summon layout to the owned
    // one.
    self->SetData(petID);
    const PetShowStaticData* show = PetShowStaticData::GetPetStaticData(petID);
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Role_SummonOK", show ? show->PetName() : petID),
                                   true, 0);
    // The prefab arrives through a callback, so the view is captured by Ref and tested again
    // before the effect is attached to it.
    if (self->PetLive2D)
      EffectControl::GetPrefab(MiscSetting::Instance().FX_UI_Pet_Summon, [view = self->PetLive2D](EffectControl* prefab) {
        if (prefab && view)
          EffectControl::CreateEffectByPrefab(prefab, engine::Vector3{}, engine::Quaternion::identity(), view->gameObject());
      });
  });
}

void PetSelectUIControl::OnGoGetFragment() {
  const PetStaticData* row = PetStaticData::GetPetStaticData(_PetID);
  CanvasControl* top = CanvasControl::TopCanva();
  if (!row || !top) return;
  // Copied into the lambda because the source panel opens asynchronously and the selected pet may
  // have changed by then.
  const std::string fragmentID = row->FragmentID;
  top->ShowPanelAsync<ItemSourcePanel>(std::string(ItemSourcePanel::Name), true, [fragmentID](ItemSourcePanel* panel) {
    if (panel) panel->SetData(ItemStaticData::GetStaticData(fragmentID));
  });
}

void PetSelectUIControl::SetLobbyPet() {
  Game::LobbyControl::SetLobbyPetID(_PetID);
  // Set directly, without comparing ids, as the selected pet has just become the lobby pet. The
  // next SetData compares again.
  EngineHelper::SetActivity(LobbyPetOn.get(), true);
}

void PetSelectUIControl::OnResetTouchHead() {
  if (PetLive2D) PetLive2D->OnResetPetTouchHead();
}

void PetSelectUIControl::On2DView() {
  _IsShow3D = false;
  ProcessSwitch2D3D();
}

void PetSelectUIControl::On3DView() {
  _IsShow3D = true;
  ProcessSwitch2D3D();
}

void PetSelectUIControl::On3DModelClick() {
  Game::LobbyPet3DModelControl* pet3D = Showroom3D();
  engine::GameObject* model = pet3D ? pet3D->TargetPetModel.get() : nullptr;
  engine::Animator* animator = model ? model->GetComponentInChildren<engine::Animator>() : nullptr;
  // The trigger is set only while layer 0 is in the idle state, so clicks during another animation
  // are ignored.
  if (animator && animator->GetCurrentAnimatorStateInfo(0).fullPathHash == hash_Idle) animator->SetTrigger("Skill");
}

void PetSelectUIControl::OnCultivate(bool isOn) {
  if (!isOn) return;
  // The id is captured by value, so the hub opens on the pet selected at the time of the click
  // even if the panel arrives later.
  PetUIControl::ShowPanel([id = _PetID](PetUIControl* hub) {
    if (hub) hub->SetPetInfoData(id);
  });
}

void PetSelectUIControl::OnDispitch(bool isOn) {
  if (!isOn) return;
  PetUIControl::ShowPanel([](PetUIControl* hub) {
    if (hub) hub->SetMode(PetUIControl::eMainMode::Dispatch);
  });
}

void PetSelectUIControl::OnForging(bool isOn) {
  if (isOn) PetForgingPanel::ShowPanel(nullptr);
}
