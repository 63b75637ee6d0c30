/*
 * Turns a resource path into a shared font named by the stem of the file found, folder and
 * extension dropped.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Resources.h"

#include <array>

namespace engine {

std::shared_ptr<Font> Font::Load(std::string_view resourcePath) {
  static constexpr std::array<std::string_view, 2> kExtensions = {".ttf", ".otf"};
  auto file = Resources::Locate(resourcePath, kExtensions);
  if (!file) return nullptr;
  return std::make_shared<Font>(file->stem().string());
}

}  // namespace engine
