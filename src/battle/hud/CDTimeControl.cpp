/*
 * Redraws the cooldown each frame from the clock and NextTime alone, and hides mask and counter
 * when the component goes off. Nothing here changes the cooldown itself.
 */
#include "battle/hud/CDTimeControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/MathHelper.h"

#include <string>

void CDTimeControl::Update() {
  const float now = engine::Time::time();
  const bool cooling = now < NextTime;
  if (engine::Image* mask = CDMask.get()) mask->gameObject()->SetActive(cooling);
  // Must follow the switching of the mask, whose state in the hierarchy the counter copies.
  // Without a mask the counter stays hidden.
  if (engine::Text* text = CDText.get())
    text->gameObject()->SetActive(CDMask && CDMask->gameObject()->activeInHierarchy());
  if (!cooling) return;
  const float left = NextTime - now;
  if (engine::Text* text = CDText.get()) text->text = std::to_string(MathHelper::RoundToInt(left));
  // A length of 0 with a later end shows a full mask rather than dividing by zero.
  if (engine::Image* mask = CDMask.get()) mask->fillAmount = left / MathHelper::NotZero(CDTime);
}

void CDTimeControl::OnDisable() {
  if (engine::Image* mask = CDMask.get()) mask->gameObject()->SetActive(false);
  if (engine::Text* text = CDText.get()) text->gameObject()->SetActive(false);
}
