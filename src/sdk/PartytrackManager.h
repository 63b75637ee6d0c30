#pragma once

#include <string_view>

// A tracking service the game no longer uses; nobody calls it.
class PartytrackManager {
 public:
  static void start() {}
  static void nickname(std::string_view) {}
};
