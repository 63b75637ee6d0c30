#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace engine {

// A sprite drawn in the element's rectangle; a filled image shows the part
// fillAmount (0..1) of it, as progress bars do.
class Image : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Image";

  enum class Type { Simple, Sliced, Tiled, Filled };

  // Sprites come from code (the resource loader), never from a template.
  std::shared_ptr<Sprite> sprite;
  // Shown in place of `sprite` while set.
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  float fillAmount = 1;

  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
};
BOOST_DESCRIBE_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
BOOST_DESCRIBE_STRUCT(Image, (Graphic), (type, fillAmount))

// A texture drawn as it is (downloaded pictures, screenshots, render
// textures that a camera draws into).
class RawImage : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "RawImage";

  std::shared_ptr<Texture> texture;
  // The part of the texture drawn, in texture coordinates; set by code.
  Rect uvRect{0, 0, 1, 1};
};
BOOST_DESCRIBE_STRUCT(RawImage, (Graphic), ())

}  // namespace engine
