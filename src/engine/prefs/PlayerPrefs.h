#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: ints, floats and strings by key, kept in one
// file in the data folder. Changes are written at the end of the frame (and by
// Save), atomically: a temporary file is written and flushed, then renamed over
// the old one, so a crash leaves either the old or the new file whole.
//
// A file that cannot be read back (truncated, corrupt) is logged, set aside
// under another name and the store starts empty.
//
// Reading a key as another type than it was stored with gives the default, as
// on the devices. Process-wide; main thread only.
class PlayerPrefs {
 public:
  // Opens (or creates) the store in the folder; without Open the store lives
  // in memory only.
  static void Open(const std::filesystem::path& folder);
  // Writes pending changes and forgets the file; the store is empty after.
  static void Close();
  static std::filesystem::path FilePath();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes now if anything changed; false when the write failed (the change
  // stays pending and is tried again).
  static bool Save();
  static void FlushIfDirty();

  static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
