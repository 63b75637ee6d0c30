#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture drawn as a 2D picture (UI images, icons).
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;

  // A sprite over the whole texture, named after it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
      sprite->name = texture->name;
      sprite->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    sprite->texture = std::move(texture);
    return sprite;
  }
};

}  // namespace engine
