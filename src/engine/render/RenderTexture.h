#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBHalf };

// An off-screen target that cameras draw into, headless: what was drawn
// since the last clear is its state. Drawing code (a camera's after-render
// callback) finds the texture it draws into through active().
//
// Main thread only.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
  ~RenderTexture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // Bits of the depth buffer.
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  int textureWidth() const override { return width_; }
  int textureHeight() const override { return height_; }

  // The GPU memory is held until Release; drawing into a released texture
  // makes it again, as on a device.
  bool IsCreated() const { return created_; }
  void Release();

  void Clear(Color color);
  void Draw(std::string what);
  // The colour of the last clear and what was drawn after it, in order.
  Color clearColor() const { return clearColor_; }
  const std::vector<std::string>& drawn() const { return drawn_; }
  int clearCount() const { return clearCount_; }

  // The target of the camera that is rendering now, or null.
  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);
  // Render textures whose memory is held, process-wide.
  static int CreatedCount();

 private:
  int width_;
  int height_;
  int depth_;
  RenderTextureFormat format_;
  bool created_ = true;
  Color clearColor_{0, 0, 0, 0};
  std::vector<std::string> drawn_;
  int clearCount_ = 0;
};

}  // namespace engine
