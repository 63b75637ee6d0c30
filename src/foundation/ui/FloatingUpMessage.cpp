/*
 * Starts one task per toast, which waits, instantiates the template, fills in the text, picks a
 * parent and logs. The template is created only after the wait, so the tool bar and the top canvas
 * are those present when the toast appears.
 */
#include "foundation/ui/FloatingUpMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"

void FloatingUpMessage::ShowMessage(std::string_view text, bool SetParentLobbyBar, float delay) {
  // The task may run on after the caller's text is gone, so it gets its own copy.
  ServiceHost::StartTask(CoShow(std::string(text), SetParentLobbyBar, delay));
}

engine::Task FloatingUpMessage::CoShow(std::string text, bool setParentLobbyBar, float delay) {
  if (delay > 0) co_yield engine::WaitForSeconds{delay};
  engine::GameObject* go = UIFramework::InstantiateBuiltIn(Name);
  if (!go) co_return;
  if (auto* toast = go->GetComponent<FloatingUpMessage>()) EngineHelper::SetTextValue(toast->Message.get(), text);
  const auto& barHook = UIServices::Current().LobbyToolBarObject;
  // An unset hook must not be called; it counts as no bar.
  engine::GameObject* bar = setParentLobbyBar && barHook ? barHook() : nullptr;
  CanvasControl* top = CanvasControl::TopCanva();
  if (bar)
    go->transform()->SetParent(bar->transform(), false);
  else if (top)
    go->transform()->SetParent(top->transform(), false);
  go->transform()->SetAsLastSibling();
  engine::Log::Infof("[FloatingUpMessage] {}", text);
}

void FloatingUpMessage::OnClose() { engine::Destroy(gameObject()); }
