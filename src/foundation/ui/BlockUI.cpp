/*
 * Fades one full-screen image by fetching its panel from the main canvas and steering it from
 * static calls. Show, Fadein and Fadeout hand Fetch what to do with the panel, and Begin then sets
 * the starting alpha and the target. Update moves the colour on each frame and, once near the
 * target, runs the callbacks left in the fields.
 */
#include "foundation/ui/BlockUI.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

void BlockUI::Fetch(std::function<void(BlockUI*)> use, std::function<void()> orElse) {
  CanvasControl* canvas = CanvasControl::Instance();
  auto fallback = [orElse = std::move(orElse)] {
    engine::Log::Warningf("[BlockUI] no blocker to fade; going on without it");
    if (orElse) orElse();
  };
  if (!canvas) {
    fallback();
    return;
  }
  canvas->GetPanelAsync<BlockUI>(std::string(Name), [use = std::move(use), fallback](BlockUI* blocker) {
    if (blocker)
      use(blocker);
    else
      fallback();
  });
}

void BlockUI::Begin(float fromAlpha, float toAlpha) {
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  if (engine::Image* image = BlockImage.get()) {
    image->color.a = fromAlpha;
    // A fade-in starts at alpha 0 with the image off; Update turns it on once the alpha passes
    // 0.05.
    image->set_enabled(fromAlpha > 0.05f);
  }
  TargetColor.a = toAlpha;
}

void BlockUI::Show() {
  Fetch(
      [](BlockUI* blocker) {
        // Taking the image's own colour as the target leaves red, green and blue unchanged.
        if (engine::Image* image = blocker->BlockImage.get()) blocker->TargetColor = image->color;
        blocker->Begin(1, 1);
      },
      nullptr);
}

void BlockUI::Fadein(float speed, std::function<void()> callback) {
  // Either branch of Fetch may need the callback, so both hold the same shared copy; just one of
  // them runs.
  auto shared = std::make_shared<std::function<void()>>(std::move(callback));
  Fetch(
      [speed, shared](BlockUI* blocker) {
        blocker->Speed = speed;
        blocker->FadeinCallback = std::move(*shared);
        blocker->Begin(0, 1);
      },
      [shared] {
        if (*shared) (*shared)();
      });
}

void BlockUI::Fadeout(float speed, std::function<void()> callback) {
  auto shared = std::make_shared<std::function<void()>>(std::move(callback));
  Fetch(
      [speed, shared](BlockUI* blocker) {
        blocker->Speed = speed;
        blocker->FadeoutCallback = std::move(*shared);
        blocker->Begin(1, 0);
      },
      [shared] {
        if (*shared) (*shared)();
      });
}

void BlockUI::Update() {
  engine::Image* image = BlockImage.get();
  if (!image) return;
  const float t = std::min(1.0f, engine::Time::unscaledDeltaTime() * Speed);
  const engine::Color c = image->color;
  image->color = engine::Color(c.r + (TargetColor.r - c.r) * t, c.g + (TargetColor.g - c.g) * t,
                               c.b + (TargetColor.b - c.b) * t, c.a + (TargetColor.a - c.a) * t);
  // The gap shrinks by a fraction per frame and need not reach zero, so a small distance counts as
  // the end.
  if (std::fabs(image->color.a - TargetColor.a) < 0.01f) {
    // Only what was pending now runs: a fade asked for by these callbacks
    // waits for its own end.
    auto fadein = std::exchange(FadeinCallback, nullptr);
    // A fade-in callback overtaken by a fade-out is still pending and runs here too, before the
    // fade-out's.
    auto fadeout = std::exchange(FadeoutCallback, nullptr);
    if (fadein) fadein();
    if (fadeout) fadeout();
  }
  image->set_enabled(image->color.a > 0.05f);
}
