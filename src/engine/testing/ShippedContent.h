#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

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

// Whether a resource ships below the root under the name the content and
// the code give it, without its extension: "UI/Head/Head_2" is the file
// "UI/Head/Head_2.png", "UI/Show/A.moc" the file "UI/Show/A.moc.json".
inline bool ResourceShips(const std::filesystem::path& inRoot, std::string_view inName) {
  const std::filesystem::path name(inName);
  const std::filesystem::path folder = inRoot / name.parent_path();
  const std::string stem = name.filename().string();
  std::error_code error;
  if (stem.empty() || !std::filesystem::is_directory(folder, error)) return false;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    if (file == stem || file.starts_with(stem + ".")) return true;
  }
  return false;
}

// A content check's report, one line a name with what names it:
// "  NAME named by A B".
inline std::string DescribeNames(const std::map<std::string, std::set<std::string>>& inNames,
                                 std::string_view inVerb = "named by") {
  std::string out;
  for (const auto& [name, sources] : inNames) {
    out += "  " + name + " " + std::string(inVerb);
    for (const std::string& source : sources) out += " " + source;
    out += "\n";
  }
  return out;
}

// A shipped content file by its path below content/ ("StaticData/ITEM.txt").
inline std::string ShippedText(std::string_view inPath) {
  return ReadFileText(ShippedContentFolder() / std::filesystem::path(inPath));
}

}  // namespace engine::testing
