/*
 * Lets the player pick a server and reports the pick as a bool, true for China. The static
 * function builds the panel and preselects China; the two server buttons move the highlight and
 * IsChina together, and OnOK hands IsChina to the callback and destroys the panel.
 */
#include "sdk/screens/IosChinaLoginPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/UIFramework.h"

#include <utility>

IosChinaLoginPanel* IosChinaLoginPanel::ShowIosChinaLoginPanel(std::function<void(bool)> inCallback) {
  engine::GameObject* object = UIFramework::InstantiateBuiltIn(Name);
  if (!object) return nullptr;
  auto* panel = object->GetComponent<IosChinaLoginPanel>();
  if (!panel) {
    engine::Log::Errorf("[IosChinaLoginPanel] the template {} has no IosChinaLoginPanel", Name);
    // The object was already created from the template, so it is destroyed here rather than left
    // behind without a panel.
    engine::Destroy(object);
    return nullptr;
  }
  UIFramework::PutOnTopCanvas(object);
  // Sets highlight and IsChina together, whatever selection the template was authored with.
  panel->OnChinaServer();
  panel->Callback = std::move(inCallback);
  return panel;
}

void IosChinaLoginPanel::OnChinaServer() {
  EngineHelper::SetActivity(ChinaSelect.get(), true);
  EngineHelper::SetActivity(GlobalSelect.get(), false);
  IsChina = true;
}

void IosChinaLoginPanel::OnGlobalServer() {
  EngineHelper::SetActivity(ChinaSelect.get(), false);
  EngineHelper::SetActivity(GlobalSelect.get(), true);
  IsChina = false;
}

void IosChinaLoginPanel::OnOK() {
  // Taking the callback out first means a second OK has nothing to call.
  std::function<void(bool)> callback = std::exchange(Callback, nullptr);
  if (callback) callback(IsChina);
  engine::Destroy(gameObject());
}
