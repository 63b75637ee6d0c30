/*
 * Makes the SDK login panels and their button handlers known to the engine by type and name, then
 * lets the two SDK classes add their own handlers.
 */
#include "sdk/SdkScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "sdk/IosChinaLoginPanel.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/VerrinControl.h"
#include "sdk/VerrinLoginPanel.h"

void SdkScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<VerrinLoginPanel>();
  ComponentRegistry::Register<IosChinaLoginPanel>();

  // The string is the name a button's stored call carries, so renaming a handler here also means
  // changing the content that refers to it.
  UIHandlers::Register<VerrinLoginPanel>("OnOK", &VerrinLoginPanel::OnOK);
  UIHandlers::Register<VerrinLoginPanel>("OnChangeAccount", &VerrinLoginPanel::OnChangeAccount);
  UIHandlers::Register<IosChinaLoginPanel>("OnChinaServer", &IosChinaLoginPanel::OnChinaServer);
  UIHandlers::Register<IosChinaLoginPanel>("OnGlobalServer", &IosChinaLoginPanel::OnGlobalServer);
  UIHandlers::Register<IosChinaLoginPanel>("OnOK", &IosChinaLoginPanel::OnOK);

  TaskelSDKEvents::RegisterHandlers();
  VerrinControl::RegisterHandlers();
}
