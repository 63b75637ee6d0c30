/*
 * Parses the "key:count" texts of the fight log back into a map sorted by key, so the order of the
 * text is lost.
 */
#include "battle/model/StageFightLog.h"

#include <charconv>

std::map<std::string, int, std::less<>> StageFightLog::GetInfoMap(std::string_view inText) {
  std::map<std::string, int, std::less<>> map;
  size_t start = 0;
  while (start <= inText.size()) {
    size_t end = inText.find('-', start);
    if (end == std::string_view::npos) end = inText.size();
    const std::string_view part = inText.substr(start, end - start);
    const size_t colon = part.find(':');
    if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos) {
      const std::string_view key = part.substr(0, colon);
      const std::string_view count = part.substr(colon + 1);
      int value = 0;
      const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), value);
      // The number must fill the whole count, so "1001:3x" is skipped. A negative count cannot
      // come through either: "1001:-3" is cut at the "-" into "1001:" and "3", and both are
      // skipped.
      if (ec == std::errc() && ptr == count.data() + count.size() && !count.empty())
        map.insert_or_assign(std::string(key), value);
    }
    start = end + 1;
  }
  return map;
}
