/*
 * Start collects the graphics and sets the blend cap; Update moves each a fraction of the
 * remaining way, so the speed falls off near the goal. RefreshAllImage collects again, which picks
 * up graphics added or activated since.
 */
#include "foundation/ui/ImageLerpControl.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>

void ImageLerpControl::CollectImages() {
  Images.clear();
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(false))
    Images.emplace_back(graphic);
}

void ImageLerpControl::Start() {
  CollectImages();
  MaxSpeed = Speed * 0.04f;
}

void ImageLerpControl::Update() {
  // At Speed 13 a 0.02 s frame blends by 0.26; frames over 0.04 s get 0.52.
  const float t = std::min(engine::Time::unscaledDeltaTime() * Speed, MaxSpeed);
  for (const auto& image : Images) {
    engine::Graphic* graphic = image.get();
    if (!graphic) continue;
    engine::Transform* place = graphic->transform();
    place->SetLocalScale(engine::Vector3::Lerp(place->localScale(), Scale, t));
    graphic->color = engine::Color::Lerp(graphic->color, Color, t);
  }
}

void ImageLerpControl::RefreshAllImage() {
  CollectImages();
  for (const auto& image : Images) {
    engine::Graphic* graphic = image.get();
    if (!graphic) continue;
    graphic->transform()->SetLocalScale(Scale);
    graphic->color = Color;
  }
}
