/*
 * Loads the registered tables one after another from plain text files, on the calling thread.
 * InitInServer walks the language texts, the main tables, the area's tables and the filters, and
 * passes each path to a loader that reads the file and runs the parser. The first file that cannot
 * be opened ends the walk with false.
 */
#include "tables/StaticDataHelper.h"

#include "engine/core/Log.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::string> ReadServerFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("[StaticDataHelper] cannot read " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  // For an empty file this sets failbit on `text`, not on `in`, so the function still returns an
  // empty string rather than nullopt.
  text << in.rdbuf();
  if (in.bad()) {
    engine::Log::Error("[StaticDataHelper] cannot read " + path);
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

bool StaticDataHelper::LoadServerText(const std::string& inPath, const StaticDataParser& inInitFunction) {
  auto text = ReadServerFile(inPath);
  if (!text) return false;
  if (inInitFunction && !text->empty()) inInitFunction(*text, true);
  return true;
}

bool StaticDataHelper::LoadServerLanguagesText(const std::string& inPath, const LanguageTextParser& inInitFunction,
                                               Languages inLanguage) {
  auto text = ReadServerFile(inPath);
  if (!text) return false;
  if (inInitFunction && !text->empty()) inInitFunction(inLanguage, *text, true);
  return true;
}

bool StaticDataHelper::InitInServer(std::string inPath, ::GameArea inGameArea) {
  ServerPath = std::move(inPath);
  for (const auto& [path, language] : StaticDataControl::LanguagesTextMap())
    if (!LoadServerLanguagesText(ServerPath + path + ".txt", StaticDataControl::ParseLanguageText, language))
      return false;
  const StaticDataInfoList& area = inGameArea == ::GameArea::Global ? StaticDataControl::StaticDataInfoMap_Global()
                                                                    : StaticDataControl::StaticDataInfoMap_Default();
  // Held in a named local because the loop below takes its address.
  const StaticDataInfoList filters = StaticDataControl::FilterTables(inGameArea);
  for (const StaticDataInfoList* list : {&StaticDataControl::StaticDataInfoMap(), &area, &filters})
    for (const StaticDataInfo& entry : *list)
      if (!LoadServerText(ServerPath + entry.Path + ".txt", entry.Parser)) return false;
  return true;
}
