/*
 * Show builds the popup hidden, writes the difference and its colour, puts it last on a canvas and
 * hands it to CoDisplay. That task waits out the delay, reveals the popup, counts from the old
 * value to the new one, triggers the exit animation and calls OnClose. The popup can be destroyed
 * during a wait, so the task holds it through a Ref and tests that again after each yield before
 * touching it.
 */
#include "foundation/ui/FightValueUpMessageUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UIFramework.h"

#include <algorithm>
#include <cmath>
#include <string>

void FightValueUpMessageUI::Show(std::int64_t oldValue, std::int64_t newValue, float delay) {
  engine::GameObject* go = UIFramework::InstantiateBuiltIn(Name);
  auto* popup = go ? go->GetComponent<FightValueUpMessageUI>() : nullptr;
  if (!popup) {
    if (go) engine::Destroy(go);
    return;
  }
  const bool fall = newValue < oldValue;
  // The larger value comes first, so the number shown carries no sign; the text key tells the
  // direction. 500 to 420 gives 80 with UI_FightingValueDown.
  const std::int64_t difference = fall ? oldValue - newValue : newValue - oldValue;
  if (engine::Text* add = popup->AddNumber.get()) {
    EngineHelper::SetTextValue(add, TextSource::GetFormat(fall ? "UI_FightingValueDown" : "UI_FightingValueUp",
                                                           difference));
    const CustomColor* colors = go->GetComponentInChildren<CustomColor>(true);
    const std::size_t entry = fall ? 1 : 0;
    // A template without a CustomColor, or with too short a list, keeps the text's own colour.
    if (colors && entry < colors->ColorList.size()) add->color = colors->ColorList[entry];
  }
  CanvasControl* canvas = CanvasControl::Instance() ? CanvasControl::Instance() : CanvasControl::TopCanva();
  if (canvas) go->transform()->SetParent(canvas->transform(), false);
  go->transform()->SetAsLastSibling();
  go->SetActive(false);
  engine::Log::Infof("[FightValueUpMessageUI] {} -> {}", oldValue, newValue);
  ServiceHost::StartTask(CoDisplay(popup, oldValue, newValue, delay));
}

engine::Task FightValueUpMessageUI::CoDisplay(engine::Ref<FightValueUpMessageUI> popup, std::int64_t oldValue,
                                              std::int64_t newValue, float delay) {
  if (delay > 0) co_yield engine::WaitForSeconds{delay};
  if (!popup) co_return;
  popup->gameObject()->SetActive(true);
  std::int64_t shown = oldValue;
  EngineHelper::SetTextValue(popup->Number.get(), std::to_string(shown));
  co_yield engine::WaitForSeconds{0.5f};
  if (!popup) co_return;

  // The count takes about ShowDuration at the current frame rate, and moves
  // at least 1 per step.
  const float frameTime = engine::Time::deltaTime();
  const double steps = frameTime > 0 ? popup->ShowDuration / frameTime : 0;
  const std::int64_t distance = newValue > oldValue ? newValue - oldValue : oldValue - newValue;
  // With ShowDuration 1 and a frame of 0.02 s there are 50 steps: a distance of 1010 gives
  // floor(20.2) = 20 a step, a distance of 10 gives 0, raised to 1. A frame time of 0 also gives
  // 1.
  const std::int64_t step =
      std::max<std::int64_t>(1, steps > 0 ? static_cast<std::int64_t>(std::floor(distance / steps)) : 1);
  const std::int64_t direction = newValue > oldValue ? 1 : -1;
  while (shown != newValue) {
    shown += direction * step;
    // The loop ends only on equality, so an overshoot must be cut back: in steps of 20, a rise of
    // 1010 reaches 1020 and is set to 1010.
    if ((direction > 0 && shown > newValue) || (direction < 0 && shown < newValue)) shown = newValue;
    EngineHelper::SetTextValue(popup->Number.get(), std::to_string(shown));
    co_yield engine::WaitForFixedUpdate{};
    if (!popup) co_return;
  }

  co_yield engine::WaitForSeconds{popup->StayTime};
  if (!popup) co_return;
  // The exit animation plays during this wait.
  if (auto* animator = popup->GetComponent<engine::Animator>()) animator->SetTrigger("Out");
  co_yield engine::WaitForSeconds{0.3f};
  if (popup) popup->OnClose();
}

void FightValueUpMessageUI::OnClose() { engine::Destroy(gameObject()); }
