#pragma once

#include "foundation/core/StringFormat.h"

#include <functional>
#include <string>
#include <string_view>

// Where foundation code gets its player-facing texts by key. The localized
// text store installs its lookup here once the texts are loaded; until then
// (and in tests that install nothing) a key reads as itself, so a missing
// store shows the key instead of an empty label.
//
// Main thread only.
class TextSource {
 public:
  using Lookup = std::function<std::string(std::string_view key)>;

  // An empty function puts back the default.
  static void Install(Lookup lookup);
  static void Reset() { Install(nullptr); }

  static std::string Get(std::string_view key);

  // The text of `key` used as a composite format ("{0}", "{1:D2}", ...).
  template <typename... Args>
  static std::string GetFormat(std::string_view key, const Args&... args) {
    return StringFormat::Format(Get(key), args...);
  }
};
