/*
 * Connects the pet screens to the rest of the program in two ways. RegisterTypes enters their
 * component types, and the handlers of their buttons under string names, so that both can be found
 * through the engine's registries. Install fills hook slots that belong to the pet menu, the stage
 * entry pickers and the lobby's pet corner, so those callers reach pet code through generic
 * component or object pointers and plain ids. The lambdas put into the slots capture nothing; what
 * they need comes in as arguments or from the static tables.
 */
#include "foundation/core/HookFill.h"
#include "pets/screens/PetScreens.h"

#include "battle/stage/StageEntryServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "items/model/ItemStaticData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetAddClassUI.h"
#include "pets/screens/PetAddExpUI.h"
#include "pets/screens/PetFateItem.h"
#include "pets/screens/PetFeelLevelUp.h"
#include "pets/screens/PetIconControl.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/PetLive2DControl.h"
#include "pets/screens/PetQuestDispatchSelectUI.h"
#include "pets/screens/PetQuestItemUI.h"
#include "pets/screens/PetQuestUIControl.h"
#include "pets/screens/PetRewardUIControl.h"
#include "pets/screens/PetSelectListControl.h"
#include "pets/screens/PetSelectUIControl.h"
#include "pets/screens/PetUIControl.h"
#include "pets/viewer/RenderToTextureControl.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

using hooks::Fill;

}  // namespace

// The string in each handler entry is the key and is separate from the method pointer: the
// compiler checks that the method exists, not that the string matches it. Renaming a method can
// therefore leave its key alone, while a changed key, even a respelled OnDispitch, no longer
// answers to the old name. A new button method needs its own entry here.
void PetScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<RenderToTextureLive2dModel>();
  ComponentRegistry::Register<RenderToTextureControl>();
  ComponentRegistry::Register<PetLive2DControl>();
  ComponentRegistry::Register<PetRewardUIControl>();
  ComponentRegistry::Register<PetIconControl>();
  ComponentRegistry::Register<PetFeelLevelUp>();
  ComponentRegistry::Register<PetSelectListControl>();
  ComponentRegistry::Register<PetSelectUIControl>();
  ComponentRegistry::Register<PetUIControl>();
  ComponentRegistry::Register<PetStoryObject>();
  ComponentRegistry::Register<PetFateIcon>();
  ComponentRegistry::Register<PetFateItem>();
  ComponentRegistry::Register<PetAddExpUI>();
  ComponentRegistry::Register<PetAddClassUI>();
  ComponentRegistry::Register<PetInfoUIControl>();
  ComponentRegistry::Register<PetQuestItemUI>();
  ComponentRegistry::Register<PetQuestDispatchSelectUI>();
  ComponentRegistry::Register<PetQuestUIControl>();
  UIHandlers::Register<PetLive2DControl>("OnResetPetTouchHead", &PetLive2DControl::OnResetPetTouchHead);
  // The two may arrive in any order: a touch during the reveal only shortens the later waits, and
  // a second OnClose is ignored.
  UIHandlers::Register<PetRewardUIControl>("OnPanelClick", &PetRewardUIControl::OnPanelClick);
  UIHandlers::Register<PetRewardUIControl>("OnClose", &PetRewardUIControl::OnClose);
  // The type is given with each entry, so keys repeat across types: OnClick stands under
  // PetIconControl, PetFeelLevelUp and PetStoryObject alike.
  UIHandlers::Register<PetIconControl>("OnClick", &PetIconControl::OnClick);
  UIHandlers::Register<PetFeelLevelUp>("OnClick", &PetFeelLevelUp::OnClick);
  UIHandlers::Register<PetStoryObject>("OnClick", &PetStoryObject::OnClick);
  UIHandlers::Register<PetSelectUIControl>("OnSummon", &PetSelectUIControl::OnSummon);
  UIHandlers::Register<PetSelectUIControl>("OnGoGetFragment", &PetSelectUIControl::OnGoGetFragment);
  UIHandlers::Register<PetSelectUIControl>("SetLobbyPet", &PetSelectUIControl::SetLobbyPet);
  UIHandlers::Register<PetSelectUIControl>("OnResetTouchHead", &PetSelectUIControl::OnResetTouchHead);
  UIHandlers::Register<PetSelectUIControl>("On2DView", &PetSelectUIControl::On2DView);
  UIHandlers::Register<PetSelectUIControl>("On3DView", &PetSelectUIControl::On3DView);
  UIHandlers::Register<PetSelectUIControl>("On3DModelClick", &PetSelectUIControl::On3DModelClick);
  UIHandlers::Register<PetSelectUIControl>("OnCultivate", &PetSelectUIControl::OnCultivate);
  UIHandlers::Register<PetSelectUIControl>("OnDispitch", &PetSelectUIControl::OnDispitch);
  UIHandlers::Register<PetSelectUIControl>("OnForging", &PetSelectUIControl::OnForging);
  UIHandlers::Register<PetUIControl>("OnPetInfo", &PetUIControl::OnPetInfo);
  UIHandlers::Register<PetUIControl>("OnDispatch", &PetUIControl::OnDispatch);
  UIHandlers::Register<PetUIControl>("OnForging", &PetUIControl::OnForging);
  UIHandlers::Register<PetInfoUIControl>("OnPetInfoClick", &PetInfoUIControl::OnPetInfoClick);
  UIHandlers::Register<PetInfoUIControl>("OnFateClick", &PetInfoUIControl::OnFateClick);
  UIHandlers::Register<PetInfoUIControl>("OnAddExpUIClick", &PetInfoUIControl::OnAddExpUIClick);
  UIHandlers::Register<PetInfoUIControl>("OnAddClassUIClick", &PetInfoUIControl::OnAddClassUIClick);
  UIHandlers::Register<PetInfoUIControl>("OnAwakening", &PetInfoUIControl::OnAwakening);
  UIHandlers::Register<PetInfoUIControl>("OnFeelInfoUI", &PetInfoUIControl::OnFeelInfoUI);
  UIHandlers::Register<PetInfoUIControl>("OnGetUI", &PetInfoUIControl::OnGetUI);
  UIHandlers::Register<PetInfoUIControl>("OnBreak", &PetInfoUIControl::OnBreak);
  UIHandlers::Register<PetInfoUIControl>("OnBreakMultipleTimes", &PetInfoUIControl::OnBreakMultipleTimes);
  // The cast fixes the signature to void(bool), which an overloaded name needs before its address
  // can be passed to a template.
  UIHandlers::Register<PetInfoUIControl>("OnChangePet",
                                         static_cast<void (PetInfoUIControl::*)(bool)>(&PetInfoUIControl::OnChangePet));
  UIHandlers::Register<PetInfoUIControl>("OnLeft", &PetInfoUIControl::OnLeft);
  UIHandlers::Register<PetInfoUIControl>("OnRight", &PetInfoUIControl::OnRight);
  UIHandlers::Register<PetAddExpUI>("OneKeyMaterial", &PetAddExpUI::OneKeyMaterial);
  UIHandlers::Register<PetAddExpUI>("OnAddExp", &PetAddExpUI::OnAddExp);
  UIHandlers::Register<PetAddExpUI>("OnCancel", &PetAddExpUI::OnCancel);
  UIHandlers::Register<PetAddClassUI>("OnAddClass", &PetAddClassUI::OnAddClass);
  UIHandlers::Register<PetAddClassUI>("OnCancel", &PetAddClassUI::OnCancel);
  UIHandlers::Register<PetAddClassUI>("OnGetFragment", &PetAddClassUI::OnGetFragment);
  UIHandlers::Register<PetQuestItemUI>("OnClick", &PetQuestItemUI::OnClick);
  UIHandlers::Register<PetQuestDispatchSelectUI>("OnQAutoSelect", &PetQuestDispatchSelectUI::OnQAutoSelect);
  UIHandlers::Register<PetQuestDispatchSelectUI>("OnCancel", &PetQuestDispatchSelectUI::OnCancel);
  UIHandlers::Register<PetQuestUIControl>("OnSelectDispatchPet", &PetQuestUIControl::OnSelectDispatchPet);
  UIHandlers::Register<PetQuestUIControl>("OnStart", &PetQuestUIControl::OnStart);
  UIHandlers::Register<PetQuestUIControl>("OnReward", &PetQuestUIControl::OnReward);
  // OnReward collects a finished quest, while this one finishes a running quest early and asks
  // about the cost first.
  UIHandlers::Register<PetQuestUIControl>("OnReward_Fast", &PetQuestUIControl::OnReward_Fast);
  UIHandlers::Register<PetQuestUIControl>("OnCancel", &PetQuestUIControl::OnCancel);
  UIHandlers::Register<PetQuestUIControl>("OnResetQuest", &PetQuestUIControl::OnResetQuest);
}

// The slots are filled only once this has run. The picker hooks go into the StageEntryServices
// object that is current at the time of the call.
void PetScreens::Install() {
  PetUIControl::DispatchHooks& dispatch = PetUIControl::Dispatch;
  Fill(dispatch.GetPanel, [](std::function<void(engine::Component*)> inCallback) {
    // Wraps the caller's callback, since the hook deals in engine::Component while GetPanel hands
    // out the concrete screen. The pointer is passed on as it comes, without a null check here.
    PetQuestUIControl::GetPanel([inCallback = std::move(inCallback)](PetQuestUIControl* screen) {
      if (inCallback) inCallback(screen);
    });
  });
  Fill(dispatch.SetData, [](engine::Component* inScreen) {
    // Works together with GetPanel: the cast recovers the concrete type from the component that
    // hook handed out. Null or a component of another type is left alone.
    if (auto* screen = dynamic_cast<PetQuestUIControl*>(inScreen)) screen->SetData();
  });
  StageEntryServices::PickerHooks& pickers = StageEntryServices::Current().Pickers;
  Fill(pickers.InitPetList, [](engine::GameObject* inPicker, bool IsOnlyOwnPet) {
    // Looks for the list on the given object; without the object or the list nothing happens.
    // IsOnlyOwnPet is set before Init so that Init runs with the new value.
    if (PetSelectListControl* list = inPicker ? inPicker->GetComponent<PetSelectListControl>() : nullptr) {
      list->IsOnlyOwnPet = IsOnlyOwnPet;
      list->Init();
    }
  });
  Fill(pickers.SetSelectPet, [](engine::GameObject* inPicker, const std::string& inPetID) {
    if (PetSelectListControl* list = inPicker ? inPicker->GetComponent<PetSelectListControl>() : nullptr)
      list->SetSelect(inPetID);
  });
  Fill(pickers.SetPetIcon, [](engine::GameObject* inIcon, const ItemStaticData& inRow) {
    if (PetIconControl* icon = inIcon ? inIcon->GetComponent<PetIconControl>() : nullptr) icon->SetData(&inRow);
  });
  LobbyMainUIControl::PetCornerHooks& corner = LobbyMainUIControl::PetCorner;
  // The level has to match exactly: with scenes at levels 3 and 5, level 4 gives an empty string,
  // as does a pet without a row. If two scenes share a level, the first in the list wins.
  Fill(corner.StorySceneOfLevel, [](const std::string& inPetID, int inLevel) -> std::string {
    const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
    if (!row) return {};
    for (const SceneStaticData* scene : row->StorySceneList())
      if (scene && scene->PetLevel == inLevel) return scene->ID;
    return {};
  });
  Fill(corner.ShowFeelLevelUp, [](const std::string& inPetID, const std::string& inSceneID) {
    PetFeelLevelUp::ShowLobby(inPetID, inSceneID);
  });
}
