/*
 * Fills two registries with what the stage selection screens need: component types in
 * ComponentRegistry, and button handlers in UIHandlers, where a type and a string lead to a member
 * function. RegisterTypes does all the work, and it is reached both from a namespace-scope
 * constant, during static initialization, and from Install. Whatever it touches therefore has to
 * be usable before main and has to bear being registered more than once.
 */
#include "lobby/stages/StageListScreens.h"

#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/stages/AdventureAttPanel.h"
#include "lobby/stages/AdventureListObject.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListObject.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "lobby/stages/SceneClassStarRewardInfo.h"

void StageListScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<AdventureListUIControl>();
  ComponentRegistry::Register<AdventureListObject>();
  ComponentRegistry::Register<AdventureSubListUIControl>();
  ComponentRegistry::Register<AdventureSubListObject>();
  ComponentRegistry::Register<AdventureAttPanel>();
  ComponentRegistry::Register<SceneClassStarRewardInfo>();
  // The stage entry panel registers itself through its own function, so a change to its components
  // or handlers belongs there and not in this list.
  EnterSceneUIControl::RegisterTypes();

  // Only the handler is added for the main screen; its component type is not among those
  // registered above.
  UIHandlers::Register<LobbyMainUIControl>("OnStartButtonClick", &LobbyMainUIControl::OnStartButtonClick);
  // "OnClick" is used by three types here, so the type argument is what keeps the entries apart.
  // The string is separate from the C++ name: renaming a method does not change the name it is
  // registered under.
  UIHandlers::Register<AdventureListObject>("OnClick", &AdventureListObject::OnClick);
  UIHandlers::Register<AdventureSubListObject>("OnClick", &AdventureSubListObject::OnClick);
  UIHandlers::Register<AdventureSubListUIControl>("OnClickMode", &AdventureSubListUIControl::OnClickMode);
  UIHandlers::Register<AdventureSubListUIControl>("OnClickChangeClassRight",
                                                  &AdventureSubListUIControl::OnClickChangeClassRight);
  UIHandlers::Register<AdventureSubListUIControl>("OnClickChangeClassLeft",
                                                  &AdventureSubListUIControl::OnClickChangeClassLeft);
  UIHandlers::Register<AdventureSubListUIControl>("OnClickAttrPanel", &AdventureSubListUIControl::OnClickAttrPanel);
  UIHandlers::Register<AdventureSubListUIControl>("OnEnterScene", &AdventureSubListUIControl::OnEnterScene);
  UIHandlers::Register<AdventureSubListUIControl>("OnLookStory", &AdventureSubListUIControl::OnLookStory);
  UIHandlers::Register<AdventureSubListUIControl>("OnGmPassStage", &AdventureSubListUIControl::OnGmPassStage);
  UIHandlers::Register<AdventureSubListUIControl>("OnClickClassStar", &AdventureSubListUIControl::OnClickClassStar);
  UIHandlers::Register<SceneClassStarRewardInfo>("OnClick", &SceneClassStarRewardInfo::OnClick);
  UIHandlers::Register<SceneClassStarRewardInfo>("OnHide", &SceneClassStarRewardInfo::OnHide);
  UIHandlers::Register<AdventureAttPanel>("OnClose", &AdventureAttPanel::OnClose);
}

namespace {
// The lobby's templates name these types, so they are known from the start.
[[maybe_unused]] const bool kTypesRegistered = (StageListScreens::RegisterTypes(), true);
}  // namespace

void StageListScreens::Install() { RegisterTypes(); }
