#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::testing {

// The shipped content folder of this checkout; test targets are built with
// GAME_SOURCE_DIR.
inline std::filesystem::path ShippedContentFolder() { return std::filesystem::path(GAME_SOURCE_DIR) / "content"; }

// A file's bytes, or "" when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& inPath) {
  std::ifstream file(inPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A shipped content file by its path below content/ ("StaticData/ITEM.txt").
inline std::string ShippedText(std::string_view inPath) {
  return ReadFileText(ShippedContentFolder() / std::filesystem::path(inPath));
}

}  // namespace engine::testing
