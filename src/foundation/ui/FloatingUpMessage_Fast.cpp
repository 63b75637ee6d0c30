/*
 * Spaces out toasts by the number of messages in a shared static list. Show adds the text and
 * computes its delay, CoShow makes the toast after that delay, and the toast takes its entry out
 * when it closes or is destroyed. A message whose toast can't be made is taken out by CoShow
 * itself.
 */
#include "foundation/ui/FloatingUpMessage_Fast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"

#include <algorithm>

void FloatingUpMessage_Fast::ResetForTests() {
  StackMessageList.clear();
  NextShowTime = 0;
  WaittiingTime = 0.3f;
}

void FloatingUpMessage_Fast::Show(std::string_view text) {
  StackMessageList.emplace_back(text);
  const float now = engine::Time::time();
  float delay = 0;
  const auto count = static_cast<float>(StackMessageList.size());
  // With a gap of 0.3, a first message at 10.0 sets NextShowTime to 10.3. Two more at 10.1 wait
  // 0.2 and 0.5 s, so they show at 10.3 and 10.6.
  if (StackMessageList.size() == 1)
    NextShowTime = now + WaittiingTime;
  else
    delay = NextShowTime - now + (count - 2) * WaittiingTime;
  ServiceHost::StartTask(CoShow(std::string(text), delay));
}

void FloatingUpMessage_Fast::Forget(const std::string& text) {
  auto it = std::find(StackMessageList.begin(), StackMessageList.end(), text);
  // Equal texts have an entry each, so only one of them may go.
  if (it != StackMessageList.end()) StackMessageList.erase(it);
}

engine::Task FloatingUpMessage_Fast::CoShow(std::string text, float delay) {
  if (delay > 0) co_yield engine::WaitForSeconds{delay};
  engine::GameObject* go = UIFramework::InstantiateBuiltIn(Name);
  auto* toast = go ? go->GetComponent<FloatingUpMessage_Fast>() : nullptr;
  if (!toast) {
    // No toast will close for this message; it must not hold up the others.
    Forget(text);
    if (go) engine::Destroy(go);
    co_return;
  }
  toast->entry_ = text;
  toast->listed_ = true;
  EngineHelper::SetTextValue(toast->Message.get(), text);
  CanvasControl* canvas = CanvasControl::Instance() ? CanvasControl::Instance() : CanvasControl::TopCanva();
  if (canvas) go->transform()->SetParent(canvas->transform(), false);
  go->transform()->SetAsLastSibling();
  engine::Log::Infof("[FloatingUpMessage_Fast] {}", text);
}

void FloatingUpMessage_Fast::LeaveList() {
  // Both OnClose and OnDestroy come here; the flag keeps the second call from removing another
  // toast's equal text.
  if (!listed_) return;
  listed_ = false;
  Forget(entry_);
}

void FloatingUpMessage_Fast::OnClose() {
  LeaveList();
  engine::Destroy(gameObject());
}

void FloatingUpMessage_Fast::OnDestroy() { LeaveList(); }
