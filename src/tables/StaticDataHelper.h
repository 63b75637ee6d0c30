#pragma once

#include "foundation/core/GameArea.h"
#include "tables/Languages.h"
#include "tables/StaticDataControl.h"

#include <string>

// Loads the whole table registry synchronously from a folder of files, for a
// server-side host; the client itself loads through StaticDataControl. Every
// parser runs on the caller's thread with IsFouce set, so every call reloads.
// File names are plain concatenations: ServerPath, the registry path, ".txt";
// pass the folder with its trailing separator.
class StaticDataHelper {
 public:
  static inline std::string ServerPath;

  // Language texts, tables, the edition's area tables and its word filters,
  // in registry order. Stops at the first file that is missing or cannot be
  // read (false, with an error in the log); what was loaded before stays.
  static bool InitInServer(std::string inPath, ::GameArea inGameArea);

  // Reads the file and hands a non-empty text to the parser. False only when
  // the file cannot be read.
  static bool LoadServerText(const std::string& inPath, const StaticDataParser& inInitFunction);
  static bool LoadServerLanguagesText(const std::string& inPath, const LanguageTextParser& inInitFunction,
                                      Languages inLanguage);
};
