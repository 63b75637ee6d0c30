/*
 * Switches the pet hub between its sub-panels and fills the story stage entries of a pet. A tab
 * choice is stored in _MainMode first; RefreshPanel then requests the sub-panel, and the callback
 * reads the mode again when the panel arrives. Pet changes made in the info panel come back
 * through OnPetChange to the hub's onChangePet listener. Story entries work apart from the hub:
 * SetData decides the lock and OnClick obeys it.
 */
#include "pets/screens/PetUIControl.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "pets/screens/PetInfoUIControl.h"
#include "battle/model/SceneData.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>

namespace {

// Lets RefreshPanel skip sub-panels that aren't on screen, so that none is fetched merely to be
// hidden. Without a canvas nothing counts as showing.
bool IsShowing(std::string_view inName) {
  const CanvasControl* canvas = CanvasControl::Instance();
  return canvas && canvas->IsPanelShow(inName);
}

}  // namespace

::AccountData* PetUIControl::AccountData() const {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

void PetUIControl::GetPanel(std::function<void(PetUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas the callback runs with null before GetPanel returns, so callers must cope
  // with both an immediate and a late answer.
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<PetUIControl>(std::string(Name), [inCallback = std::move(inCallback)](PetUIControl* hub) {
    if (inCallback) inCallback(hub);
  });
}

void PetUIControl::ShowPanel(std::function<void(PetUIControl*)> inCallback) {
  UIPanel<PetUIControl>::ShowPanel([inCallback = std::move(inCallback)](PetUIControl* hub) {
    // The tool bar is told first, so the hub is already handed to it when the caller's callback
    // runs.
    if (hub)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(hub->gameObject(), true);
    if (inCallback) inCallback(hub);
  });
}

void PetUIControl::SetMode(eMainMode inMode) {
  // Must be set before the refresh, because the callbacks started there compare against it.
  _MainMode = inMode;
  RefreshPanel();
}

void PetUIControl::RefreshPanel() {
  // The callbacks may run after the hub is gone, so they hold this reference and test it instead
  // of using a raw this.
  engine::Ref<PetUIControl> self(this);
  switch (_MainMode) {
    case eMainMode::Dispatch:
      if (IsShowing(PetInfoUIControl::Name)) PetInfoUIControl::HidePanel();
      if (Dispatch.GetPanel)
        Dispatch.GetPanel([self](engine::Component* screen) {
          if (!self || !screen) return;
          screen->transform()->SetParent(self->transform(), false);
          if (Dispatch.SetData) Dispatch.SetData(screen);
          // Compares with the mode of this moment: if Dispatch was chosen and then Info before the
          // screen arrived, this gives false.
          screen->gameObject()->SetActive(self->_MainMode == eMainMode::Dispatch);
        });
      break;
    case eMainMode::Info:
      if (IsShowing(DispatchPanelName) && Dispatch.GetPanel)
        Dispatch.GetPanel([](engine::Component* screen) {
          if (screen) screen->gameObject()->SetActive(false);
        });
      PetInfoUIControl::GetPanel([self](PetInfoUIControl* info) {
        if (!self || !info) return;
        info->OnPetInfoClick();
        // Assignment replaces the earlier listener, so repeated refreshes still report a pet
        // change once.
        info->onPetChange = [self](const std::string& id) {
          if (self) self->OnPetChange(id);
        };
        info->transform()->SetParent(self->transform(), false);
        info->gameObject()->SetActive(self->_MainMode == eMainMode::Info);
      });
      break;
    case eMainMode::Forging:
      break;
  }
}

void PetUIControl::SetPetInfoData(const std::string& inPetID) {
  engine::Ref<PetUIControl> self(this);
  PetInfoUIControl::GetPanel([self, inPetID](PetInfoUIControl* info) {
    if (!self) return;
    // The mode changes only when the fetch answers, so this call wins over a tab chosen in the
    // meantime. It precedes the null check, so the hub is on the info tab even when no panel came.
    self->_MainMode = eMainMode::Info;
    self->RefreshPanel();
    if (!info) return;
    info->OnPetInfoClick();
    info->onPetChange = [self](const std::string& id) {
      if (self) self->OnPetChange(id);
    };
    info->transform()->SetParent(self->transform(), false);
    info->SetData(inPetID);
  });
}

// Only the toggle switched on acts; the one switched off must not disturb the new mode.
void PetUIControl::OnPetInfo(bool isOn) {
  if (isOn) SetMode(eMainMode::Info);
}

void PetUIControl::OnDispatch(bool isOn) {
  if (isOn) SetMode(eMainMode::Dispatch);
}

void PetUIControl::OnForging(bool isOn) {
  if (isOn) SetMode(eMainMode::Forging);
}

void PetUIControl::OnPetChange(const std::string& inPetID) {
  if (onChangePet) onChangePet(inPetID);
}

void PetStoryObject::SetData(const ItemData& inPetItem, const SceneStaticData& inStoryScene, bool disable) {
  _PetItem = inPetItem;
  _StoryScene = inStoryScene.ID;
  if (LimitLevel) LimitLevel->text = LocalizationText::GetFormat("UI_Pet_FeelLvLookStory", inStoryScene.PetLevel);
  // A disabled entry is locked whatever the love level. The stage name and clear mark keep their
  // earlier state.
  if (disable) {
    EngineHelper::SetActivity(Hide.get(), true);
    EngineHelper::SetActivity(Look.get(), false);
    return;
  }
  if (Name) Name->text = inStoryScene.SceneName();
  // A pet without a record counts as level 0. With PetLevel 5, level 4 is locked and level 5 is
  // open.
  const int level = inPetItem.PetData ? inPetItem.PetData->FeelLevel : 0;
  const bool locked = level < inStoryScene.PetLevel;
  EngineHelper::SetActivity(Hide.get(), locked);
  EngineHelper::SetActivity(Look.get(), !locked);
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  const SceneData* record = nullptr;
  if (account)
    for (const SceneData& scene : account->Scenes)
      if (scene.SceneID == inStoryScene.ID) {
        record = &scene;
        break;
      }
  EngineHelper::SetActivity(IsClear.get(), record && record->Star() == 3);
}

void PetStoryObject::OnClick() {
  // The active Hide object is itself the lock; no separate flag exists, so whatever toggles Hide
  // also changes whether clicks pass.
  if (Hide && Hide->activeSelf()) return;
  const SceneStaticData* scene = _StoryScene.empty() ? nullptr : SceneStaticData::GetStaticData(_StoryScene);
  if (onClick && scene) onClick(*scene);
}
