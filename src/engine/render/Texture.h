#pragma once

namespace engine {

// What a UI raw image can show: a picture (Texture2D) or a render texture.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int textureWidth() const = 0;
  virtual int textureHeight() const = 0;
};

}  // namespace engine
