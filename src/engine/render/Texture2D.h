#pragma once

#include "engine/assets/AssetCache.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

// Bounds on a picture that is to be decoded, checked from its header before
// any pixel is decoded. Pictures from the server or a social service are
// outside input; a few bytes must not be able to ask for gigabytes.
struct ImageLimits {
  std::size_t maxEncodedBytes = 16u << 20;
  int maxWidth = 4096;
  int maxHeight = 4096;
};

// A picture, headless: its size, format and pixels are the state tests read.
// Pixels are kept row after row, top row first, tightly packed.
//
// Main thread only (the encoders may run on any thread over a texture nobody
// changes meanwhile).
class Texture2D : public Texture {
 public:
  // Sides below 0 count as 0; sides above kMaxSide are cut to it.
  static constexpr int kMaxSide = 16384;

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  int textureWidth() const override { return width_; }
  int textureHeight() const override { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  int BytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 3; }

  const std::vector<std::uint8_t>& GetRawTextureData() const { return pixels_; }
  // Replaces the pixels; false (nothing changed) when the size does not match.
  bool LoadRawTextureData(std::vector<std::uint8_t> pixels);

  // New size and format; the pixels become black (transparent for RGBA32).
  void Reinitialize(int width, int height, TextureFormat format);

  // Decodes PNG or JPEG bytes into this texture, which takes the picture's
  // size and the RGBA32 format. Bytes that are no such picture, or a picture
  // beyond the limits, leave the texture as it was and give false.
  bool LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});

  // Uploads the pixels to the GPU on a real device; here it only counts.
  void Apply() { ++applyCount_; }
  int applyCount() const { return applyCount_; }

  // Empty when the texture has no pixels or the encoder fails.
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality) const;

  // The picture "<path>.png", ".jpg" or ".jpeg" of the resource folder, or
  // null when there is none (or it does not decode).
  static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);

 private:
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = false;
  int applyCount_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// Fields and material descriptions name pictures by path: "Textures/Spark"
// is "Textures/Spark.png" (or .jpg, .jpeg).
template <>
struct AssetLoader<Texture2D> {
  static constexpr std::string_view kKind = "texture";
  static std::shared_ptr<Texture2D> Load(std::string_view path) { return Texture2D::Load(path); }
};

}  // namespace engine
