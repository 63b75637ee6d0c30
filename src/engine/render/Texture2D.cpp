/*
 * Holds pixels in memory and converts them to and from PNG and JPEG through the stb codecs
 * compiled here. Reinitialize fixes the buffer size from sides and format, and LoadRawTextureData
 * accepts only that size. LoadImage replaces size, format and pixels together, once decoding has
 * succeeded; Load builds on it for resource files.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/Resources.h"
#include "engine/platform/LoadedObjects.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <limits>

// The one place the image codecs are compiled. Only the formats the game
// reads are built in, so other formats are refused instead of parsed.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Equal to kMaxSide, so the decoder itself also refuses a longer side.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

int ClampSide(int side) { return std::clamp(side, 0, Texture2D::kMaxSide); }

// The stb writers hand over their output in pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : mipChain_(mipChain) {
  Reinitialize(width, height, format);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  width_ = ClampSide(width);
  height_ = ClampSide(height);
  format_ = format;
  // A 2x3 RGB24 texture gets 2 * 3 * 3 = 18 bytes, a negative side gives an empty buffer.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                     static_cast<std::size_t>(BytesPerPixel()),
                 0);
}

bool Texture2D::LoadRawTextureData(std::vector<std::uint8_t> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  pixels_ = std::move(pixels);
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  // The int check stands apart from the limits because stb takes the length as an int and callers
  // may set maxEncodedBytes higher.
  if (bytes.empty() || bytes.size() > limits.maxEncodedBytes ||
      bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return false;
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) return false;
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight || w > kMaxSide || h > kMaxSide) return false;
  // The final 4 asks for RGBA whatever the source holds; channels still reports the source's own
  // count, so it must not size the buffer.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!decoded) return false;
  width_ = w;
  height_ = h;
  format_ = TextureFormat::RGBA32;
  pixels_.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(decoded);
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (pixels_.empty()) return out;
  if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, BytesPerPixel(), pixels_.data(),
                              width_ * BytesPerPixel()))
    out.clear();
  return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<std::uint8_t> out;
  if (pixels_.empty()) return out;
  // The JPEG writer ignores alpha, so transparency is lost here.
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, BytesPerPixel(), pixels_.data(),
                              std::clamp(quality, 1, 100)))
    out.clear();
  return out;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
  static constexpr std::array<std::string_view, 3> kExtensions = {".png", ".jpg", ".jpeg"};
  auto file = Resources::Locate(resourcePath, kExtensions);
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  // A file that cannot be opened yields no bytes, which LoadImage refuses.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageLimits limits;
  limits.maxEncodedBytes = 64u << 20;
  limits.maxWidth = limits.maxHeight = kMaxSide;
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (!texture->LoadImage(bytes, limits)) {
    Log::Errorf("[Texture2D] {} is not a PNG or JPEG picture", file->string());
    return nullptr;
  }
  const std::string clean = Resources::Normalize(resourcePath).value_or(std::string(resourcePath));
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: "Textures/Spark" becomes "Spark",
  // and "Spark" stays whole.
  texture->name = clean.substr(clean.rfind('/') + 1);
  LoadedObjects::Loaded(texture);
  return texture;
}

}  // namespace engine
