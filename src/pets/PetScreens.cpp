/*
 * Registers four component types and then the named handlers of two of them, giving the UI
 * services what they need to resolve both.
 */
#include "pets/PetScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "pets/PetLive2DControl.h"
#include "pets/screens/PetRewardUIControl.h"
#include "pets/viewer/RenderToTextureControl.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"

void PetScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<RenderToTextureLive2dModel>();
  ComponentRegistry::Register<RenderToTextureControl>();
  ComponentRegistry::Register<PetLive2DControl>();
  ComponentRegistry::Register<PetRewardUIControl>();
  // The string, not the method's name, is the lookup key: a renamed method must keep its string,
  // or templates using it no longer find the handler.
  UIHandlers::Register<PetLive2DControl>("OnResetPetTouchHead", &PetLive2DControl::OnResetPetTouchHead);
  UIHandlers::Register<PetRewardUIControl>("OnPanelClick", &PetRewardUIControl::OnPanelClick);
  UIHandlers::Register<PetRewardUIControl>("OnClose", &PetRewardUIControl::OnClose);
}
