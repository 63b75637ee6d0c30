#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The input blocker: a full-screen image over everything that fades in and
// out around scene changes and teleports. Each frame its colour closes the
// fraction min(1, unscaled frame time x Speed) of the gap to TargetColor, so
// it fades while the game is paused too; it catches touches only while its
// alpha is above 0.05. A registered screen of the main canvas.
//
// A fade's callback runs once, when the alpha is within 0.01 of its target.
// When the blocker cannot be had (no main canvas, no template) the callback
// runs at once, so what waits for it goes on.
class BlockUI : public UIPanel<BlockUI> {
 public:
  static constexpr std::string_view kTypeName = "BlockUI";
  static constexpr std::string_view Name = "UI/BlockUI";

  engine::Ref<engine::Image> BlockImage;
  float Speed = 7;
  engine::Color TargetColor = engine::Color::white();
  std::function<void()> FadeinCallback;
  std::function<void()> FadeoutCallback;

  // Opaque at once.
  static void Show();
  // From transparent to opaque, then the callback.
  static void Fadein(float speed, std::function<void()> callback);
  // From opaque to transparent, then the callback.
  static void Fadeout(float speed, std::function<void()> callback);

 protected:
  void Update() override;

 private:
  static void Fetch(std::function<void(BlockUI*)> use, std::function<void()> orElse);
  void Begin(float fromAlpha, float toAlpha);
};
BOOST_DESCRIBE_STRUCT(BlockUI, (UIPanel<BlockUI>), (BlockImage, Speed, TargetColor))
